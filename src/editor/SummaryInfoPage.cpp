#include "editor/SummaryInfoPage.h"

#include "base/Strings.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/FocusMoves.h"
#include "platform/TypedKeys.h"
#include "widgets/EditMenuShortcuts.h"
#include "widgets/EntryField.h"
#include "widgets/FocusHelp.h"
#include "widgets/InputMethodText.h"
#include "widgets/KeptSelection.h"
#include "widgets/PasteRule.h"
#include "widgets/Twips.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyCombination>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace km391 {
namespace {

constexpr QChar Quote = u'"';

// A character that a summary text may hold: printable, not a double quote, and with a code in the
// Windows-1252 code page the file is written in.
bool IsSummaryChar(QChar c)
{
    return c != Quote && IsAnsiPrintable(c.unicode());
}

// What a summary line holds of a paste, and what the comments hold (their line breaks too).
bool HoldsSummaryChar(char32_t c)
{
    return c <= 0xFFFF && IsSummaryChar(QChar(static_cast<char16_t>(c)));
}

bool HoldsCommentsChar(char32_t c)
{
    return c == U'\n' || HoldsSummaryChar(c);
}

// Text without the characters a summary text may not hold; line breaks ("\n") stay when multiLine.
// removedBefore counts what was taken out before position pos.
QString SummaryText(const QString& text, bool multiLine, int pos = 0, int* removedBefore = nullptr)
{
    QString clean;
    clean.reserve(text.size());
    int removed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsSummaryChar(c) || (multiLine && c == u'\n')) {
            clean.append(c);
        } else if (i < pos) {
            ++removed;
        }
    }
    if (removedBefore != nullptr)
        *removedBefore = removed;
    return clean;
}

// Length of a comments text as it is stored, where every line break is CR LF.
int StoredLength(const QString& text)
{
    return static_cast<int>(text.size() + text.count(u'\n'));
}

// The chords with Ctrl a summary box drops: every letter but C, V and X (copy, paste, cut), Ctrl+Z and Ctrl+A among
// them, and Ctrl+Backspace, a character of its own.
bool DroppedChord(QKeyCombination key)
{
    if ((key.keyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0)
        return false;
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k != Qt::Key_C && k != Qt::Key_V && k != Qt::Key_X;
    return k == Qt::Key_Backspace;
}

// The comments box: pasted or dropped text loses what a summary text may not hold and what would pass
// the box's limit. Its edit menu shows no shortcut of a chord the box drops.
class CommentsBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Stored length of the box's text if the selection were replaced.
    int lengthWithoutSelection() const
    {
        const QTextCursor cursor = textCursor();
        return StoredLength(toPlainText()) - StoredLength(UnixLineBreaks(cursor.selectedText()));
    }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }

    // As the text box's own edit menu.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu(event->pos());
        if (menu == nullptr)
            return;
        ShowNoShortcutsDropped(menu, DroppedChord);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->hasText())
            return;
        const TextTaken taken = takenOf(source->text(), lengthWithoutSelection());
        if (taken.kept == Kept::None)
            return;  // nothing of the paste can be held: the text and its selection stay
        insertPlainText(taken.text);
        ensureCursorVisible();
    }

    // A drag from elsewhere is told a copy where its drop would not go in whole (the drop goes in at its point, the
    // selection left alone): a drag from another program acts on that answer alone, and keeps its text.
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        QPlainTextEdit::dragEnterEvent(event);
        answerDrag(event);
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        QPlainTextEdit::dragMoveEvent(event);
        answerDrag(event);
    }
    // The drop tells its source what the box took of the text, as every box does (AnswerDrop): the text box itself
    // takes the action proposed, a move where the keys held propose one, even when the box held only a part of the
    // text or none of it, and a copy of a text taken whole where Alt is held.
    void dropEvent(QDropEvent* event) override
    {
        if (!fromElsewhere(event)) {
            QPlainTextEdit::dropEvent(event);
            return;
        }
        const Kept kept = keptOfDrop(event->mimeData()->text());
        QPlainTextEdit::dropEvent(event);
        if (event->isAccepted())
            AnswerDrop(event, kept);
    }

private:
    // What the box takes of a text pasted or dropped, beside so many stored characters of its own: the rule of every
    // text box (TextTakenOfPaste), by the characters the comments hold and the room their limit leaves.
    static TextTaken takenOf(const QString& pasted, int ownLength)
    {
        return TextTakenOfPaste(pasted, HoldsCommentsChar, c3318m200::CommentsMaxLength - ownLength);
    }

    // A text dragged from another box or program (a move inside the box is the text box's own).
    bool fromElsewhere(const QDropEvent* event) const
    {
        return event->source() != this && event->source() != viewport() && event->mimeData()->hasText();
    }

    // What the box keeps of a text dropped (at a point, the selection left as it is).
    Kept keptOfDrop(const QString& text) const { return takenOf(text, StoredLength(toPlainText())).kept; }

    void answerDrag(QDragMoveEvent* event) const
    {
        if (event->isAccepted() && fromElsewhere(event))
            AnswerDragOver(event, keptOfDrop(event->mimeData()->text()));
    }
};

// A box takes no more characters than its limit, or than it holds when a file gave it a longer text:
// typing and pasting cannot make such a text longer, deleting shortens it, and once it is within the
// limit the limit holds again. Called whenever the text may have changed; the caret and selection stay.
void KeepWithinLimit(QLineEdit* box, int limit)
{
    SetMaxLengthKeepingSelection(box, std::max(limit, static_cast<int>(box->text().size())));
}

// Fills a box with a text that may be longer than its limit, whole.
void FillWhole(QLineEdit* box, const QString& text, int limit)
{
    box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    box->setText(text);
}

QString SummaryObjectName(int index)
{
    return QStringLiteral("txtSummary(%1)").arg(index);
}

const char* const SummaryCaptions[4] = {"Application:", "Prepared by:", "Prepared for:", "Comments:"};

} // namespace

SummaryInfoPage::SummaryInfoPage(c3318m200& document, TabHost host, QWidget* parent)
    : DocumentPage(document, std::move(host), parent)
{
    setObjectName(QStringLiteral("SummaryInfoPage"));

    // Labels right-aligned in one column, the boxes beside them, rows 480 twips apart.
    constexpr int LabelLeft = 120;
    constexpr int LabelWidth = 1440;
    constexpr int BoxLeft = 1680;
    constexpr int FirstTop = 180;  // below the tab strip
    constexpr int RowStep = 480;
    constexpr int LineHeight = 315;
    const std::array<int, 3> lineWidths{4035, 3135, 3135};
    // Rows from the top: application, prepared by, prepared for, date, comments.
    auto rowTop = [&](int row) { return FirstTop + row * RowStep; };
    auto placeLabel = [&](QLabel* label, int row) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceTwips(label, LabelLeft, rowTop(row), LabelWidth, LineHeight);
    };

    for (int i = 0; i < 4; ++i) {
        lblSummary[i] = new QLabel(QString::fromLatin1(SummaryCaptions[i]), this);
        lblSummary[i]->setObjectName(QStringLiteral("lblSummary(%1)").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = new QLineEdit(this);
        box->setObjectName(SummaryObjectName(i));
        box->setMaxLength(SummaryMaxLength[i]);
        PlaceTwips(box, BoxLeft, rowTop(i), lineWidths[i], LineHeight);
        placeLabel(lblSummary[i], i);
        PastesByTheRule(box, HoldsSummaryChar, DroppedChord);
        box->installEventFilter(this);
        WatchFocusHelp(box, SummaryHelpId[i]);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) { txtSummary_Edited(i, text); });
        txtSummary[i] = box;
    }

    lblDate = new QLabel(QStringLiteral("Date:"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    placeLabel(lblDate, 3);
    txtDate = new QLineEdit(this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setAcceptDrops(false);
    PlaceTwips(txtDate, BoxLeft, rowTop(3), 915, LineHeight);
    new EntryField(txtDate, DateRule{}, [this](const std::string& text) { txtDate_Accepted(text); });
    connect(txtDate, &QLineEdit::textChanged, this, [this] { KeepWithinLimit(txtDate, DateMaxLength); });
    // The date box is on this tab: whoever puts the focus here (a refused date taking it back among them)
    // brings the tab to the front.
    WatchFocus(txtDate, [this] {
        this->host().bringTabToFront();
        KeepWithinLimit(txtDate, DateMaxLength);
    });
    WatchFocusHelp(txtDate, DateHelpId);

    auto* comments = new CommentsBox(this);
    comments->setObjectName(SummaryObjectName(3));
    comments->setTabChangesFocus(true);
    comments->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    comments->setFont(courier);
    PlaceTwips(comments, BoxLeft, rowTop(4), 7680, 2715);
    placeLabel(lblSummary[3], 4);
    lblSummary[3]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    comments->installEventFilter(this);
    TypesInputMethodText(comments);
    WatchFocusHelp(comments, SummaryHelpId[3]);
    connect(comments, &QPlainTextEdit::textChanged, this, &SummaryInfoPage::txtComments_Changed);
    txtComments = comments;

    setMinimumSize(Twips(BoxLeft + 7680 + 120), Twips(rowTop(4) + 2715 + 120));
}

SummaryInfoPage::~SummaryInfoPage() = default;

bool SummaryInfoPage::canStore() const
{
    return !m_filling && !loading();
}

void SummaryInfoPage::LoadSummary()
{
    m_filling = true;
    const std::array<const std::string*, 3> lines{&document().Application, &document().By, &document().For_};
    // A file may hold texts longer than the boxes take when typing: they are shown whole.
    for (int i = 0; i < 3; ++i)
        FillWhole(txtSummary[i], SummaryText(FromAnsi(*lines[i]), false), SummaryMaxLength[i]);
    txtComments->setPlainText(SummaryText(UnixLineBreaks(FromAnsi(document().AppComments)), true));
    FillWhole(txtDate, FromAnsi(document().MakeDate), DateMaxLength);
    m_edited.fill(false);
    m_filling = false;
}

void SummaryInfoPage::storeSummary(int index)
{
    if (!canStore())
        return;
    switch (index) {
    case 0: document().Application = ToAnsi(txtSummary[0]->text()); break;
    case 1: document().By = ToAnsi(txtSummary[1]->text()); break;
    case 2: document().For_ = ToAnsi(txtSummary[2]->text()); break;
    default: {
        QString text = txtComments->toPlainText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        document().AppComments = ToAnsi(text);
        break;
    }
    }
}

// Every change the user makes (typing, pasting, cutting, undoing): the text loses any double quote and
// goes into the document at once.
void SummaryInfoPage::txtSummary_Edited(int index, const QString& text)
{
    QLineEdit* box = txtSummary[index];
    int removedBefore = 0;
    const QString clean = SummaryText(text, false, box->cursorPosition(), &removedBefore);
    if (clean != text) {
        const int caret = box->cursorPosition() - removedBefore;
        box->setText(clean);
        box->setCursorPosition(caret);
    }
    KeepWithinLimit(box, SummaryMaxLength[index]);
    m_edited[index] = true;
    storeSummary(index);
}

void SummaryInfoPage::txtComments_Changed()
{
    if (m_filling)
        return;
    // Text that came in without a key press or a paste (the edit menu's Undo or Redo) is cleaned here.
    const QString text = txtComments->toPlainText();
    if (SummaryText(text, true) != text) {
        m_filling = true;
        QTextCursor edit(txtComments->document());
        edit.beginEditBlock();
        for (QTextBlock block = txtComments->document()->begin(); block.isValid(); block = block.next()) {
            const QString line = block.text();
            for (qsizetype i = line.size() - 1; i >= 0; --i) {
                if (IsSummaryChar(line.at(i)))
                    continue;
                edit.setPosition(block.position() + static_cast<int>(i));
                edit.setPosition(block.position() + static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
                edit.removeSelectedText();
            }
        }
        edit.endEditBlock();
        m_filling = false;
    }
    m_edited[CommentsIndex] = true;
    storeSummary(CommentsIndex);
}

void SummaryInfoPage::txtDate_Accepted(const std::string& text)
{
    if (canStore())
        document().MakeDate = text;
}

// What a summary box takes of a typed text: the characters 32 to 126 but the double quote, in the comments box
// no more than its limit leaves room for. The whole text or nothing, as for a key.
bool SummaryInfoPage::takesTyped(int index, const QString& text) const
{
    for (const QChar c : text)
        if (!IsPrintableAscii(c.unicode()) || c == Quote)
            return false;
    if (index == CommentsIndex) {
        const auto* box = static_cast<const CommentsBox*>(txtComments);
        return box->lengthWithoutSelection() + static_cast<int>(text.size()) <= c3318m200::CommentsMaxLength;
    }
    return true;
}

// The keys a summary box takes: Ctrl+C, Ctrl+V, Ctrl+X, Backspace and the characters typed (alone, with Shift
// or with AltGr) that takesTyped allows; Enter only in the comments box, up to its limit. Every other
// character is dropped (true), Ctrl+Z and Ctrl+A among them; keys that type nothing (arrows, Delete, Tab) pass.
bool SummaryInfoPage::filterSummaryKey(int index, QKeyEvent* key)
{
    const bool comments = index == CommentsIndex;
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool control = (mods & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (!comments || control)
            return true;
        auto* box = static_cast<CommentsBox*>(txtComments);
        if (box->lengthWithoutSelection() + 2 <= c3318m200::CommentsMaxLength) {
            // A plain paragraph break whatever Shift says, so the text holds nothing but "\n".
            box->textCursor().insertBlock();
            box->ensureCursorVisible();
        }
        return true;
    }
    if (const QString typed = TypedText(key); !typed.isEmpty())
        return !takesTyped(index, typed);
    return control && DroppedChord(key->keyCombination());
}

namespace {

// The focus comes with a press of the left button alone, without Shift (which would extend the selection from the
// caret): the press goes on to put the caret where it lands, or to drag the text selected there.
bool EnteredByALeftPress(const QFocusEvent* focus)
{
    return focus->reason() == Qt::MouseFocusReason && QGuiApplication::mouseButtons() == Qt::LeftButton &&
           !QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace

bool SummaryInfoPage::eventFilter(QObject* watched, QEvent* event)
{
    int index = -1;
    for (int i = 0; i < LineCount; ++i)
        if (watched == txtSummary[i])
            index = i;
    if (watched == txtComments)
        index = CommentsIndex;

    if (index >= 0) {
        // A single line is selected whole, the caret at the start, as the user moves into it by the entry
        // fields' rule. The name boxes are no entry fields and keep this selection of their own: with the caret
        // at the start, a name longer than its box shows its beginning.
        if (index < LineCount && m_selectOnEntry[index].filter(txtSummary[index], event, SelectOnEntry::CaretAt::Start))
            return true;
        switch (event->type()) {
        case QEvent::KeyPress:
            return filterSummaryKey(index, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            if (index == CommentsIndex && FocusMovesBetweenControls(static_cast<QFocusEvent*>(event)) &&
                !EnteredByALeftPress(static_cast<QFocusEvent*>(event))) {
                // The caret at the start, nothing selected. A left press that moves into the box leaves its caret and
                // selection to the press, as in the box the user is in: it puts the caret where it lands, or, on the
                // text still shown selected, drags it. The focus coming back from a box, a menu or another window
                // finds the caret and selection as they were, so that a press on the text selected drags it.
                QTextCursor cursor = txtComments->textCursor();
                cursor.movePosition(QTextCursor::Start);
                txtComments->setTextCursor(cursor);
            }
            return false;
        case QEvent::FocusOut:
            if (m_edited[index])
                storeSummary(index);
            return false;
        default:
            return false;
        }
    }

    return DocumentPage::eventFilter(watched, event);
}

} // namespace km391
