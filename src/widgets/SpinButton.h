#pragma once
// SpinButton: two small arrow buttons stacked, an up arrow over a down arrow, without a value of its
// own. A press of an arrow emits SpinUp or SpinDown; the owner decides what a step means.
#include <QWidget>

class QToolButton;

namespace km391 {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void SpinUp();
    void SpinDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};

} // namespace km391
