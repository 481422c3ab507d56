#include "messages/frmMsgEdit.h"

#include "base/MlString.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "document/c3318m200.h"
#include "widgets/PainterCanvas.h"
#include "messages/MessageGrids.h"
#include "messages/VarSelectionPanel.h"
#include "messages/modScreens.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/PrimarySelection.h"
#include "platform/ProgramColor.h"
#include "platform/TypedKeys.h"
#include "widgets/BoldFrame.h"
#include "widgets/KeyboardMenu.h"
#include "widgets/FocusHelp.h"
#include "widgets/InputMethodText.h"
#include "widgets/ListIndex.h"
#include "widgets/PasteRule.h"
#include "widgets/StatusHelp.h"
#include "widgets/TabOrder.h"
#include "widgets/Twips.h"
#include "widgets/CellLook.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <exception>

namespace km391 {

namespace {

constexpr int kPasswordRange = 5;
constexpr int kPrintLine = 6;
constexpr int kNoCommand = 99;

std::string lineEntry(int index)
{
    return index == kPrintLine ? std::string("P") : std::to_string(index);
}

// Reads and writes run with the record whose line, screens and text bytes are in order; a record
// the editor cannot read is refused before the dialog opens (CannotEdit).
void requireReadable(const std::string& record)
{
    DecodeMsgRecord(record);
}

// The message of a range (0-2 run messages from 1, 9, 17; 3-4 ladder messages from 1, 9; 5 the
// password message) and a row (0-7): its type, "Run", "LD" or "Password", and its number.
struct MessageName {
    std::string type;
    int number = 1;
};

MessageName MessageAt(int rangeIndex, int rowIndex)
{
    if (rangeIndex == kPasswordRange)
        return {"Password", 1};
    if (rangeIndex >= 3)
        return {"LD", (rangeIndex == 3 ? 0 : 8) + rowIndex + 1};
    return {"Run", 8 * rangeIndex + rowIndex + 1};
}

} // namespace

// ---- MsgPicture ----

MsgPicture::MsgPicture(QWidget* parent) : QWidget(parent)
{
}

void MsgPicture::draw(const std::function<void(LadderCanvas&)>& paint)
{
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        PrinterCanvas canvas(painter, 1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
        paint(canvas);
    }
    m_image = image;
    update();
}

void MsgPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

// ---- MsgTextBox ----

MsgTextBox::MsgTextBox(QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    TypesInputMethodText(this);
}

void MsgTextBox::keyPressEvent(QKeyEvent* event)
{
    if (keyHandler && keyHandler(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // The message is one line, so Up and Down step the caret as Left and Right do (a line edit would pass them
        // on to the dialog); the arrow rules after the key treat them alike, a variable on the way taken whole.
        QKeyEvent sideways(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                           event->modifiers());
        QLineEdit::keyPressEvent(&sideways);
    } else {
        QLineEdit::keyPressEvent(event);
    }
    if (afterKey)
        afterKey(event);
}

void MsgTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The line edit's middle click would paste behind the dialog's back: the dialog pastes as its Paste does.
    const bool middle = event->button() == Qt::MiddleButton;
    if (middle)
        event->accept();
    else
        QLineEdit::mouseReleaseEvent(event);
    if (clicked)
        clicked();
    if (middle && pasted && !isReadOnly())
        pasted(PrimarySelectionText());
}

void MsgTextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (clicked)
        clicked();
}

void MsgTextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (gotFocus)
        gotFocus();
}

void MsgTextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (lostFocus)
        lostFocus();
}

void MsgTextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // The box shows nothing while composing; what the input method commits comes as typed keys.
    event->accept();
}

// ---- frmMsgEdit ----

std::string frmMsgEdit::CannotEdit(const c3318m200& document, int rangeIndex, int rowIndex)
{
    const MessageName message = MessageAt(rangeIndex, rowIndex);
    try {
        requireReadable(MsgRecordOf(document, message.type, message.number));
    } catch (const RuntimeError& e) {
        return e.text();
    }
    return {};
}

frmMsgEdit::frmMsgEdit(c3318m200& document, int rangeIndex, int rowIndex, QWidget* parent, ListHooks hooks)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(document),
      m_hooks(std::move(hooks)), m_rangeIndex(rangeIndex), m_rowIndex(rowIndex)
{
    setObjectName(QStringLiteral("frmMsgEdit"));
    setWindowTitle(QStringLiteral("Message/Variable Editor"));
    setModal(true);
    setFixedSize(Twips(6855), Twips(8115));

    const MessageName message = MessageAt(rangeIndex, rowIndex);
    m_msgType = message.type;
    m_msgNum = message.number;

    buildMessageFrame();
    buildDoneButton();
    connectTextBox();
    connectCommands();

    InitMsgEditor();
    UpdateEditPositions();
    m_loading = false;
}

// ---- Building ----

void frmMsgEdit::buildMessageFrame()
{
    fraMsgVarModify = MakeBoldFontFrame(this, QStringLiteral("Modify Message/Variable"), QStringLiteral("fraMsgVarModify"));
    PlaceTwips(fraMsgVarModify, 60, 120, 6735, 7335);
    buildTextArea(fraMsgVarModify);
    buildLineLists(fraMsgVarModify);
    buildVariableControls(fraMsgVarModify);
    // Tab goes the way the frame is read from the message, where the editor opens: the message, its line, the
    // variable buttons beside them, the variable panel below; Done, outside the frame, last. (By place alone the
    // buttons, standing highest, would come first, and Done would follow the line.)
    KeepGivenTabOrder(fraMsgVarModify);
    // Only the frame's title is bold; what it holds uses the ordinary font, the text box its own.
    for (QWidget* w : fraMsgVarModify->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != txtMsg)
            w->setFont(FrameContentFont(fraMsgVarModify));
    lblMsgTooLong->resize(lblMsgTooLong->size().expandedTo(lblMsgTooLong->sizeHint()));
}

void frmMsgEdit::buildTextArea(QWidget* frame)
{
    picMsgLength = new MsgPicture(frame);
    picMsgLength->setObjectName(QStringLiteral("picMsgLength"));
    PlaceTwips(picMsgLength, 1020, 360, 2955, 435);

    lblBlockChar = new QLabel(QStringLiteral(" Press Alt-1 for Block Character "), frame);
    lblBlockChar->setObjectName(QStringLiteral("lblBlockChar"));
    lblBlockChar->setAlignment(Qt::AlignCenter);
    lblBlockChar->setWordWrap(true);
    PlaceTwips(lblBlockChar, 60, 660, 915, 615);

    txtMsg = new MsgTextBox(frame);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(11.25);
    courier.setStyleHint(QFont::TypeWriter);
    txtMsg->setFont(courier);
    // Room for 21 cells whatever the metrics of the font that stands in for Courier New.
    const int textWidth = QFontMetrics(courier).horizontalAdvance(QString(21, QLatin1Char('A'))) + 10;
    txtMsg->setGeometry(Twips(1020), Twips(780), std::max(Twips(2925), textWidth), Twips(375));

    picMsgEdit = new MsgPicture(frame);
    picMsgEdit->setObjectName(QStringLiteral("picMsgEdit"));
    PlaceTwips(picMsgEdit, 1020, 1140, 2955, 315);
    picMsgEdit->setFixedWidth(std::max(Twips(2955), textWidth + 2));
    picMsgLength->setFixedWidth(std::max(Twips(2955), textWidth + 2));
}

void frmMsgEdit::buildLineLists(QWidget* frame)
{
    lblNumChars = new QLabel(QStringLiteral("# Chars."), frame);
    lblNumChars->setObjectName(QStringLiteral("lblNumChars"));
    lblNumChars->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblNumChars, 3930, 150, 900, 195);
    QStringList counts;
    for (int n = 1; n <= 21; ++n)
        counts << QString::number(n);
    cboNumChars = MakeDropDownList(frame, QStringLiteral("cboNumChars"), counts);
    PlaceTwips(cboNumChars, 4080, 340, 615, 315);
    lblMsgLine = new QLabel(QStringLiteral("Line No."), frame);
    lblMsgLine->setObjectName(QStringLiteral("lblMsgLine"));
    lblMsgLine->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblMsgLine, 4020, 660, 735, 195);
    cboMsgLine = MakeDropDownList(frame, QStringLiteral("cboMsgLine"));  // the message's lines, when one is shown
    PlaceTwips(cboMsgLine, 4080, 850, 615, 315);
}

void frmMsgEdit::buildVariableControls(QWidget* frame)
{
    const char* const captions[3] = {"Add Variable", "Delete Variable", "Change Variable"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), frame);
        b->setObjectName(QStringLiteral("cmdMsgVar%1").arg(i));
        PlaceTwips(b, 4980, 240 + 360 * i, 1515, 315);
        cmdMsgVar[static_cast<std::size_t>(i)] = b;
    }

    lblSelectedVar = new QLabel(QStringLiteral("Selected Variable"), frame);
    lblSelectedVar->setObjectName(QStringLiteral("lblSelectedVar"));
    lblSelectedVar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceTwips(lblSelectedVar, 1020, 1440, 2295, 435);
    lblSelectedVar->hide();
    // The note's runs of blanks are where its three lines break; broken there rather than wrapped
    // by width, it keeps three lines in this font too.
    QString note = QStringLiteral("* Unit will change font to   a smaller size to display    the entire message.");
    note.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral("\n"));
    lblMsgTooLong = new QLabel(note, frame);
    lblMsgTooLong->setObjectName(QStringLiteral("lblMsgTooLong"));
    lblMsgTooLong->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblMsgTooLong, 4800, 1380, 1755, 615);
    lblMsgTooLong->hide();

    fraVarCurr = new VarSelectionPanel(frame);
    cmdMsgVar[3] = fraVarCurr->cmdMsgVar3;
    cmdMsgVar[4] = fraVarCurr->cmdMsgVar4;
}

void frmMsgEdit::buildDoneButton()
{
    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    PlaceTwips(cmdDone, 5640, 7560, 1155, 435);
}

void frmMsgEdit::connectTextBox()
{
    txtMsg->gotFocus = [this] {
        // The box may have selected everything on the way in; the buffer's selection stands.
        showSelection();
        ShowStatusHelp(804);
    };
    txtMsg->lostFocus = [this] {
        if (isVisible())
            guarded([this] { SaveMsgText(); });
        ShowStatusHelp(0);
    };
    txtMsg->keyHandler = [this](QKeyEvent* e) { return txtMsg_Key(e); };
    TakesAltKey(txtMsg, Qt::Key_1);  // the block character
    txtMsg->afterKey = [this](QKeyEvent* e) { txtMsg_AfterKey(e); };
    txtMsg->pasted = [this](const QString& text) { txtMsg_Pasted(text); };
    txtMsg->clicked = [this] { txtMsg_Click(); };
    // Text the box changed on its own (a path the key rules do not know): the buffer's text returns.
    connect(txtMsg, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != shownText(m_box.text))
            showBuffer();
    });
}

void frmMsgEdit::connectCommands()
{
    for (int i = 0; i < 5; ++i)
        connect(cmdMsgVar[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdMsgVar_Click(i); });
    // Status-line help while the line list or a variable button has the focus.
    static const char* const buttonHelp[5] = {"add variable", "delete variable", "modify variable",
                                              "complete operation", "cancel operation"};
    WatchFocusHelp(cboMsgLine, 810);
    for (std::size_t i = 0; i < cmdMsgVar.size(); ++i) {
        const std::string help = buttonHelp[i];
        WatchFocusHelp(cmdMsgVar[i], 809, [help] { return help; });
    }
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(cboMsgLine, &QComboBox::activated, this, [this](int) {
        // A user's choice of the entry already selected changes nothing.
        if (cboMsgLine->currentIndex() != LastLineIndex)
            cboMsgLine_Click();
    });
    connect(cboNumChars, &QComboBox::activated, this, [this](int) {
        if (cboNumChars->currentIndex() != LastNumCharsIndex)
            cboNumChars_Click();
    });
}

frmMsgEdit::~frmMsgEdit()
{
    // Closing the dialog takes the focus from the text box after this part of it has gone.
    txtMsg->keyHandler = nullptr;
    txtMsg->afterKey = nullptr;
    txtMsg->pasted = nullptr;
    txtMsg->clicked = nullptr;
    txtMsg->gotFocus = nullptr;
    txtMsg->lostFocus = nullptr;
    disconnect(txtMsg, nullptr, this, nullptr);
    ShowStatusHelp(0);
}

std::string frmMsgEdit::record() const
{
    return MsgRecordOf(m_doc, m_msgType, m_msgNum);
}

void frmMsgEdit::storeRecord(const std::string& value)
{
    if (m_msgType == "Run")
        m_doc.SetRunMessage(m_msgNum, value);
    else if (m_msgType == "LD")
        m_doc.SetLD_Display(m_msgNum, 1, value);
    else
        m_doc.PasswordMsg = value;
}

void frmMsgEdit::InitMsgEditor()
{
    std::string caption = GetText(1466, "Modify Message/Variables: ");
    if (m_msgType == "Run")
        caption += "Run Message " + std::to_string(m_msgNum);
    else if (m_msgType == "LD")
        caption += "Ladder Diagram Message D" + std::to_string(m_msgNum);
    else
        caption += "Password Message";
    fraMsgVarModify->setTitle(FromAnsi(caption));
    LoadEditedMessage();
    m_box.selStart = 0;
    m_box.selLength = 0;
    showSelection();
    DrawVarMarkers();
    DrawLineCapacity();
    SetMsgVarButtons(0, kNoCommand);
    const bool password = m_msgType == "Password";
    cboMsgLine->setVisible(!password);
    lblMsgLine->setVisible(!password);
    fraVarCurr->setPasswordMessage(password);
    fraVarCurr->ShowVarFrame(VarSelectionPanel::HidePanel);
}

void frmMsgEdit::LoadEditedMessage()
{
    FillLineNumberList();
    const std::string rec = record();
    std::string text = msgDisplayTextOf(m_msgType, rec);
    std::string tag = msgVarListOf(m_msgType, rec);
    // A descriptor that names no variable ends a stored text; it has no cells and is dropped.
    std::string known;
    for (std::size_t k = 0; k + 6 <= tag.size(); k += 6)
        if (VarWidth(tag.substr(k, 6)) > 0)
            known += tag.substr(k, 6);
    m_box.tag = known;
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    m_box.text = text;
    m_box.maxLength = MsgTextBytes;
    if (m_msgType == "LD") {
        if (cboMsgLine->currentIndex() == kPrintLine) {
            // A print line without any text byte has no count; the smallest count stands in.
            const int count = std::max(MsgTextLength(rec), 1);
            cboNumChars->setCurrentIndex(count - 1);
            m_box.maxLength = std::max(count, static_cast<int>(m_box.text.size()));
        } else {
            cboNumChars->setCurrentIndex(20);
        }
        LastNumCharsIndex = cboNumChars->currentIndex();
    } else {
        cboNumChars->setCurrentIndex(20);
    }
    m_stored = m_box;
    showBuffer();
}

void frmMsgEdit::applyPrintLayout(bool print)
{
    const auto top = [](QWidget* w, int twips) { w->move(w->x(), Twips(twips)); };
    top(lblNumChars, print ? 350 : 150);
    top(cboNumChars, print ? 540 : 340);
    top(lblMsgLine, print ? 860 : 660);
    top(cboMsgLine, print ? 1050 : 850);
    lblNumChars->setVisible(print);
    cboNumChars->setVisible(print);
}

void frmMsgEdit::FillLineNumberList()
{
    cboMsgLine->clear();
    for (int i = 0; i <= 5; ++i)
        cboMsgLine->addItem(QString::number(i));
    if (m_msgType == "LD")
        cboMsgLine->addItem(QStringLiteral("P"));
    const std::string lineChar = MsgLineChar(record());
    const int line = lineChar.size() == 1 && lineChar[0] >= '0' && lineChar[0] <= '9' ? lineChar[0] - '0' : -1;
    applyPrintLayout(m_msgType == "LD" && line == kPrintLine);
    // A stored line the list has no entry for (a damaged file) stays unselected until one is chosen.
    cboMsgLine->setCurrentIndex(line < cboMsgLine->count() ? line : -1);
    LastLineIndex = cboMsgLine->currentIndex();
}

void frmMsgEdit::selectEntry(QComboBox* list, int index)
{
    if (list->currentIndex() == index)
        return;
    list->setCurrentIndex(index);
    if (list == cboMsgLine)
        cboMsgLine_Click();
    else
        cboNumChars_Click();
}

void frmMsgEdit::cboMsgLine_Click()
{
    if (!m_loading) {
        const int newIndex = cboMsgLine->currentIndex();
        const std::string lineChar = MsgLineChar(record());
        const int oldLine = lineChar[0] >= '0' && lineChar[0] <= '9' ? lineChar[0] - '0' : -1;
        const int lines = DisplayLineCount(m_doc.DispFormat);
        const std::string screens = MsgScreensText(m_doc, m_msgType, m_msgNum);
        const bool several = screens.find(',') != std::string::npos;
        const std::string word1 = several ? "on screens" : "on screen";
        const std::string word2 = several ? "on these screens" : "on this screen";
        const std::string ask = GetText(1439, "Save the requested line number change?");
        const std::string current = GetText(1443, "The current line number of this message is ") + std::to_string(oldLine)
            + "." + CrLf + GetText(1444, "It is used ") + word1 + " " + screens + ".";
        const std::string notSupported = GetText(1441, "The selected line number is not supported by") + CrLf
            + GetText(1442, "the current display format.");
        const std::string moved = GetText(1438, "This message will be moved to line number ") + std::to_string(newIndex);
        const std::string printing = GetText(1437, "The current message is set for printing.");
        std::string text;
        if (newIndex != oldLine && !screens.empty() && newIndex >= 0) {
            if (oldLine == kPrintLine) {
                if (newIndex >= 1 && newIndex <= 5 && newIndex > lines)
                    text = printing + CrLf + CrLf + notSupported + CrLf + CrLf + ask; // A
                else
                    text = printing + CrLf + CrLf + moved + CrLf + word1 + " " + screens + "." + CrLf + CrLf + ask; // B
            } else if (oldLine >= 1 && oldLine <= 5) {
                if (newIndex == kPrintLine) {
                    if (oldLine <= lines) // C
                        text = current + CrLf + CrLf + GetText(1445, "This message will be set for printing.") + CrLf
                            + CrLf + ask;
                } else if (newIndex > lines) {
                    text = current + CrLf + CrLf + notSupported + CrLf + CrLf + ask; // D
                } else {
                    text = current + CrLf + CrLf + moved + CrLf + word2 + "." + CrLf + CrLf + ask; // E
                }
            }
        }
        if (!text.empty()
            && MsgBox(text, MsgYesNo | MsgExclamation, GetText(1440, "Line Number Change")) == MsgResult::No) {
            // The previous line comes back; its handler finds no change and asks nothing.
            cboMsgLine->setCurrentIndex(oldLine >= 0 && oldLine < cboMsgLine->count() ? oldLine : -1);
        }
        if (cboMsgLine->currentIndex() >= 0)
            SaveMsgLine();
        DrawLineCapacity();
        applyPrintLayout(cboMsgLine->currentIndex() == kPrintLine);
        if (cboMsgLine->currentIndex() != LastLineIndex) {
            selectEntry(cboNumChars, 20);
            m_box.maxLength = MsgTextBytes;
        }
    }
    LastLineIndex = cboMsgLine->currentIndex();
}

void frmMsgEdit::SaveMsgLine()
{
    const int index = cboMsgLine->currentIndex();
    if (m_hooks.msgLine)
        m_hooks.msgLine(m_rowIndex + 1, lineEntry(index));
    const std::string code = index == kPrintLine ? "6" : std::to_string(index);
    const std::string rec = record();
    storeRecord(TextToHex(code) + rec.substr(2));
}

void frmMsgEdit::cboNumChars_Click()
{
    if (cboNumChars->isVisibleTo(this) && !m_loading) {
        const int count = cboNumChars->currentIndex() + 1;
        std::string trimmed = m_box.text;
        const auto last = trimmed.find_last_not_of(' ');
        trimmed.erase(last == std::string::npos ? 0 : last + 1);
        if (static_cast<int>(trimmed.size()) > count) {
            MsgBox(GetText(1446, "The current message is too long for this choice.  Please") + CrLf
                       + GetText(1447, "shorten message, then update this selection."),
                   MsgOkOnly, GetText(1448, "Message Warning"));
            cboNumChars->setCurrentIndex(LastNumCharsIndex);
        } else {
            guarded([this, &trimmed, count] {
                m_box.text = trimmed;
                m_box.maxLength = count;
                m_box.selStart = std::min(m_box.selStart, static_cast<int>(trimmed.size()));
                m_box.selLength = 0;
                showBuffer();
                FillLineNumberList();
                SaveMsgText();
                DrawVarMarkers();
                DrawLineCapacity();
                UpdateEditPositions();
            });
        }
    }
    LastNumCharsIndex = cboNumChars->currentIndex();
}

void frmMsgEdit::cmdDone_Click()
{
    guarded([this] { SaveMsgText(); });
    accept();
}

void frmMsgEdit::reject()
{
    // The dialog has no cancel: closing it from the window manager stores like "Done".
    cmdDone_Click();
}

void frmMsgEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_box.selStart = 0;
    m_box.selLength = 0;
    showSelection();
    txtMsg->setFocus();
}

bool frmMsgEdit::focusNextPrevChild(bool next)
{
    OrderTabChain(this, focusWidget());
    return QDialog::focusNextPrevChild(next);
}

void frmMsgEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape would cancel a dialog; this one has nothing to cancel.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- The text box ----

QString frmMsgEdit::shownText(const std::string& text) const
{
    return MessageTextShown(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

std::string frmMsgEdit::typedText(const QString& text) const
{
    std::string out;
    for (QChar c : text) {
        if (c == QChar(BlockGlyph))
            out += MsgBlockChar;
        else if (IsPrintableAscii(c.unicode()))
            out += static_cast<char>(c.unicode());
        // anything else, the variable cells included, is not text a message takes
    }
    return out;
}

void frmMsgEdit::showBuffer()
{
    const QString shown = shownText(m_box.text);
    if (txtMsg->text() != shown) {
        const QSignalBlocker block(txtMsg);
        txtMsg->setText(shown);
    }
    showSelection();
}

void frmMsgEdit::showSelection()
{
    if (m_box.selLength > 0)
        txtMsg->setSelection(m_box.selStart, m_box.selLength);
    else
        txtMsg->setCursorPosition(m_box.selStart);
}

void frmMsgEdit::readSelection()
{
    if (txtMsg->hasSelectedText()) {
        m_box.selStart = static_cast<int>(txtMsg->selectionStart());
        m_box.selLength = static_cast<int>(txtMsg->selectedText().size());
    } else {
        m_box.selStart = txtMsg->cursorPosition();
        m_box.selLength = 0;
    }
}

template <class F>
void frmMsgEdit::guarded(F&& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        recover(e.text());
    } catch (const std::exception& e) {
        recover(e.what());
    }
}

bool frmMsgEdit::txtMsg_Key(QKeyEvent* event)
{
    readSelection();
    bool changed = false;
    bool handled = true;
    if (event->key() == Qt::Key_1 && event->modifiers() == Qt::AltModifier) {
        changed = EditInsertBlockChar(m_box);
    } else if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        if (EditClipboardAllowed(m_box) && m_box.selLength > 0) {
            QApplication::clipboard()->setText(shownText(m_box.text.substr(static_cast<std::size_t>(m_box.selStart),
                                                                           static_cast<std::size_t>(m_box.selLength))));
            if (event->matches(QKeySequence::Cut))
                changed = EditDeleteKey(m_box, false);
        }
    } else if (event->matches(QKeySequence::Paste)) {
        changed = insertPasted(TextOfPasteKey(event));
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // every change is stored at once: there is nothing to undo
    } else if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        changed = EditDeleteKey(m_box, event->key() == Qt::Key_Backspace);
    } else if (const QString typed = TypedText(event); !typed.isEmpty()) {
        // Typed alone, with Shift or with AltGr. A character the display lacks (accents, code 127, ...) is
        // refused with the others.
        changed = insertTyped(typed.left(1));
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // not text
    } else {
        handled = false;
    }
    if (!handled)
        return false;
    if (changed)
        textEdited();
    else
        showBuffer();
    refreshSelection(kNoCommand);
    return true;
}

// What a message takes of a typed text (codes 32 to 126) goes in at the caret; the rest is dropped without a
// word. True when the message changed.
bool frmMsgEdit::insertTyped(const QString& text)
{
    const QString kept = PrintableAsciiOnly(text);
    return !kept.isEmpty() && EditInsertText(m_box, typedText(kept));
}

// What a message takes of a pasted text (its own block character too) goes in at the caret. True when the
// message changed.
bool frmMsgEdit::insertPasted(const QString& text)
{
    const QString kept =
        TextKeptOfPaste(text, [](char32_t c) { return c == char32_t{BlockGlyph} || IsPrintableAscii(c); });
    return EditInsertText(m_box, typedText(kept));
}

// Text that reaches the box without a key: insert puts it into the message at the caret the box shows, true when
// the message changed; the box then shows the message as it is.
void frmMsgEdit::insertWithoutKey(const std::function<bool()>& insert)
{
    readSelection();
    if (insert())
        textEdited();
    else
        showBuffer();
    refreshSelection(kNoCommand);
}

// Text a middle click pasted goes in as the Paste key puts it.
void frmMsgEdit::txtMsg_Pasted(const QString& text)
{
    insertWithoutKey([this, &text] { return insertPasted(text); });
}

void frmMsgEdit::textEdited()
{
    showBuffer();
    guarded([this] {
        SaveMsgText();
        DrawLineCapacity();
        DrawVarMarkers();
    });
}

void frmMsgEdit::txtMsg_AfterKey(QKeyEvent* event)
{
    // Keys the box handles itself only move the caret or the selection; a text it changed anyway
    // has already come back (textChanged).
    const MsgEditSnapshot before = m_snap;
    readSelection();
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Up)
        EditArrowRule(m_box, before, true);
    else if (key == Qt::Key_Right || key == Qt::Key_Down)
        EditArrowRule(m_box, before, false);
    refreshSelection(kNoCommand);
}

void frmMsgEdit::refreshSelection(int Command)
{
    const int count = EditSelectWholeVars(m_box);
    showSelection();
    SetMsgVarButtons(count, Command);
    DrawVarMarkers();
    UpdateEditPositions();
}

void frmMsgEdit::txtMsg_Click()
{
    readSelection();
    EditClickRule(m_box);
    showSelection();
    fraVarCurr->ShowVarFrame(VarSelectionPanel::HidePanel);
    refreshSelection(kNoCommand);
}

void frmMsgEdit::UpdateEditPositions()
{
    km391::UpdateEditPositions(m_box, m_snap);
}

MsgPictureArea frmMsgEdit::pictureArea(const MsgPicture* picture) const
{
    MsgPictureArea area;
    area.width = PixelsToTwips(picture->width());
    area.height = PixelsToTwips(picture->height());
    area.cellWidth = PixelsToTwips(QFontMetricsF(txtMsg->font()).horizontalAdvance(QLatin1Char('A')));
    // Cell 1 begins where the text box draws its first character.
    QStyleOptionFrame option;
    option.initFrom(txtMsg);
    option.lineWidth = txtMsg->hasFrame() ? txtMsg->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, txtMsg) : 0;
    const QRect contents = txtMsg->style()->subElementRect(QStyle::SE_LineEditContents, &option, txtMsg);
    const int textLeft = txtMsg->x() + contents.left() + txtMsg->textMargins().left() + 2;
    area.origin = PixelsToTwips(textLeft - picture->x());
    area.back = RGBFromColor(palette().color(QPalette::Window));
    return area;
}

void frmMsgEdit::DrawVarMarkers()
{
    SelectedVarLabel label;
    picMsgEdit->draw([&](LadderCanvas& canvas) { label = km391::DrawVarMarkers(canvas, m_box, pictureArea(picMsgEdit)); });
    lblSelectedVar->setVisible(label.shown);
    if (label.shown) {
        lblSelectedVar->setText(FromAnsi(label.caption));
        const int centre = picMsgEdit->x() + static_cast<int>(label.centre / TwipsPerPixel);
        lblSelectedVar->move(centre - lblSelectedVar->width() / 2, lblSelectedVar->y());
    }
}

void frmMsgEdit::DrawLineCapacity()
{
    MsgLineChoice line;
    line.password = m_msgType == "Password";
    line.lineIndex = cboMsgLine->currentIndex();
    line.capacity = line.lineIndex >= 1 && line.lineIndex <= 5 ? LineCapacity(m_doc, line.lineIndex) : 0;
    TooLongNote note = TooLongNote::Keep;
    const int length = static_cast<int>(m_box.text.size());
    picMsgLength->draw([&](LadderCanvas& canvas) {
        note = km391::DrawLineCapacity(canvas, pictureArea(picMsgLength), line, length);
    });
    if (note != TooLongNote::Keep)
        lblMsgTooLong->setVisible(note == TooLongNote::Show);
}

void frmMsgEdit::recover(const std::string& description)
{
    m_box.text = m_stored.text;
    m_box.tag = m_stored.tag;
    m_box.selStart = 0;
    m_box.selLength = 0;
    showBuffer();
    SetMsgVarButtons(0, kNoCommand);
    DrawVarMarkers();
    DrawLineCapacity();
    UpdateEditPositions();
    MsgBox(GetText(1458, "A message editor error has occurred.") + CrLf + CrLf + description + CrLf + CrLf
               + "The message and its variables are back as they were last stored;" + CrLf
               + "the configuration was not changed.",
           MsgOkOnly, GetText(1461, "Message Editing Error"));
}

// ---- Variable commands ----

void frmMsgEdit::SetMsgVarButtons(int SelectedVarCount, int Command)
{
    QPushButton* add = cmdMsgVar[0];
    QPushButton* del = cmdMsgVar[1];
    QPushButton* change = cmdMsgVar[2];
    const auto commands = [this](PendingVar pending, const char* ok, long okId, const char* cancel, long cancelId) {
        m_pendingVar = pending;
        const bool shown = pending != PendingVar::None;
        if (shown) {
            cmdMsgVar[3]->setText(FromAnsi(GetText(okId, ok)));
            cmdMsgVar[4]->setText(FromAnsi(GetText(cancelId, cancel)));
        }
        cmdMsgVar[3]->setVisible(shown);
        cmdMsgVar[4]->setVisible(shown);
        fraVarCurr->setTitle(FromAnsi(shown ? GetText(1463, "Select New Variable") : GetText(1464, "Current Variable")));
    };
    if (SelectedVarCount < 0)
        return;
    if (SelectedVarCount == 0) {
        if (Command == 0) {
            add->setEnabled(false);
            commands(PendingVar::Add, "OK to Add", 455, "Cancel Add", 456);
        } else if (Command == 3 || Command == 4) {
            add->setEnabled(true);
            commands(PendingVar::None, "", 0, "", 0);
        } else {
            add->setEnabled(true);
            del->setEnabled(false);
            change->setEnabled(false);
        }
        return;
    }
    if (Command == 2) {
        del->setEnabled(false);
        change->setEnabled(false);
        commands(PendingVar::Change, "OK to Change", 1455, "Cancel Change", 1465);
    } else {
        add->setEnabled(false);
        del->setEnabled(true);
        change->setEnabled(true);
        commands(PendingVar::None, "", 0, "", 0);
    }
}

void frmMsgEdit::cmdMsgVar_Click(int Index)
{
    // The box gives up its selection when a button takes the focus; the buffer keeps it. A refused
    // command has set the buttons itself; any other, a failed one included, leaves them to follow the
    // selection.
    bool refused = false;
    guarded([&] { refused = !runVarCommand(Index); });
    if (!refused)
        refreshSelection(Index);
}

bool frmMsgEdit::runVarCommand(int Index)
{
    switch (Index) {
    case 0:
        fraVarCurr->ShowVarFrame(VarSelectionPanel::ShowForAdding);
        return true;
    case 1:
        deleteSelectedVar();
        return true;
    case 2:
        beginVarChange();
        return true;
    case 3:
        return completeVarCommand();
    case 4:
        fraVarCurr->ShowVarFrame(VarSelectionPanel::HidePanel);
        return true;
    default:
        return true;
    }
}

void frmMsgEdit::deleteSelectedVar()
{
    const int v = EditVarAtSelection(m_box);
    if (v > 0) {
        const int start = EditVarStart(m_box, v);
        // The variable's own cells go, with its descriptor.
        EditDeleteVar(m_box, v, true);
        m_box.selStart = start - 1;
        m_box.selLength = 0;
        showBuffer();
        SaveMsgText();
        DrawLineCapacity();
    }
    fraVarCurr->ShowVarFrame(VarSelectionPanel::HidePanel);
}

void frmMsgEdit::beginVarChange()
{
    const int v = EditVarAtSelection(m_box);
    fraVarCurr->SetVarSelection(EditVarDescriptor(m_box, v));
    fraVarCurr->ShowVarFrame(fraVarCurr->Group());
}

bool frmMsgEdit::completeVarCommand()
{
    const PendingVar pending = m_pendingVar;
    const std::string descriptor = fraVarCurr->Descriptor();
    const int width = VarWidth(descriptor);
    if (pending != PendingVar::None && width == 0) {
        // The panel offers only whole variables; anything else is never inserted.
        refuseVarCommand(true);
        return false;
    }
    if (pending == PendingVar::Add && !insertVar(descriptor, width))
        return false;
    if (pending == PendingVar::Change && !replaceVar(descriptor, width))
        return false;
    fraVarCurr->ShowVarFrame(VarSelectionPanel::HidePanel);
    return true;
}

bool frmMsgEdit::insertVar(const std::string& descriptor, int width)
{
    const int newLength = static_cast<int>(m_box.text.size()) + width;
    if (!fitsMaxLength(newLength, GetText(1449, "Inserting this variable will create a"), GetText(1450, "message "),
                       false))
        return false;
    const int i = EditInsertIndex(m_box);
    m_box.selLength = 0;
    EditInsertVar(m_box, i, descriptor, width);
    storeNewVar(i, width);
    return true;
}

bool frmMsgEdit::replaceVar(const std::string& descriptor, int width)
{
    const int v = EditVarAtSelection(m_box);
    const int oldWidth = VarWidth(EditVarDescriptor(m_box, v));
    const int newLength = static_cast<int>(m_box.text.size()) - oldWidth + width;
    // Refused, the variable stays selected: the buttons follow it again.
    if (!fitsMaxLength(newLength, GetText(1456, "Changing to this variable type will"),
                       GetText(1457, "create a message "), true))
        return false;
    m_box.selStart = EditVarStart(m_box, v) - 1;
    m_box.selLength = 0;
    EditReplaceVar(m_box, v, descriptor, oldWidth, width);
    storeNewVar(v, width);
    return true;
}

void frmMsgEdit::storeNewVar(int v, int width)
{
    m_box.selStart = EditVarStart(m_box, v) - 1;
    m_box.selLength = width;
    showBuffer();
    SaveMsgText();
    DrawLineCapacity();
    txtMsg->setFocus();
}

void frmMsgEdit::refuseVarCommand(bool followSelection)
{
    fraVarCurr->ShowVarFrame(VarSelectionPanel::HidePanel);
    SetMsgVarButtons(followSelection ? EditSelectWholeVars(m_box) : 0, kNoCommand);
}

bool frmMsgEdit::fitsMaxLength(int newLength, const std::string& firstLine, const std::string& secondLine,
                               bool followSelection)
{
    if (newLength <= m_box.maxLength)
        return true;
    MsgBox(firstLine + CrLf + secondLine + std::to_string(newLength) + GetText(1451, " characters long.") + CrLf
               + GetText(1452, "Maximum length is ") + std::to_string(m_box.maxLength) + GetText(1453, " chars."),
           MsgOkOnly | MsgExclamation, GetText(1454, "Message Error"));
    refuseVarCommand(followSelection);
    return false;
}

void frmMsgEdit::SaveMsgText()
{
    if (!EditBufferConsistent(m_box))
        throw RuntimeError(ErrInvalidArgument, "The message text and its variables do not agree.");
    const std::string rec = record();
    MsgLineChar(rec); // a damaged record (changed elsewhere) fails here, before anything is stored
    std::string bytes;
    if (m_msgType == "Run") {
        bytes = EncodeMsgText(m_box.text, m_box.tag);
    } else if (m_msgType == "LD") {
        std::string text = m_box.text;
        if (rec.substr(0, 2) == "36")
            text.resize(std::max(text.size(), static_cast<std::size_t>(cboNumChars->currentIndex() + 1)), ' ');
        bytes = EncodeMsgText(text, m_box.tag);
    } else {
        bytes = EncodeMsgText(m_box.text, m_box.tag);
        for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
            if (bytes.compare(k, 2, "00") == 0)
                bytes.replace(k, 2, "20");
    }
    storeRecord(rec.substr(0, 6) + bytes);
    m_stored = m_box;

    if (m_hooks.msgText)
        m_hooks.msgText(m_rowIndex + 1, m_box.text, m_box.tag);
    if (m_hooks.varList)
        m_hooks.varList(m_box.tag);
}

} // namespace km391
