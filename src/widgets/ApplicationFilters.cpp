#include "widgets/ApplicationFilters.h"

#include "platform/ApplicationLook.h"
#include "platform/FocusMoves.h"
#include "widgets/DialogFocus.h"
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

// The order in which the filters see an event, first to last.
constexpr std::array<Filter, 7> Written = {{
    // Notes a Tab or Shift+Tab key as it comes, before any filter may take it, so that the focus it moves
    // counts as the user's (FocusGivenByTheUser). Takes nothing.
    {"tab keys", TabKeysFilter},
    // A key the window system hands to a window while the program knows no active window activates that window
    // first, so that every rule below and the shortcuts read the focus as it is; a modal dialog gives the focus
    // back as it closes.
    {"dialog focus", DialogFocusFilter},
    // Alt's keyboard mode ends before anything else sees a press, a turn of the wheel or a key that is not its
    // own, and the gesture then goes on as without Alt; an Alt chord that nothing took does nothing at its
    // control; Esc out of a menu gives the focus back to the control.
    {"keyboard menu", KeyboardMenuFilter},
    // The field being edited is checked before another control acts on a press, a key, the wheel, a shortcut,
    // a context menu or a drop; the page keys turn the document's pages after that check (and do nothing
    // where there are no pages). After the keyboard mode, which hands the key to the field first.
    {"entry check", EntryField::CheckFilter},
    // Puts the focus chain in order as Tab reaches its control: after the check, which may keep the key from
    // the control.
    {"tab order", TabOrderFilter},
    // Enter presses the push button that has the focus: after the check, so a refused entry keeps it.
    {"enter on button", EnterOnFocusedButtonFilter},
    // The record of the focus away at the menu bar or a popup, and the actions of a control the menu bar
    // leaves. Last: the check above still reads the record as it stood before the focus change.
    {"focus record", FocusRecordFilter},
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
