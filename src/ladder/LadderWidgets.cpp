#include "ladder/LadderWidgets.h"

#include "widgets/LadderGeometry.h"
#include "ladder/LadderIcons.h"
#include "widgets/PainterCanvas.h"
#include "platform/Ansi.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace km391 {

LadderPicture::LadderPicture(ImageCanvas& canvas, QWidget* parent) : EachClickActs(parent), m_canvas(canvas)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(canvas.image().size());
}

QPointF LadderPicture::toLadder(QPointF pixel) const
{
    return {pixel.x() / m_canvas.scaleX(), pixel.y() / m_canvas.scaleY()};
}

QPoint LadderPicture::toPixel(double x, double y) const
{
    return m_canvas.toDevice(x, y).toPoint();
}

void LadderPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas.image());
}

void LadderPicture::mousePressEvent(QMouseEvent* event)
{
    if (onMouse) {
        onMouse(MouseAction::Press, event->button(), event->buttons(), toLadder(event->position()));
    }
}

void LadderPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouse) {
        onMouse(MouseAction::Move, event->button(), event->buttons(), toLadder(event->position()));
    }
}

void LadderPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouse) {
        onMouse(MouseAction::Release, event->button(), event->buttons(), toLadder(event->position()));
    }
}

void LadderPicture::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onLeave) {
        onLeave();
    }
}

LadderToolBar::LadderToolBar(int bar, int columns, QWidget* parent) : QWidget(parent), m_bar(bar)
{
    setMouseTracking(true);
    const auto buttons = LadderBarButtons(bar);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(FromAnsi(buttons[i].key));
        button->setIcon(LadderToolIcon(FromAnsi(buttons[i].imageKey)));
        button->setToolTip(FromAnsi(buttons[i].toolTip));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        const int row = static_cast<int>(i) / columns;
        const int col = static_cast<int>(i) % columns;
        button->setGeometry(col * LadderToolButtonWidth, row * LadderToolButtonHeight, LadderToolButtonWidth,
                            LadderToolButtonHeight);
        const int index = static_cast<int>(i) + 1;
        connect(button, &QToolButton::clicked, this, [this, index] {
            if (onButtonClick) {
                onButtonClick(index);
            }
        });
        m_buttons.push_back(button);
    }
    const int rows = (static_cast<int>(buttons.size()) + columns - 1) / columns;
    setFixedSize(std::min(columns, static_cast<int>(buttons.size())) * LadderToolButtonWidth,
                 rows * LadderToolButtonHeight);
}

void LadderToolBar::showPressed(const LadderTools& tools)
{
    for (int i = 1; i <= buttonCount(); ++i) {
        button(i)->setChecked(tools.pressed(m_bar, i));
    }
    update();
}

bool LadderToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && onMouseMove) {
        onMouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

void LadderToolBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (onMouseMove) {
        onMouseMove();
    }
}

} // namespace km391
