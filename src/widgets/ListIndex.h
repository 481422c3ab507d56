#pragma once
// Drop-down lists: made with their entries, showing a stored index.
#include <QStringList>

#include <initializer_list>
#include <vector>

class QComboBox;
class QString;
class QWidget;

namespace km391 {

// A drop-down list (no typing) named name, with its entries; every drop-down list of the program is
// made here. Entries worked out at run time (numbers, ranges) come as a list of texts; a list filled
// later (printers, symbols) is made with none.
QComboBox* MakeDropDownList(QWidget* parent, const QString& name, const QStringList& entries = {});
// The same with the entries written in the program: {"Even", "Odd", "None"}.
QComboBox* MakeDropDownList(QWidget* parent, const QString& name, std::initializer_list<const char*> entries);
QComboBox* MakeDropDownList(QWidget* parent, const QString& name, const std::vector<const char*>& entries);

// Shows a stored list index; a value the list does not have selects nothing.
void ShowListIndex(QComboBox* list, int index);

} // namespace km391
