#pragma once
// frm3318m200: the document window, the main window's one MDI child. It shows and edits the open
// configuration document in six tabs and is never reused for another document.
//
// Life cycle:
//   creator (File New/Open, recent file, command line, Receive):
//     new frm3318m200(doc, mdiArea)  -> hidden, its tab control hidden
//     Form_Load()                    -> fills every page, prepares its backup copies, PC serial settings
//     SetCaption(...); Show()        -> Form_Activate shows the tab control
//   close (File Close, close box, Exit, recent file, receive dropping a hidden window):
//     closeEvent -> EntryField::commitFocused(), the one commit of a close (a refused value keeps the
//     window open; a close box, the main window's or this window's own: the value typed stored as it is,
//     without a box) ->
//     QueryUnload() (may cancel) -> Form_Unload()
//
// The pages (one class per tab, src/editor/*Page.h) are filled from the document in Form_Load, in a
// fixed order, with loading() true: a handler that stores a user's choice stores nothing then.
#include "editor/TabHost.h"
#include "monitor/DocumentWindowHost.h"

#include <QMdiSubWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QDialog;
class QTabWidget;
class QTimer;

namespace km391 {

class BackupCopies;
class c3318m200;
class DocumentPage;
class SummaryInfoPage;
class HscConfigurationPage;
class MessagesScreensPage;
class ParameterSetsPage;
class LadderDiagramPage;
class GeneralPage;

class frm3318m200 : public QMdiSubWindow, public DocumentWindowHost {
    Q_OBJECT
public:
    // Tabs of sstDocTabs, in index order.
    enum Tab : int { TabSummary = 0, TabHSC = 1, TabMessages = 2, TabParaSets = 3, TabLadder = 4, TabGeneral = 5 };
    static constexpr int TabCount = 6;
    // The keyword SetTabStops takes for each tab, and the tab's status-line help id.
    static const char* TabStopKeyword(int tab);
    static int TabHelpId(int tab);

    // The window shows document; the creator adds it to the main window's MDI area.
    explicit frm3318m200(std::shared_ptr<c3318m200> document, QWidget* parent = nullptr);
    ~frm3318m200() override;

    c3318m200& document() const { return *m_document; }

    // ---- Life cycle ----
    // Fills the window from its document (still hidden). Failures of a page reach the creator.
    void Form_Load();
    // Shows the window and activates it.
    void Show();
    // Makes the tab control and the window visible.
    void Form_Activate();
    // The close prompt: false cancels the close. The window must be loaded.
    bool QueryUnload();
    // After a close that was not cancelled: status line, monitor, menus, serial port.
    void Form_Unload();
    // True while Form_Load fills the pages: handlers that store a user's choice store nothing.
    bool loading() const { return m_loading; }
    // True once the window has unloaded (it stays hidden until the next document replaces it).
    bool unloaded() const { return m_unloaded; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // A caption that shows a file name, as the file system spells it.
    void SetCaption(const QString& caption);

    // Closes the window as a close box does (the main window's close button; the window's own close box does
    // the same): an accepted value of the field being edited is stored as typed, without a box, so the save
    // question covers it; a refused one is dropped.
    void closeFromCloseBox();
    // ---- Tabs ----
    // The handler of a tab change (sstDocTabs' Click): tab stops, the tab's own step, status help.
    void sstDocTabs_Click();
    // The handler of the tab control getting the focus back: the highlights, then the ladder redrawn.
    void sstDocTabs_GotFocus();
    // The option groups repaint a highlight colour changed in the setup options.
    void RefreshHighlights();
    // Clears the Tab-key stop of every control of the window.
    void ClearTabStops();
    // Makes the tab control and the controls of one tab (by keyword, see TabStopKeyword) tab stops.
    void SetTabStops(const std::string& TabName);

    // Places a dialog relative to this window ("CenterCenter" or "CenterBottom") and shows it modally.
    int ShowDialogAt(QDialog* Dialog, const std::string& Position) override;

    // ---- For the monitor's dialogs (DocumentWindowHost) ----
    QWidget& hostWidget() override { return *this; }
    // The main window (MDIForm).
    QWidget* dialogParent() const override;
    QString& dialogTag() override { return Tag; }

    // ---- Controls and state reached by other parts of the program ----
    QTabWidget* sstDocTabs = nullptr;
    SummaryInfoPage* pageSummary = nullptr;
    HscConfigurationPage* pageHSC = nullptr;
    MessagesScreensPage* pageMessages = nullptr;
    ParameterSetsPage* pageParaSets = nullptr;
    LadderDiagramPage* pageLadder = nullptr;
    GeneralPage* pageGeneral = nullptr;
    DocumentPage* page(int tab) const;
    // What the page of tab needs from the window: the loading flag, the tab brought to the front, the
    // focus of the tab control, the commit of the field being edited, and the window for its dialogs.
    TabHost tabHost(int tab);

    // The backup timer (disabled until the load arms it) and its tick count; the window's BackupCopies
    // runs on both.
    QTimer* tmrBackup = nullptr;
    std::int16_t BackupTickCount = 0;
    // The document was saved under a new name (CurrentFilePath): a backup copy saved outside the
    // backup folder starts its own copies.
    void DocumentSavedAs();

    // Slot through which modal dialogs and the code that opens them pass a value.
    QString Tag;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window is fixed: it cannot be moved or resized by the user.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The title bar's close box closes the window as the main window's close button does.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyDocumentSerialSettings();
    bool askToSave(const std::string& firstLine, bool hasFile);
    // The document as its backup copy holds it: with the value typed so far in the field being edited when
    // its check would accept it as it stands, while the document itself keeps the value last stored.
    const c3318m200* documentAsTyped();

    std::shared_ptr<c3318m200> m_document;
    std::unique_ptr<c3318m200> m_asTyped;  // the last copy's document, when a value being typed was in it
    std::array<DocumentPage*, TabCount> m_pages{};
    BackupCopies* m_backup = nullptr;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closeBox = false;  // the close comes from a close box
};

// The window of the open (or last) document. Closing it leaves it set until the next document's
// window replaces it, or a received document is dropped.
inline frm3318m200* CurrentDocWindow = nullptr;

} // namespace km391
