#pragma once
// FocusHelp: the status-line help of a window's controls. A watched control runs its "got focus"
// action when it gets the focus by any means (mouse, Tab, code) and clears the status line, or runs
// its own "lost focus" action, when it loses it. A box or popup that takes the focus for a while is
// no leaving of the control.
//
//     auto* help = new FocusHelp(this);
//     help->watch(cmdDone, 5000);                                  // ShowStatusHelp(5000) / (0)
//     help->watch(cboIn[3], [this] { ShowStatusHelp(504, std::to_string(input())); });
#include <QObject>

#include <functional>
#include <map>

class QWidget;

namespace km391 {

class FocusHelp : public QObject {
    Q_OBJECT
public:
    explicit FocusHelp(QObject* parent);

    void watch(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus = {});
    // Shows help id helpId (no text) while control has the focus.
    void watch(QWidget* control, int helpId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Actions {
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
    };
    std::map<QObject*, Actions> m_actions;
};

} // namespace km391
