#pragma once
// The "Data Debug" window: a window that does not block the rest of the program and lists the
// current document's settings as plain text, an area per button, into a scrolling log. The main
// window's Tools menu opens it; its menu item is hidden until the Messages/Screens tab's
// "Bit On/Off Messages" frame is double-clicked (the tab's seam; the document window wires it to the
// main window's menu).
//
// The dumps are built by the free functions below (lines end with CR LF); the window appends them.
#include "base/Zintar.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace km391 {

class c3318m200;

// ---- The dumps ----
std::string DumpMainCounter(const c3318m200& doc);
std::string DumpMainPresets(const c3318m200& doc);
std::string DumpTotalBatch(const c3318m200& doc);
std::string DumpRate(const c3318m200& doc);
std::string DumpOutputs(const c3318m200& doc);
std::string DumpInputs(const c3318m200& doc);
// The program-key password is shown masked.
std::string DumpGeneral(const c3318m200& doc);
std::string DumpLadderFunctions(const c3318m200& doc);
// paraSetIndex: the selected parameter set 0-9 (NoOptionSelected: none).
std::string DumpParameterSet(const c3318m200& doc, int paraSetIndex);
// msgRange 0-5 and msgRow 0-7 of the Messages/Screens tab (NoOptionSelected: none).
std::string DumpCurrentMessage(const c3318m200& doc, int msgRange, int msgRow);
// Rungs first to last (1-100, first <= last): the heading line, and the table that follows it.
std::string LadderDumpHeading(int first, int last);
std::string DumpLadderRungs(const c3318m200& doc, int first, int last);

// The masked form of the program-key password.
inline constexpr const char* MaskedPassword = "******";

// What the dumps of the current message and parameter set take of the current document window
// (NoOptionSelected: nothing selected).
struct DataDebugSelection {
    int msgRange = NoOptionSelected;  // the Messages/Screens tab's message range 0-5
    int msgRow = NoOptionSelected;    // and its row 0-7
    int paraSet = NoOptionSelected;   // the HSC Parameter Sets tab's set 0-9
};

class frmDataDebug : public QWidget {
    Q_OBJECT
public:
    // The log's capacity in characters (CR LF counts two).
    static constexpr int LogLimit = 32769;

    explicit frmDataDebug(QWidget* parent = nullptr);
    ~frmDataDebug() override;

    // Where the buttons read the current document window's selections; the document window installs
    // it. Empty: nothing is selected.
    static inline std::function<DataDebugSelection()> SelectionSource;

    // The buttons by index: 0 current message, 1 ladder rungs, 2 current parameter set, 3 main
    // counter, 4 main presets, 5 totalizer and batch, 6 rate, 7 outputs, 8 inputs, 9 general,
    // 10 ladder special functions.
    void cmdDispVar_Click(int Index);
    void cmdClear_Click();

    // Appends to the log. When the log would pass its capacity the oldest lines are dropped first
    // (the first time since the log was last empty, a box says so).
    void AppendLog(const std::string& text);
    // The log as it stands, lines ending with CR LF.
    const QString& LogText() const { return m_log; }

    std::array<QPushButton*, 11> cmdDispVar{};
    std::array<QLineEdit*, 2> txtRung{};
    QLabel* lblTo = nullptr;
    QPushButton* cmdClear = nullptr;
    QPlainTextEdit* txtData = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLog();

    QString m_log;
    bool m_limitReported = false;
};

// The Tools menu's "Data Debug": opens the window over the main window (or brings the open one
// to the front).
frmDataDebug* ShowDataDebug(QWidget& mainWindow);
// The window open now, or nullptr.
frmDataDebug* OpenDataDebug();

} // namespace km391
