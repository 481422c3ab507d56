#pragma once
// The "Setup Options" dialog: the highlight colour and style, and the timed backup copies (on or off,
// interval, copies kept). Every choice goes into the program-wide values and the settings store at
// once; there is no cancel. While the dialog is open the document window's backup timer is stopped;
// closing re-arms it with 1000 ms ticks when backup copies are on.
#include "widgets/EachClick.h"

#include <QDialog>
#include <QFrame>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace km391 {

class frmMDI;

// One colour swatch: a flat, borderless box of one colour; the marked one shows a sunken frame. The second click
// of a double click is one more click (widgets/EachClick.h).
class ColorSwatch : public EachClickActs<QFrame> {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    void setColor(std::int32_t color);
    std::int32_t color() const { return m_color; }
    void setMarked(bool marked);
    bool marked() const { return m_marked; }

signals:
    void clicked();
    void focused();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Reached by the keyboard, the swatch shows its focus by a dotted frame inside.
    void paintEvent(QPaintEvent* event) override;

private:
    std::int32_t m_color = 0;
    bool m_marked = false;
    bool m_pressed = false;
};

class frmSetupOptions : public QDialog {
    Q_OBJECT
public:
    static constexpr int SwatchCount = 7;
    static constexpr int BlackSwatch = 6;

    // backupTimer: the document window's backup timer (nullptr when there is none).
    explicit frmSetupOptions(QTimer* backupTimer, QWidget* parent = nullptr);

    // The swatch colours, set when the dialog loads, in swatch order.
    std::int32_t RedClr = 0, GrnClr = 0, BluClr = 0, BrnClr = 0, MagClr = 0, OrgClr = 0, BlkClr = 0;
    std::int32_t SwatchColor(int index) const;
    // The first swatch of a colour; 0 when none has it.
    int SwatchOf(std::int32_t color) const;

    QGroupBox* fraHighlight = nullptr;
    QGroupBox* fraHighlightStyle = nullptr;
    std::array<QRadioButton*, 2> optStyle{};
    std::array<ColorSwatch*, SwatchCount> picColor{};
    QGroupBox* fraBackup = nullptr;
    QCheckBox* chkBackup = nullptr;
    std::array<QLabel*, 3> lblBackup{};
    std::array<QComboBox*, 2> cboBackup{};
    QPushButton* cmdOK = nullptr;

    // Event handlers.
    void Form_Activate();
    void picColor_Click(int index);
    void picColor_GotFocus(int index);
    void optStyle_Click(int index);
    void chkBackup_Click();
    void cboBackup_Click(int index);
    void cmdOK_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void markOnly(int index);
    // Selects "Color and Lines", stores the style 1 and greys "Color Only", as black asks.
    void takeLinesWithBlack();
    void storeHighlight();

    QTimer* m_backupTimer = nullptr;
    bool m_activated = false;
    bool m_unloaded = false;
};

// Places the dialog over the main window and shows it modally.
void ShowSetupOptionsDialog(frmMDI& mdi, QTimer* backupTimer);
// The Setup > Options command: remembers the document window's tab, shows the dialog on that window's
// backup timer, then selects the tab again and gives the tab control the focus.
void ShowSetupOptions(frmMDI& mdi);

} // namespace km391
