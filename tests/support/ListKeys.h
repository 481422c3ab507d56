#pragma once
// A drop-down list's entry chosen with the keyboard, as a user does on a closed list. It reports to GoogleTest,
// so it is the tests' own (km391_test_checks), not shared with the benchmarks.
class QComboBox;

namespace km391::test {

// Chooses the entry `entry` (or the entry at `index`) of a closed drop-down list with the keyboard: Tab through
// the list's window until the list has the focus, then Home where it shows no entry, then Down or Up until the
// entry shows. Each walk is bounded: at most one Tab for each widget of the window, and a key that no longer moves
// the list ends the walk. Adds a failure naming the list (its objectName), the entry wanted and where the walk
// stopped, and returns false, when the list has no such entry, Tab never reaches it or the keys cannot reach the
// entry (a greyed entry).
bool ChooseByKeys(QComboBox* list, const char* entry);
bool ChooseByKeys(QComboBox* list, int index);

} // namespace km391::test
