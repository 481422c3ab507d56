#include "editor/frm3318m200.h"

#include "base/MlString.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Version.h"
#include "base/Zintar.h"
#include "document/c3318m200.h"
#include "document/DocumentOnDisk.h"
#include "editor/BackupCopies.h"
#include "editor/GeneralPage.h"
#include "editor/HscConfigurationPage.h"
#include "editor/LadderDiagramPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "hsc/HscDialog.h"
#include "messages/MessagesScreensTab.h"
#include "monitor/frmDataDebug.h"
#include "platform/Ansi.h"
#include "platform/ApplicationLook.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolders.h"
#include "platform/Settings.h"
#include "platform/Timing.h"
#include "widgets/Globals.h"
#include "platform/PathRoutines.h"
#include "widgets/DocumentFiles.h"
#include "widgets/EntryField.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"
#include "serial/modComm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace km391 {
namespace {
// The main window's Save dialog and write (false without a main window: nothing was saved).
bool saveWithDialog(bool useCurrentName)
{
    return MDIForm && MDIForm->SaveFileWithDialog(useCurrentName);
}

struct TabInfo {
    const char* caption;
    const char* keyword;
    int helpId;
};

constexpr TabInfo kTabs[frm3318m200::TabCount] = {
    {"Summary Info", "Summary Info", 1},
    {"HSC Configuration", "HSC Configuration", 10},
    {"Messages/Screens", "Messages", 800},
    {"HSC Parameter Sets", "HSC Parameter Sets", 900},
    {"Ladder Diagram", "Ladder Diagram", 1000},
    {"General", "General", 700},
};

// Sets the loading flag for the life of the scope, also when a page's fill fails.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

void closePromptErrorBox(int number)
{
    MsgBox(ErrorNumberText(number), MsgOkOnly, AppTitle);
}

// What the Data Debug window dumps of the current document window: the selected message (range and
// row of the Messages/Screens tab) and the selected parameter set.
DataDebugSelection CurrentDataDebugSelection()
{
    DataDebugSelection selection;
    if (frm3318m200* window = CurrentDocWindow) {
        if (window->pageMessages && window->pageMessages->messages) {
            selection.msgRange = SelectedOptionIndex(window->pageMessages->messages->optMsgRange);
            selection.msgRow = SelectedOptionIndex(window->pageMessages->messages->optMsgSel);
        }
        if (window->pageParaSets)
            selection.paraSet = SelectedOptionIndex(window->pageParaSets->optParaSet);
    }
    return selection;
}
} // namespace

const char* frm3318m200::TabStopKeyword(int tab)
{
    return tab >= 0 && tab < TabCount ? kTabs[tab].keyword : "";
}

int frm3318m200::TabHelpId(int tab)
{
    return tab >= 0 && tab < TabCount ? kTabs[tab].helpId : 0;
}

frm3318m200::frm3318m200(std::shared_ptr<c3318m200> document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document))
{
    if (!m_document)
        m_document = std::make_shared<c3318m200>();
    setObjectName(QStringLiteral("frm3318m200"));
    // A fixed MDI child: title and close box only; the window is never deleted by its close, its
    // creator replaces it with the next document's window.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setSystemMenu(nullptr);
    // A click on the window's frame or on what its pages only show (a page, a frame, a label) takes no
    // focus: the focus, the caret and the selection stay where they were. Keyboard focus keeps its way.
    setFocusPolicy(Qt::TabFocus);
    frmDataDebug::SelectionSource = CurrentDataDebugSelection;

    sstDocTabs = new QTabWidget(this);
    sstDocTabs->setObjectName(QStringLiteral("sstDocTabs"));
    pageSummary = new SummaryInfoPage(*m_document, tabHost(TabSummary), sstDocTabs);
    pageHSC = new HscConfigurationPage(*m_document, tabHost(TabHSC), sstDocTabs);
    pageMessages = new MessagesScreensPage(*m_document, tabHost(TabMessages), sstDocTabs);
    pageParaSets = new ParameterSetsPage(*m_document, tabHost(TabParaSets), sstDocTabs);
    pageLadder = new LadderDiagramPage(*m_document, tabHost(TabLadder), sstDocTabs);
    pageGeneral = new GeneralPage(*m_document, tabHost(TabGeneral), sstDocTabs);
    // The I/O overview's key actions show on the General tab too.
    pageHSC->seams().keyActionShown = [this](int key, int position, char letter) {
        pageGeneral->ShowKeyAction(key, position, letter);
    };
    // The defaults buttons of the General tab refill the other pages.
    GeneralPage::Seams& general = pageGeneral->seams();
    general.loadMessages = [this] { pageMessages->LoadMessages(); };
    general.loadParaSets = [this] { pageParaSets->LoadParaSets(); };
    general.redrawLadder = [this] { pageLadder->RedrawLadder(); };
    general.loadSummary = [this] { pageSummary->LoadSummary(); };
    general.setViewKey = [this](int viewKeyScroll) { pageMessages->messages->SetViewKey(viewKeyScroll); };
    general.refreshScreens = [this] { pageMessages->messages->RefreshScreens(); };
    m_pages = {pageSummary, pageHSC, pageMessages, pageParaSets, pageLadder, pageGeneral};
    for (int tab = 0; tab < TabCount; ++tab)
        sstDocTabs->addTab(m_pages[static_cast<std::size_t>(tab)], QString::fromLatin1(kTabs[tab].caption));
    setWidget(sstDocTabs);
    sstDocTabs->hide();

    setFixedSize(Twips(11250), Twips(7680));
    move(0, Twips(-10));

    tmrBackup = new QTimer(this);
    tmrBackup->setObjectName(QStringLiteral("tmrBackup"));
    tmrBackup->setInterval(Intervals().backupTickMs);
    m_backup = new BackupCopies(this, tmrBackup, &BackupTickCount);
    m_backup->setDocumentSource([this] { return documentAsTyped(); });
    m_backup->setCaptionSource([this] { return Caption(); });
    connect(tmrBackup, &QTimer::timeout, m_backup, &BackupCopies::tmrBackup_Timer);

    connect(sstDocTabs, &QTabWidget::currentChanged, this, [this] {
        if (!m_loading)
            sstDocTabs_Click();
    });
    sstDocTabs->tabBar()->installEventFilter(this);
    // The page turns by a click or Ctrl+Tab only: a turn of the wheel over the tabs would hide the field the
    // keys go to.
    TakesNoWheel(sstDocTabs->tabBar());
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        if (m_loaded && !m_unloaded)
            Form_Activate();
    });
}

frm3318m200::~frm3318m200()
{
    if (CurrentDocWindow == this)
        CurrentDocWindow = nullptr;
}

DocumentPage* frm3318m200::page(int tab) const
{
    return tab >= 0 && tab < TabCount ? m_pages[static_cast<std::size_t>(tab)] : nullptr;
}

TabHost frm3318m200::tabHost(int tab)
{
    TabHost host;
    host.loading = [this] { return m_loading; };
    host.bringToFront = [this, tab] { sstDocTabs->setCurrentIndex(tab); };
    host.commitActiveField = [this] { return EntryField::commitFocused(this); };
    host.window = this;
    return host;
}

std::string frm3318m200::Caption() const
{
    return ToAnsi(windowTitle());
}

void frm3318m200::SetCaption(const std::string& caption)
{
    setWindowTitle(FromAnsi(caption));
}

void frm3318m200::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

// ---- Life cycle ----

void frm3318m200::Form_Load()
{
    {
        const FlagScope loading(m_loading);
        // Every tab from the document, in this order.
        pageSummary->LoadSummary();
        pageMessages->LoadMessages();
        pageMessages->LoadScreens();
        pageParaSets->LoadParaSets();
        pageGeneral->LoadGeneral();
        pageLadder->InitLadderEditor();
        pageLadder->InitMonitorGrids();
        LDMonitorRunning = 0;
        pageLadder->RedrawLadder();

        SetTabStops(kTabs[TabSummary].keyword);
        sstDocTabs->setCurrentIndex(TabSummary);
        ShowStatusHelp(kTabs[TabSummary].helpId);

        // The "Docs" folder beside the program, then the backup copies and their timer.
        DocsFolder();
        BackupTickCount = 0;
        m_backup->Prepare();

        applyDocumentSerialSettings();
    }
    m_loaded = true;
}

void frm3318m200::DocumentSavedAs()
{
    m_backup->DocumentSavedAs();
}

const c3318m200* frm3318m200::documentAsTyped()
{
    m_asTyped.reset();
    c3318m200 stored = *m_document;
    // The field being edited here, or in an HSC dialog that edits this document over the window (a scale
    // calculator over it writes only on Save, so the dialog's own focus counts then).
    EntryField::commitFocused(this, EntryField::Commit::Copying);
    for (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr; modal = modal->parentWidget())
        if (auto* dialog = qobject_cast<HscDialog*>(modal); dialog != nullptr && &dialog->document() == m_document.get())
            EntryField::commitFocused(dialog, EntryField::Commit::Copying);
    if (*m_document == stored)
        return m_document.get();
    m_asTyped = std::make_unique<c3318m200>(std::move(*m_document));
    *m_document = std::move(stored);
    return m_asTyped.get();
}

void frm3318m200::applyDocumentSerialSettings()
{
    static constexpr const char* kBauds[] = {"19200", "9600", "4800", "2400", "1200"};
    struct Parity {
        const char* parity;
        const char* dataLength;
    };
    static constexpr Parity kParities[] = {{"E", "7"}, {"O", "7"}, {"N", "8"}};

    const c3318m200& doc = document();
    if (doc.RS232Baud < std::size(kBauds))
        PcBaud = kBauds[doc.RS232Baud];
    if (doc.RS232Parity < std::size(kParities)) {
        PcParity = kParities[doc.RS232Parity].parity;
        PcDataLen = kParities[doc.RS232Parity].dataLength;
    }
    SaveSetting(SettingsApp, "CommSetup", "Baud", PcBaud);
    SaveSetting(SettingsApp, "CommSetup", "Parity", PcParity);
    SaveSetting(SettingsApp, "CommSetup", "DataLen", PcDataLen);
    SaveSetting(SettingsApp, "CommSetup", "CommUse19200", "N");
    SaveSetting(SettingsApp, "CommSetup", "CommAsk19200", "Y");
}

void frm3318m200::Show()
{
    show();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    Form_Activate();
}

void frm3318m200::Form_Activate()
{
    if (sstDocTabs->isHidden())
        sstDocTabs->show();
    if (isHidden())
        show();
}

bool frm3318m200::askToSave(const std::string& firstLine, bool hasFile)
{
    const MsgResult answer = MsgBox(firstLine + "\r" + GetText(1190, "Do you want to save file?"),
                                    MsgYesNoCancel | MsgQuestion, GetText(1191, "Warning"));
    switch (answer) {
    case MsgResult::Yes:
        // A cancelled or failed save keeps the window open: nothing is lost behind the user's back. So does a No to
        // "File Changed" (another program saved into the file since it was opened or saved here): the file keeps
        // that work, and the user keeps his changes and can save them under another name.
        return saveWithDialog(hasFile);
    case MsgResult::No:
        if (hasFile) {
            CurrentFilePath.clear();
            if (MDIForm)
                MDIForm->cdlCommon.fileName.clear();
        }
        return true;
    default:
        if (MDIForm)
            MDIForm->SetMenuState(MainFrame::MenuState::Open);
        return false;
    }
}

bool frm3318m200::QueryUnload()
{
    if (LDMonitorRunning == -1) {
        MsgBox(GetText(1186, "The Ladder Diagram Monitor is running!") + CrLf + CrLf +
                   GetText(1187, "Click the Stop LD Monitor button before") + CrLf +
                   GetText(1188, "closing this program."),
               MsgOkOnly | MsgExclamation, GetText(473, "Ladder Diagram Monitor Mode"));
        return false;
    }
    // A window that was never shown (a failed receive) goes without a question.
    if (!isVisible())
        return true;

    try {
        if (CurrentFilePath.empty())
            return askToSave(GetText(1192, "Data has not been saved."), false);

        const std::string where = CheckFileLocation(CurrentFilePath);
        if (EqualsNoCase(where, LocationFileExists)) {
            // Changed by the user: another program's save into the file since changes nothing here.
            bool changed = true;
            try {
                changed = DocumentDiffersFromItsFile(document(), CurrentFilePath);
            } catch (const RuntimeError& error) {
                // The file cannot be compared: say why, then treat the document as changed.
                closePromptErrorBox(error.number());
            }
            return !changed || askToSave(GetText(1189, "Data has changed."), true);
        }
        if (EqualsNoCase(where, LocationFileNotFound))
            return saveWithDialog(true);
        if (EqualsNoCase(where, LocationSaveAs)) {
            const std::string name = Mid(CurrentFilePath, FindCharFromEnd(CurrentFilePath, PathSeparator, 1) + 1);
            CurrentFilePath = DocsPath() + PathSeparator + name;
            if (MDIForm)
                MDIForm->cdlCommon.initialFolder = DocsPath();
            SetCaption(FileCaption(CurrentFilePath));
            return saveWithDialog(true);
        }
        return true;  // the user does not want to save
    } catch (const RuntimeError& error) {
        closePromptErrorBox(error.number());
    } catch (const std::exception&) {
        closePromptErrorBox(ErrInternal);
    }
    return false;
}

void frm3318m200::Form_Unload()
{
    m_unloaded = true;
    ShowStatusHelp(0);
    LDMonitorRunning = 0;
    for (DocumentPage* p : m_pages)
        p->UnloadPage();
    tmrBackup->stop();
    m_backup->WindowClosed();
    CurrentFilePath.clear();
    if (MDIForm) {
        MDIForm->cdlCommon.fileName.clear();
        MDIForm->SetMenuState(MainFrame::MenuState::None);
    }
    ResetComm();
}

void frm3318m200::closeEvent(QCloseEvent* event)
{
    if (!m_loaded || m_unloaded) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    // The field being edited is committed, once, before the prompt compares the document: a refused value
    // keeps the window open with the user in the field. A close box stores an accepted value as typed and
    // drops a refused one without a box.
    if (!EntryField::commitFocused(this, m_closeBox ? EntryField::Commit::Closing : EntryField::Commit::Staying) &&
        !m_closeBox) {
        event->ignore();
        return;
    }
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        Form_Unload();
}

void frm3318m200::closeFromCloseBox()
{
    const QScopedValueRollback<bool> closeBox(m_closeBox, true);
    close();
}

// ---- Tabs ----

void frm3318m200::sstDocTabs_Click()
{
    const int tab = sstDocTabs->currentIndex();
    DocumentPage* selected = page(tab);
    if (!selected)
        return;
    selected->BeforeTabStops();
    SetTabStops(TabStopKeyword(tab));
    selected->TabSelected();
    ShowStatusHelp(TabHelpId(tab));
}

void frm3318m200::RefreshHighlights()
{
    pageParaSets->RefreshHighlight();
    pageMessages->RefreshHighlight();
    pageGeneral->RefreshHighlight();
}

void frm3318m200::sstDocTabs_GotFocus()
{
    // Option groups repaint a highlight colour changed in the setup options.
    RefreshHighlights();
    pageLadder->RedrawLadder();
    ShowStatusHelp(TabHelpId(sstDocTabs->currentIndex()));
}

bool frm3318m200::eventFilter(QObject* watched, QEvent* event)
{
    if (sstDocTabs && watched == sstDocTabs->tabBar() && event->type() == QEvent::FocusIn && !m_loading &&
        m_loaded && !m_unloaded)
        sstDocTabs_GotFocus();
    return QMdiSubWindow::eventFilter(watched, event);
}

void frm3318m200::ClearTabStops()
{
    for (QWidget* control : findChildren<QWidget*>())
        DocumentPage::ClearTabStop(control);
}

void frm3318m200::SetTabStops(const std::string& TabName)
{
    ClearTabStops();
    for (QWidget* tabControl : {static_cast<QWidget*>(sstDocTabs), static_cast<QWidget*>(sstDocTabs->tabBar())})
        DocumentPage::SetTabStop(tabControl);
    for (int tab = 0; tab < TabCount; ++tab) {
        if (TabName != kTabs[tab].keyword)
            continue;
        for (QWidget* control : page(tab)->TabStopControls())
            DocumentPage::SetTabStop(control);
    }
}

QWidget* frm3318m200::dialogParent() const
{
    return MDIForm;
}

int frm3318m200::ShowDialogAt(QDialog* Dialog, const std::string& Position)
{
    const QRect window = frameGeometry();
    const QSize dialog = Dialog->frameGeometry().size();
    const QPoint main = MDIForm ? MDIForm->frameGeometry().topLeft() : QPoint();
    const int left = (window.width() - dialog.width()) / 2 + main.x() + Twips(80);
    const int top = Position == "CenterBottom"
                        ? main.y() + Twips(700) + window.height() - dialog.height() - Twips(100)
                        : (window.height() - dialog.height()) / 2 + main.y() + Twips(700);
    Dialog->move(left, top);
    return Dialog->exec();
}

void frm3318m200::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        event->accept();
        return;
    }
    QMdiSubWindow::mouseMoveEvent(event);
}

void frm3318m200::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void frm3318m200::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of a click on the title bar's close box closes the window as the main window's close box
    // does: the value typed is stored as it is, without the field's check box.
    const QScopedValueRollback<bool> closeBox(m_closeBox, true);
    QMdiSubWindow::mouseReleaseEvent(event);
}

} // namespace km391
