#pragma once
// Every application-wide event filter of the program, installed in one place and seen in one written order.
//
// Qt hands every event of the program (a key, a press, the wheel, a focus change, a window shown) to the
// application's filters before its receiver sees it. The program's rules for keys, presses and the focus are
// such filters, and what one of them does can depend on what another has done before it: the order written in
// ApplicationFilters.cpp is the order in which they see an event, first to last, each with what its place is
// for, and a filter that takes an event (returns true) ends the event there. InstallApplicationFilters runs
// them as one filter, so the order holds whatever else installs filters later; the program calls it as it
// starts, and so does every test program, so a window tested on its own meets the same rules in the same order
// as in the running program. No other file of the program installs a filter on the application
// (scripts/check-app-filters.sh).
//
// Key rules judge a key at the control it is for (platform/TypedKeys.h: ControlTheKeyIsFor), not at the
// top-level window the window system hands it to first.
#include <functional>
#include <vector>

class QEvent;
class QObject;

namespace km391 {

// Installs the program's filters in the written order. Later calls do nothing.
void InstallApplicationFilters();

// The filters' names, in the order they see an event.
std::vector<const char*> ApplicationFilterOrder();

// For the tests: each filter's name, the receiver and the event, as each filter is about to see an event
// (nothing to stop watching).
using FilterWatch = std::function<void(const char* filter, const QObject* receiver, const QEvent* event)>;
void WatchApplicationFilters(FilterWatch watch);

} // namespace km391
