#pragma once
// The controls of the document window's "Summary Info" tab: application name, who prepared the
// configuration and for whom, its date and free comments.
//
// Each edit goes into the document at once (there is no apply step). The texts never hold a double quote,
// since the configuration file has no escape for one: a typed quote is dropped and a pasted one removed.
// The date box is an entry field (widgets/EntryField.h): only a date its check accepted, rewritten as
// MM/DD/YY, reaches MakeDate.
//
// The window fills the page with LoadSummary while it loads (first fill) and after the summary defaults
// were restored. The focused control's help goes to the status line. A single line gets the focus with its
// whole text selected, the caret at the start; by a click, as the entry fields do, once the mouse button is
// released. The comments get it with nothing selected: the caret at the start, or where a click puts it.
#include "document/c3318m200.h"
#include "editor/DocumentPage.h"
#include "widgets/EntryField.h"
#include "widgets/SelectOnEntry.h"

#include <array>
#include <functional>
#include <string>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace km391 {

class SummaryInfoPage : public DocumentPage {
    Q_OBJECT

public:
    // The indexes of the summary boxes, txtSummary(0..3): the single lines (application, prepared by, prepared for)
    // below LineCount, the comments box at CommentsIndex.
    static constexpr int LineCount = 3;
    static constexpr int CommentsIndex = 3;

    // Limits of txtSummary(0..3) and of txtDate for typing and pasting, in characters of the stored
    // text (a line break counts as CR LF). A longer text from a file is shown whole; it can be shortened
    // but not lengthened.
    static constexpr std::array<int, 4> SummaryMaxLength{40, 30, 30, c3318m200::CommentsMaxLength};
    static constexpr int DateMaxLength = 8;
    // Status-line help ids of txtSummary(0..3) and of txtDate.
    static constexpr std::array<int, 4> SummaryHelpId{2, 3, 4, 5};
    static constexpr int DateHelpId = 6;

    SummaryInfoPage(c3318m200& document, TabHost host = {}, QWidget* parent = nullptr);
    ~SummaryInfoPage() override;

    // Fills the boxes from Application, By, For_, AppComments and MakeDate. Stores nothing.
    void LoadSummary();

    // txtSummary(0..2) are single lines, txtSummary(3) is the comments box.
    std::array<QLineEdit*, LineCount> txtSummary{};
    QPlainTextEdit* txtComments = nullptr;  // objectName "txtSummary(3)"
    QLineEdit* txtDate = nullptr;
    std::array<QLabel*, 4> lblSummary{};
    QLabel* lblDate = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canStore() const;
    void storeSummary(int index);
    void txtSummary_Edited(int index, const QString& text);
    void txtComments_Changed();
    void txtDate_Accepted(const std::string& text);
    bool takesTyped(int index, const QString& text) const;
    bool filterSummaryKey(int index, QKeyEvent* key);

    std::array<SelectOnEntry, LineCount> m_selectOnEntry{};  // the single lines' selection as the focus comes
    std::array<bool, 4> m_edited{};  // the user changed the box since it was filled
    bool m_filling = false;
};

} // namespace km391
