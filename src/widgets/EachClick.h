#pragma once
// The second click of a double click is a click.
//
// The window system hands the second press of a double click to the widget under the mouse as a double-click
// event (QEvent::MouseButtonDblClick) in place of the press; its release comes as any release. A control that
// acts on a press or a release of the button takes that event as the press it stands for, so a double click
// does what two clicks do: the names grid gives its name box the focus at each release, the screen line
// editor toggles twice, the ladder picture places or removes twice.
//
// Every control of the program with press or release handlers of its own derives from EachClickActs<its Qt
// class>, so that they all keep this one rule:
//
//     class LadderPicture : public EachClickActs<QWidget> { ... };
//
// Qt's own controls (buttons, options, spin buttons, lists) keep it already. A scroll area would not: it passes
// the event on to what holds it, unused, which is why a grid (FlexGrid) needs this most.
//
// A control that gives the double click a meaning of its own takes the event itself and does not derive from
// this: a text field (the word; in a number, time or date field the whole value), the file dialogs' lists,
// the "Bit On/Off Messages" frame. A double click that follows a refused entry never reaches any control: the
// entry check swallows it with the rest of the refused click (widgets/CheckBeforeActing).
#include <QMouseEvent>

namespace km391 {

template <typename QtControl>
class EachClickActs : public QtControl {
public:
    using QtControl::QtControl;

protected:
    // The press of the second click: it goes where a press goes, accepted or passed on as the press would be.
    void mouseDoubleClickEvent(QMouseEvent* event) override { this->mousePressEvent(event); }
};

} // namespace km391
