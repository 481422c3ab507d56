#pragma once
// The special-function frame fraLDFunc of the Ladder Diagram tab: the parameters of the selected
// comparator (A), counter (C), ladder message (D), real-time clock (R) or timer (T), kept in the
// document's LD_Comparator, LD_Counter, LD_RTC and LD_Timer (the message is only shown).
//
// LayoutLDFuncPanel arranges the frame for a function and element kind, FillLDFuncPanel shows the
// stored values (and stores nothing). What the user types is filtered and checked by the entry fields
// (Enter or leaving the field); a list choice is stored at once. Every handler reads the element from
// the element panels' selected type and number.
#include <QObject>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace km391 {

class EntryField;
class c3318m200;

class LDFuncPanel : public QObject {
    Q_OBJECT
public:
    // The panel's frame goes onto page, a page of the tab control; key gives the selected element ("T3",
    // "" none).
    LDFuncPanel(c3318m200& document, QWidget* page, std::function<std::string()> key);
    ~LDFuncPanel() override;

    void LayoutLDFuncPanel(const std::string& Letter, int Part);
    void FillLDFuncPanel(const std::string& Letter, const std::string& Number);
    void SetLDFuncMaxLength(const std::string& Letter);
    // The frame is laid out and not hidden.
    bool shown() const;

    // A list choice (the user's, or a test's): stores it as the function's handling does.
    void cboLDFunc_Click(int Index);

    // The mouse moved over the frame, a label or a text box: the window's pointer becomes the arrow.
    std::function<void()> onPointerArrow;

    QGroupBox* fraLDFunc = nullptr;
    std::array<QLabel*, 5> lblLDFunc{};
    std::array<QLineEdit*, 4> txtLDFunc{};
    std::array<QComboBox*, 5> cboLDFunc{};
    std::array<EntryField*, 4> fields{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        char letter = 0;
        int n = 0;
    };
    Key key() const;
    void resetRows();
    void setRow(int row, const char* caption, bool list, int width);
    void fillList(int index, std::initializer_list<const char*> entries);
    void fillClock(int n);
    void arrangeClock(int rangeType);
    void fillDayLists();
    void showTimerPreset(int n, bool clamp);
    void setTimerRule(int units);
    void storeText(int index, const std::string& text);
    // A clock time accepted in box index ("09:30"), with the half of the day its list shows.
    void storeClockTime(int n, int index, const std::string& text);
    void storeRangeType(int n);
    int listIndex(int index) const;
    void placeFrame(int twipsTop, int twipsHeight);
    int helpIdOf(QWidget* control) const;

    c3318m200& m_doc;
    std::function<std::string()> m_key;
    std::string m_lastLetter;
    int m_lastPart = 0;
};

} // namespace km391
