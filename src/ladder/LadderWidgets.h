#pragma once
// The widgets of the Ladder Diagram tab that show the editor's state: the ladder picture (picLD) and the
// tool bars (tlbElem, tlbWire, tlbEdit).
#include "ladder/LadderTools.h"
#include "widgets/EachClick.h"

#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;

namespace km391 {

class ImageCanvas;

// picLD: shows the canvas the editor draws on; a mouse event arrives in ladder units. The second click of a
// double click is one more click (widgets/EachClick.h).
class LadderPicture : public EachClickActs<QWidget> {
    Q_OBJECT
public:
    LadderPicture(ImageCanvas& canvas, QWidget* parent = nullptr);

    // A point of the widget in ladder units.
    QPointF toLadder(QPointF pixel) const;
    // The centre pixel of a ladder point (for tests that click on a cell).
    QPoint toPixel(double x, double y) const;

    enum class MouseAction { Press, Move, Release };
    // Called for every press, move and release on the picture (buttons: Qt::MouseButtons of the event).
    std::function<void(MouseAction action, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF ladder)> onMouse;
    // Called when the pointer leaves the picture.
    std::function<void()> onLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ImageCanvas& m_canvas;
};

// One of the three tool bars: a row (or rows) of buttons that show the pressed state of the tools.
class LadderToolBar : public QWidget {
    Q_OBJECT
public:
    // columns: buttons per row; the buttons after them start the next row, so one bar may be two rows high
    // (the wire bar) and fit the page's width.
    LadderToolBar(int bar, int columns, QWidget* parent = nullptr);

    int bar() const { return m_bar; }
    QToolButton* button(int index) const { return m_buttons.at(static_cast<std::size_t>(index - 1)); }
    int buttonCount() const { return static_cast<int>(m_buttons.size()); }
    // Shows the pressed state of tools.
    void showPressed(const LadderTools& tools);

    // Called with the button index when a button is clicked.
    std::function<void(int index)> onButtonClick;
    // Called when the mouse moves over the bar.
    std::function<void()> onMouseMove;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_bar;
    std::vector<QToolButton*> m_buttons;
};

// Pixel size of a tool button.
inline constexpr int LadderToolButtonWidth = 23;
inline constexpr int LadderToolButtonHeight = 22;

} // namespace km391
