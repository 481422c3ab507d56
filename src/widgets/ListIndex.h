#pragma once
class QComboBox;

namespace km391 {

// Shows a stored list index; a value the list does not have selects nothing.
void ShowListIndex(QComboBox* list, int index);

} // namespace km391
