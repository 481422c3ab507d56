#pragma once
// Every entry of the folder a file dialog of Qt's own shows, as its filter lets it through. Qt's model of the folder
// passes over a name that is not UTF-8 (Qt 6.4), or ends its listing there (Qt 6.8: every entry after it in the
// folder's order is missing, the user's saved work looks lost). Whenever another folder is shown, once the model has
// read it (again after each change there), and after each choice of filter, the entries it left out are handed to
// it one by one, which it takes as it takes a path typed; and a note under the list (FileDialogNote) names at once what
// it cannot show: the names that are not UTF-8, with how to rename them in a terminal in that folder.
class QFileDialog;

namespace km391 {

// Sets that up on dialog, once Qt's own widgets stand in it (DontUseNativeDialog); the dialog owns what it adds.
void ListEveryEntry(QFileDialog& dialog);

} // namespace km391
