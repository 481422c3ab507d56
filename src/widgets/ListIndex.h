#pragma once
// Drop-down lists: made with their entries, showing a stored index.
#include <vector>

class QComboBox;
class QString;
class QWidget;

namespace km391 {

// A drop-down list (no typing) named name, with its entries.
QComboBox* MakeDropDownList(QWidget* parent, const QString& name, const std::vector<const char*>& entries);

// Shows a stored list index; a value the list does not have selects nothing.
void ShowListIndex(QComboBox* list, int index);

} // namespace km391
