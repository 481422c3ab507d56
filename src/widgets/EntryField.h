#pragma once
// Numeric, date and time entry fields: EntryField attaches the key filter and the check of an entry rule
// (base/EntryRules.h) to a QLineEdit.
//
// A field is checked when Enter is pressed and when the focus leaves it. A refused value shows an
// "Entry Error" box (through MsgBox, platform/MessageBox.h), keeps the focus in the field and selects the
// offending part of its text; only an accepted value is stored. A field whose text the user has not changed
// since the window last set it is neither checked nor stored when it is left: showing a value never
// changes it. The whole text is selected when the user moves into the field (by Tab, Shift+Tab, a shortcut, a
// click of any mouse button into it while it has none, or its page turned to with the focus coming back to
// it), by a double click (a number, a time or a date is one word, point, colon and slashes and all) and after
// Enter has accepted it, so the next key typed replaces it; the window activated again, or a menu, a dialog or a
// box closing, leave the caret and the selection as they were. Every key typed, and every text pasted, dropped or otherwise
// inserted by the user, goes through the field's key filter, so the field never holds a character its kind of
// entry does not take; a paste goes in whole, as keys could have typed it, or not at all (widgets/PasteRule.h), and
// an input method's text is typed as keys (widgets/InputMethodText.h), so only what the filter lets through counts
// against the length. A drop into the field while the user is in another control is the field entered, typed into
// and left at once: the value it would make is checked before it goes in (a refusal: the check's box, the field and
// the focus as they were), and once in it is completed, stored and shown as stored, as when the user leaves it. A
// drop into the field the user is in is typing there.
//
// Every control of every window takes part in the check: before another control acts, the field being edited is
// checked, and a refused entry keeps that control from acting (widgets/CheckBeforeActing.h). When the focus
// leaves a field, its check runs next or waits for the focus to go on to a control that checks
// (widgets/FieldLeaving.cpp). The selection as the user moves into the field is SelectOnEntry's
// (widgets/SelectOnEntry.h), the document's page keys are widgets/PageKeys.h.
//
// The field stands above the check before another control acts: it is a CheckedField, the little the check
// needs of a field, and it takes what the program's fields share (the checks due in each window) from the
// check's guard, EntryGuard. The check reaches a field only through CheckedField.
//
// Attaching a check (the field's window owns the QLineEdit; the EntryField is its child and dies with it):
//
//     txtRTUAddr->setMaxLength(3);
//     new EntryField(txtRTUAddr, NumberRule{"000", "Modbus RTU Address", "000", "247"},
//                    [this](const std::string& text) { m_doc.RS485RTUAddr = text; });
//     new EntryField(txtDate, DateRule{}, [this](const std::string& text) { m_doc.MakeDate = text; });
//     new EntryField(txtOnTime, TimeRule{"HH:MM", "RTC On Time", "12", "59"}, storeOnTime);
//     EntryField::ActsWithoutCheck(cmdCancel);
//
//     if (!EntryField::commitFocused(this)) return;  // before Save, Send, ...
//
// The store callback gets the completed text ("005", "04/07/07", "09:30") each time a check accepts the
// entry, whether or not it changed; it is never called while a window fills its fields from code
// (setText), so no "loading" flag is needed around a fill. It must not throw. It puts the value into the
// document and nothing else: it never writes a widget (it may read them). What the window shows of a value
// stored (a grid's cell, buttons turned on or off) goes into the show callback, which follows the store:
//
//     new EntryField(box, rule, [this](const std::string& text) { m_doc.Value = text; },
//                    [this](const std::string& text) { grid->setText(row, col, text); });
//
// A backup copy takes the value being typed through the store alone (Commit::Copying): the window shows
// what it showed, whatever the store's timing (setStoresOnlyWhen).
//
// A field whose rule changes with other settings (the parameter sets' decimals) calls setRule(). A window
// that hides the page holding a field from code (a tab change) should call commitFocused() first and stay
// when it returns false. Should it not, the field still checks the change as it leaves sight: an accepted
// value is stored, a refused one brings its box and commitFocused() returns false until the check accepts it
// or the window sets the field's text. A window that closes drops its fields' checks.
#include "base/EntryRules.h"
#include "widgets/CheckBeforeActing.h"
#include "widgets/PasteRule.h"
#include "widgets/SelectOnEntry.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>
#include <string>
#include <variant>

class QEvent;
class QFocusEvent;
class QLineEdit;
class QMouseEvent;
class QWidget;

namespace km391 {

// ---- The kinds of entry field ----
// A number: the mask ("000", "00.00", "0.00000") tells whether a point is taken and writes the value;
// minText and maxText bound it ("000" to "247").
struct NumberRule {
    std::string mask;
    std::string fieldName;
    std::string minText;
    std::string maxText;
};
// A date "mm/dd/yy"; the field holds at most 8 characters.
struct DateRule {};
// A time "hh:mm" ("HH:MM") or "mm:ss" ("MM:SS"); firstMax "12" for a clock time, "99" for a duration;
// the field holds at most 5 characters.
struct TimeRule {
    std::string formatName;
    std::string fieldName;
    std::string firstMax;
    std::string secondMax = "59";
};
// A number above zero (the scale calculators' inputs): digits, and a point when pointAllowed. A refusal
// shows message in a "Data Entry Error" box and puts fallback into the field when there is one. Enter
// checks the field and goes no further (it never reaches a button of the window).
struct AboveZeroRule {
    std::string message;
    bool pointAllowed = true;
    std::string fallback;
};
using EntryRule = std::variant<NumberRule, DateRule, TimeRule, AboveZeroRule>;

class EntryField : public CheckedField, public DropEditor {
    Q_OBJECT

public:
    // Puts an accepted value into the document; touches no widget.
    using Store = std::function<void(const std::string& text)>;
    // Shows a value just stored on the window (never for a copy).
    using Show = std::function<void(const std::string& text)>;

    // Attaches the rule's key filter and check to edit and becomes its child. A date or time rule sets the
    // field's maximum length (8 or 5).
    EntryField(QLineEdit* edit, EntryRule rule, Store store = {}, Show show = {});
    ~EntryField() override;

    QLineEdit* edit() const override { return m_edit; }
    const EntryRule& rule() const { return m_rule; }
    void setRule(EntryRule rule);

    // How a commit treats the field. Its text is rewritten (completed, padded, rounded) only when the field is
    // left or on Enter; while the focus stays in it, what is typed next goes on where the typing stopped.
    enum class Commit : unsigned char {
        Leaving,  // Enter, or the focus gone to another control: checked, stored and shown as stored
                  // ("12" becomes "000012")
        Staying,  // a menu, a shortcut, a command, a control that acts but takes no focus: checked and stored,
                  // the text, caret and selection left as they are; a refusal brings its box. A field already
                  // left (its check due) or hidden by its window is committed as Leaving.
        Closing,  // a close box: an accepted value is stored as typed, a refused one is dropped, no box
        Copying,  // a copy of the document (a backup copy): an accepted value goes into the document through
                  // the store alone, whatever setStoresOnlyWhen says; nothing is shown and nothing of the field
                  // changes (not even a check waiting); the caller puts the document back after taking the copy
    };

    // The field stores an accepted value only while storesNow() is true (an HSC dialog's fields store once the
    // focus has left them): Enter and the commits of commands check and complete, but store nothing. A copy
    // of the document takes the value all the same.
    void setStoresOnlyWhen(std::function<bool()> storesNow);

    // Checks the field now, also when the user has not changed its text: true when the entry was accepted
    // (and stored), false when it was refused (the box was shown and the focus is in the field).
    bool commit(Commit how = Commit::Leaving);
    // As the user's commands do: checks and stores only when the user has changed the text since the
    // window last set it (true otherwise).
    bool commitIfChanged(Commit how = Commit::Leaving);

    // The EntryField attached to widget, or nullptr.
    static EntryField* of(const QWidget* widget);
    // Commits the field that has the focus, whose check is still due after the focus left it, or that its
    // window hid with a refused change; true when there is none, the user has not changed it, or it was
    // accepted. False while a field's refusal box is open. Windows call this before every command that uses
    // the fields' values or takes the user elsewhere (Staying: the user is still in the field), and as a
    // close box closes them (Closing). A window passes itself: then only its own fields count, and its focus
    // field is committed also while it is not the active window (the focus change that reactivates it may
    // still be on its way). A box that stores as typed (StoresAsTyped) stores its text while the user is in
    // it, also while the focus waits at the menu bar or a popup.
    static bool commitFocused(const QWidget* window = nullptr, Commit how = Commit::Staying);
    // box is no entry field but stores its text as the user leaves it (the Bit On/Off boxes): the one
    // registration of its store. store() puts the text as typed into the document; shownAsStored() then shows
    // it as stored, when the focus goes on to another control (a visit of the menu bar, a popup or another
    // window is no leaving). commitFocused() calls store() alone while the user is in the box, the focus in it
    // or waiting at the menu bar or a popup, so the box stays as typed. A drop into the box (a QLineEdit that
    // pastes by the rule) while the user is in another control leaves it at once: store(), then shownAsStored().
    // Both live as long as the box.
    static void StoresAsTyped(QWidget* box, std::function<void()> store, std::function<void()> shownAsStored = {});
    // The field that is checked before control acts: the one of control's window whose check is due, or the
    // one with the focus (the focus of control's window while that window is not active) when the user has
    // changed its text; nullptr when there is none or a check is running.
    static EntryField* editing(const QWidget* control);
    // control, and everything in it, acts without checking the field being edited (a Cancel that discards).
    static void ActsWithoutCheck(QWidget* control);
    // The application-wide filter of the check (see above). Made once, on the first call;
    // InstallApplicationFilters (widgets/ApplicationFilters.h) puts it in its place.
    static QObject* CheckFilter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the field's check stands.
    enum class Check : unsigned char {
        None,     // nothing pending
        Due,      // the focus has left the field: the check runs next
        Waiting,  // due, but it runs only when the focus goes on to a control of the window that checks (a
                  // press took it to a control that acts without the check, or it went on from the menu bar
                  // to another window)
        Running,  // the check runs; its box may be open
    };
    // What the field keeps between events (beside its selection rule, m_selection).
    struct State {
        Check check = Check::None;
        bool userChanged = false;   // the user has changed the text since the window last set it
        bool userKey = false;       // a key of the user's is being handled
        bool editedSignal = false;  // the text change under way is the user's (textEdited came first)
        bool ownEdit = false;       // the field is changing its text itself: no filtering
        bool hiddenRefused = false; // the window hid the field with a change its check refused
        int refusedStart = -1;      // the part a refusal selected, until the user types or clicks in the field
        int refusedLength = 0;
        bool wholeTextHeld = false; // a double click selected the whole text and its button is still down
        std::optional<quint64> doubleClickTime;  // the last double click, for the press of a triple click
        QPoint doubleClickAt;
        std::string lastText;       // the text before the change being handled
    };

    KeyFilter keyFilter() const;
    EntryVerdict verdictOf(const std::string& text) const;
    int filterKey(int keyChar);
    bool filterTyped(const QString& typed);
    void insertFiltered(const QString& text);
    ValuePasteRule pasteRule();
    void filterInserted(const QString& newText);
    bool doubleClicked(const QMouseEvent* event);
    bool pressAfterDoubleClick(const QMouseEvent* event);
    void checkAfterFocusLeft();
    void focusLeft(const QFocusEvent* event);
    void left(bool checkWaits);
    void checkSoon();
    void dropDueCheck();
    void reselectRefusal();

    // What the check before another control acts asks of the field (CheckedField).
    bool checkRuns() const override { return m_state.check == Check::Running; }
    bool changedByUser() const override;
    bool checkBeforeActing() override { return commitIfChanged(Commit::Staying); }
    void takeFocusBack() override;
    void focusMovedOn() override;
    void menuBarLeft() override;

    // A drop while the user is elsewhere is the field entered, typed into and left at once (DropEditor): checked as
    // the value typed would be, before it goes in; then stored and shown as stored, as when the user leaves it.
    std::optional<PasteRefusal> refusalOfDrop(const QString& text) const override;
    void leftAfterDrop() override { commitIfChanged(Commit::Leaving); }

    bool runCheck(Commit how);
    void storeAccepted(const std::string& text, Commit how);
    void textChanged();
    void applyMaxLength();

    QLineEdit* m_edit;
    EntryRule m_rule;
    Store m_store;
    Show m_show;
    std::function<bool()> m_storesNow;
    State m_state;
    SelectOnEntry m_selection;
};

} // namespace km391
