#pragma once
// A one-line box's caret and selection, kept while something changes the box or takes its focus for a while, and
// put back after it.
#include <QString>

class QLineEdit;

namespace km391 {

// A one-line box's caret and selection, taken to be put back after something that moves the focus away and
// back; nothing is put back when the text has changed in between.
struct KeptSelection {
    QString text;
    int anchor = 0;
    int cursor = 0;

    static KeptSelection of(const QLineEdit* box);
    void restore(QLineEdit* box) const;
};

// Sets box's maximum length, keeping its caret, its selection and whether the user has changed it: a line edit
// resets all three as its length changes, also when its text stays as it was.
void SetMaxLengthKeepingSelection(QLineEdit* box, int length);

} // namespace km391
