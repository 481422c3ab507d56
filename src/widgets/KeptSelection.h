#pragma once
// A box's caret and selection, kept while something changes the box or takes its focus for a while, and put back
// after it: a one-line box's (QLineEdit) or a text box's text cursor (QPlainTextEdit). The one place the program
// keeps them.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace km391 {

// A box's caret and selection (the selection's anchor and the caret at its other end), taken to be put back after
// something that moves the focus away and back, shows a box, or hands the box an event that would move the caret;
// nothing is put back when the text has changed in between.
struct KeptSelection {
    QString text;
    int anchor = 0;
    int cursor = 0;

    static KeptSelection of(const QLineEdit* box);
    static KeptSelection of(const QPlainTextEdit* box);
    void restore(QLineEdit* box) const;
    void restore(QPlainTextEdit* box) const;
};

// Sets box's maximum length, keeping its caret, its selection and whether the user has changed it: a line edit
// resets all three as its length changes, also when its text stays as it was.
void SetMaxLengthKeepingSelection(QLineEdit* box, int length);

} // namespace km391
