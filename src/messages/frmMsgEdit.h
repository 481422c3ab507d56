#pragma once
// The message/variable editor: a modal dialog that edits one display message of the document (a run
// message 1-24, a ladder message D1-D16 or the password message): its text of up to 21 characters
// with live variables embedded, its display line and, for a ladder message printed instead of
// displayed (line "P"), the number of characters printed.
//
// Every change goes into the document at once: the line when it is chosen, the text and the
// variables after each edit, and the text once more when "Done" closes the dialog. There is no undo.
//
// The text box holds the edit buffer (document/MsgEditBuffer.h): each variable shows as VarWidth
// shaded cells that are selected, deleted and replaced only as a whole. Every key, click, paste and
// cut goes through the buffer's rules; nothing else can change the text, and only the codes 32-126
// and the block character (Alt-1) ever enter it. Should anything fail while storing, the text and
// variables come back as they were last stored, the document is left alone and a box says so.
#include "document/MsgEditBuffer.h"
#include "messages/MsgPictures.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace km391 {

class c3318m200;
class LadderCanvas;
class VarSelectionPanel;

// A picture box that keeps what was last drawn on it.
class MsgPicture : public QWidget {
    Q_OBJECT
public:
    explicit MsgPicture(QWidget* parent = nullptr);
    // Draws on a fresh picture of the widget's size, in twips, and keeps it.
    void draw(const std::function<void(LadderCanvas&)>& paint);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

// The message text box: it hands every key, click, focus change, text an input method commits and text a middle
// click pastes to the dialog, and has no context menu, drag and drop, composing or undo of its own.
class MsgTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MsgTextBox(QWidget* parent = nullptr);

    // A key: returns true when it was handled (the box's own processing is skipped).
    std::function<bool(QKeyEvent*)> keyHandler;
    // After a key the box handled itself (caret moves, selections).
    std::function<void(QKeyEvent*)> afterKey;
    // Text a middle click pastes (the desktop's selection), after the click itself.
    std::function<void(const QString&)> pasted;
    std::function<void()> clicked;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

class frmMsgEdit : public QDialog {
    Q_OBJECT
public:
    // What the dialog writes into the message list of the document window (each may stay empty).
    struct ListHooks {
        // grdMsg row of the message (row index + 1): column 1 the text as the box holds it (variables
        // as characters 127), column 3 the variable list.
        std::function<void(int row, const std::string& text, const std::string& varList)> msgText;
        // grdMsg row of the message, column 2: the line entry ("0"-"5" or "P").
        std::function<void(int row, const std::string& line)> msgLine;
        // grdVar: the variables of the list, rows past them emptied.
        std::function<void(const std::string& varList)> varList;
    };

    // The message of the list's range (0-2 run messages from 1, 9, 17; 3-4 ladder messages from 1,
    // 9; 5 the password message) and row (0-7).
    frmMsgEdit(c3318m200& document, int rangeIndex, int rowIndex, QWidget* parent = nullptr, ListHooks hooks = {});
    ~frmMsgEdit() override;

    // "" when the message can be edited; otherwise why not (a stored record the editor cannot read).
    static std::string CannotEdit(const c3318m200& document, int rangeIndex, int rowIndex);

    const std::string& MsgType() const { return m_msgType; }
    int MsgNum() const { return m_msgNum; }
    // The edit buffer as the box holds it now.
    const MsgEditBuffer& buffer() const { return m_box; }

    // ---- Controls ----
    QGroupBox* fraMsgVarModify = nullptr;
    MsgPicture* picMsgLength = nullptr;
    QLabel* lblBlockChar = nullptr;
    MsgTextBox* txtMsg = nullptr;
    MsgPicture* picMsgEdit = nullptr;
    QLabel* lblNumChars = nullptr;
    QComboBox* cboNumChars = nullptr;
    QLabel* lblMsgLine = nullptr;
    QComboBox* cboMsgLine = nullptr;
    std::array<QPushButton*, 5> cmdMsgVar{};
    QLabel* lblSelectedVar = nullptr;
    QLabel* lblMsgTooLong = nullptr;
    VarSelectionPanel* fraVarCurr = nullptr;
    QPushButton* cmdDone = nullptr;

    // ---- Commands (the buttons' handlers) ----
    void cmdMsgVar_Click(int Index);
    void cmdDone_Click();
    // Writes the text and the variables into the message record and the list.
    void SaveMsgText();
    void SetMsgVarButtons(int SelectedVarCount, int Command);

    // The block character as the text box shows it (MessageTextShown).
    static constexpr char16_t BlockGlyph = u'\u2588';

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The focus goes on as by Tab, also from a variable button greyed while it has the focus (Add Variable: into the
    // variable panel it has shown).
    bool focusNextPrevChild(bool next) override;

private:
    // The constructor's steps: the frame and what it holds, the "Done" button, the handlers.
    void buildMessageFrame();
    void buildTextArea(QWidget* frame);
    void buildLineLists(QWidget* frame);
    void buildVariableControls(QWidget* frame);
    void buildDoneButton();
    void connectTextBox();
    void connectCommands();

    void InitMsgEditor();
    void LoadEditedMessage();
    void FillLineNumberList();
    void SaveMsgLine();
    void cboMsgLine_Click();
    void cboNumChars_Click();
    void applyPrintLayout(bool print);
    // Selects an entry of a list from code; its handler runs when the selection changes.
    void selectEntry(QComboBox* list, int index);

    // Keys, clicks and focus of the text box.
    bool txtMsg_Key(QKeyEvent* event);
    void txtMsg_AfterKey(QKeyEvent* event);
    bool insertTyped(const QString& text);
    bool insertPasted(const QString& text);
    void txtMsg_Pasted(const QString& text);
    void insertWithoutKey(const std::function<bool()>& insert);
    void txtMsg_Click();
    // The text changed by a rule: shown, stored, redrawn.
    void textEdited();
    // Widened selection, buttons, variable marks and snapshot after a key or a click (Command: none)
    // or after variable command Command (SetMsgVarButtons).
    void refreshSelection(int Command);
    void UpdateEditPositions();
    void DrawVarMarkers();
    void DrawLineCapacity();
    // Restores the last stored text and variables after a failure and says so.
    void recover(const std::string& description);
    // Runs an edit; a failure ends in recover().
    template <class F>
    void guarded(F&& f);

    // The box <-> buffer.
    void showBuffer();
    void showSelection();
    void readSelection();
    QString shownText(const std::string& text) const;
    std::string typedText(const QString& text) const;

    std::string record() const;
    void storeRecord(const std::string& record);
    MsgPictureArea pictureArea(const MsgPicture* picture) const;

    // The variable commands (cmdMsgVar 0 add, 1 delete, 2 change, 3 OK, 4 cancel). A command that
    // returns false was refused and has set the buttons itself.
    bool runVarCommand(int Index);
    void deleteSelectedVar();
    // Shows the panel on the selected variable, for choosing the one that replaces it.
    void beginVarChange();
    // OK: completes the pending add or change.
    bool completeVarCommand();
    // The variable of descriptor (width cells) inserted at the selection, or in place of the selected
    // one; refused, after a box, when the message would grow past its length.
    bool insertVar(const std::string& descriptor, int width);
    bool replaceVar(const std::string& descriptor, int width);
    // Variable v (width cells), just put in, selected and stored; the box gets the focus.
    void storeNewVar(int v, int width);
    // The panel goes; the buttons follow the selected variables, or show none selected.
    void refuseVarCommand(bool followSelection);
    // True when a message of newLength characters fits; otherwise the command is refused after a box
    // whose first line is firstLine and whose second begins with secondLine and the length.
    bool fitsMaxLength(int newLength, const std::string& firstLine, const std::string& secondLine,
                       bool followSelection);

    c3318m200& m_doc;
    ListHooks m_hooks;
    int m_rangeIndex = 0;
    int m_rowIndex = 0;
    std::string m_msgType;
    int m_msgNum = 1;

    MsgEditBuffer m_box;
    MsgEditSnapshot m_snap;
    // The text and variables as last stored (or loaded): what a failure restores.
    MsgEditBuffer m_stored;
    bool m_loading = true;
    // What "OK" of the variable commands completes: the add or the change shown on the buttons.
    enum class PendingVar { None, Add, Change };
    PendingVar m_pendingVar = PendingVar::None;
    int LastLineIndex = 0;
    int LastNumCharsIndex = 20;
};

} // namespace km391
