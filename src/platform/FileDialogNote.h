#pragma once
// The note under a file dialog's list (FileDialogListing fills it): a text to read, which the user selects and copies
// (a drag, a click and Ctrl+A or Shift with the arrows; Ctrl+C, or Copy in its menu). What the user types in it (a
// name, Backspace, Delete, a paste) goes on to the dialog's name box, whose caret and selection are as the user left
// them, never to the dialog's own keys.
#include <QLabel>
#include <QString>

class QEvent;
class QFileDialog;
class QLineEdit;
class QObject;
class QPoint;

namespace km391 {

class FileDialogNote : public QLabel {
    Q_OBJECT
public:
    // A note of dialog (its child, "unlistedNote"), hidden until it has something to say; Qt's own widgets stand in
    // the dialog already (DontUseNativeDialog).
    explicit FileDialogNote(QFileDialog& dialog);

    // Shows text, or hides the note when it is empty.
    void say(const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the user left the name box: its text, caret and selection.
    struct NameBoxState {
        QString text;
        int caret = 0;
        int selectionStart = -1;
        int selectionLength = 0;

        static NameBoxState Of(const QLineEdit& box);
    };

    void giveTheTypingBack();
    void showMenu(const QPoint& at);

    QLineEdit* m_name;
    NameBoxState m_nameLeft;
};

} // namespace km391
