#include "widgets/ApplicationFilters.h"

#include "platform/ApplicationLook.h"
#include "platform/FocusMoves.h"
#include "widgets/DialogFocus.h"
#include "widgets/DragBehindABox.h"
#include "widgets/DragButtons.h"
#include "widgets/DragRelease.h"
#include "widgets/EntryField.h"
#include "widgets/FocusHelp.h"
#include "widgets/KeyboardMenu.h"
#include "widgets/TabOrder.h"

#include <QApplication>
#include <QPointer>

#include <array>

namespace km391 {
namespace {

struct Filter {
    const char* name;
    QObject* (*make)();
};

// The order in which the filters see an event, first to last. Each comment says what the filter does and what
// its place is for, and why it may or may not stand on the other side of the filter before it: as the filters
// are written, no two neighbours read or take the same event in a way that the order between them changes
// (swapped in pairs, every gesture of the program's tests and of the filters' own comes out the same). One place
// holds across a neighbour: Enter on the focused button after the check, which its test fails without. A filter
// changed so that it takes an event its neighbour reads, or reads what its neighbour changes, comes with a test
// of the gesture that needs its place.
constexpr std::array<Filter, 9> Written = {{
    // Notes a Tab or Shift+Tab key as it comes, so that the focus it moves counts as the user's
    // (FocusGivenByTheUser). Takes nothing. First, before any filter that may take a Tab key: none that follows
    // takes one that would move the focus (a Tab the check refuses moves none, a Tab at the menu bar's keyboard
    // mode has ended that mode at its ShortcutOverride and reaches the field itself).
    {"tab keys", TabKeysFilter},
    // A key the window system hands to a window while the program knows no active window activates that window
    // first, so that every rule below and the shortcuts read the focus as it is; a modal dialog gives the focus
    // back as it closes. Takes nothing. Beside the Tab keys either way: the window is activated at the key's
    // ShortcutOverride, which that filter does not read, and a focus a window gets by being activated is never
    // the user's by Tab.
    {"dialog focus", DialogFocusFilter},
    // Alt's keyboard mode ends before anything else sees a press, a turn of the wheel or a key that is not its
    // own, and the gesture then goes on as without Alt; an Alt chord that nothing took does nothing at its
    // control; Esc out of a menu gives the focus back to the control. After the window's activation either
    // way: the activation comes at the key's ShortcutOverride, and no filter takes that; an Alt chord is judged
    // at the control the key is for, whatever window Qt counts as active.
    {"keyboard menu", KeyboardMenuFilter},
    // The field being edited is checked before another control acts on a press, a key, the wheel, a shortcut,
    // a context menu or a drop; the page keys turn the document's pages after that check (and do nothing
    // where there are no pages). Beside the keyboard mode either way: a key ends the mode at its
    // ShortcutOverride (which the check does not read), so the key itself reaches the field; a press or the
    // wheel that ends the mode leaves the focus in the field, and so does a check that refuses the gesture
    // while the mode holds (the refusal takes the focus back, which ends the mode), and one that accepts it
    // stores the same value on either side; an Alt chord dropped at another control leaves a check that is due
    // to run just after it, as it would have run at the chord.
    {"entry check", EntryField::CheckFilter},
    // Puts the focus chain in order as Tab reaches its control. Takes nothing. Beside the check either way: a
    // Tab the check takes moves no focus, and the next Tab puts the chain in order before it moves.
    {"tab order", TabOrderFilter},
    // Enter presses the push button that has the focus. After the check: Enter that reaches a button while a
    // field's check is still due (typed straight after Tab) is checked first, and a refused value keeps it from
    // the button (DesktopKeys.EnterStraightAfterTabPressesNoButtonPastARefusedValue fails with this filter before
    // the check). Beside the Tab order either way: they read different keys.
    {"enter on button", EnterOnFocusedButtonFilter},
    // The record of the focus away at the menu bar or a popup, and the actions of a control the menu bar
    // leaves. Takes nothing, and reads focus changes only: the check reads the record as it stood before a
    // focus change. Beside the Enter filter either way: no event reaches both (the focus changes a button's
    // click makes are events of their own, which pass every filter in order).
    {"focus record", FocusRecordFilter},
    // A box that shows while a drag runs cancels the drag, and a window a box blocks refuses a drag over it or let go
    // there. Takes only that drag and drop, at the window, so that no control takes it and no check runs for it.
    // Before the drag's release: a drop it refuses is no drop onto the control a drag started from. Beside the focus
    // record either way: no event reaches both.
    {"drag behind a box", DragBehindABoxFilter},
    // A drag's end reaches the control it started from: once Qt's drag image has gone, the release Qt hands back to
    // the window after its drag (or, after Esc, the control's first tick) becomes the control's release, the text
    // box's caret and selection kept. Takes only that release at the window, which Qt would give no control, and that
    // tick. Last, after every filter that may take a press: a press taken before it is no press of a control's, and
    // no drag starts from it. The release it hands on is an event of its own, which passes every filter in order.
    // Beside the drag behind a box either way: the box's filter reads only a window's showing, which the release
    // leaves alone for the program's own windows, and drops at a window, which never are the control pressed. (The
    // other buttons pressed during a drag never reach these filters: the drag's own button filter takes them before
    // Qt's drag and these see them, InstallApplicationFilters below.)
    {"drag release", DragReleaseFilter},
}};

FilterWatch& watcher()
{
    static FilterWatch watch;
    return watch;
}

class FiltersInOrder : public QObject {
public:
    explicit FiltersInOrder(QObject* parent) : QObject(parent)
    {
        for (std::size_t i = 0; i < Written.size(); ++i)
            m_filters[i] = Written[i].make();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        for (std::size_t i = 0; i < Written.size(); ++i) {
            QObject* filter = m_filters[i];
            if (filter == nullptr)
                continue;
            if (const FilterWatch& watch = watcher())
                watch(Written[i].name, receiver, event);
            if (filter->eventFilter(receiver, event))
                return true;
        }
        return false;
    }

private:
    std::array<QPointer<QObject>, Written.size()> m_filters;
};

} // namespace

void InstallApplicationFilters()
{
    static QPointer<FiltersInOrder> road;
    if (road || qApp == nullptr)
        return;
    road = new FiltersInOrder(qApp);
    qApp->installEventFilter(road);
    // The drag's own button filter (widgets/DragButtons.h) stands before Qt's drag, which puts its own filter before
    // every other as each drag starts and ends the drag at the release of any button: put back first once each drag
    // has started.
    KeepDragsToTheirButton([](QObject* filter) {
        qApp->removeEventFilter(filter);
        qApp->installEventFilter(filter);
    });
}

std::vector<const char*> ApplicationFilterOrder()
{
    std::vector<const char*> names;
    for (const Filter& filter : Written)
        names.push_back(filter.name);
    return names;
}

void WatchApplicationFilters(FilterWatch watch)
{
    watcher() = std::move(watch);
}

} // namespace km391
