#pragma once
// What the windows opened from the document window need of it: the window to place them over, the main
// window as their parent, the slot their answers come back in and its way of showing a dialog. The
// document window (frm3318m200) is one; the monitor's windows and the document window's own pages see
// no more of it than this.
#include <string>

class QDialog;
class QString;
class QWidget;

namespace km391 {

class DocumentWindowHost {
public:
    virtual ~DocumentWindowHost() = default;
    // The document window itself: dialogs are centred over it.
    virtual QWidget& hostWidget() = 0;
    // The main window, the parent of the dialogs placed over the document window (nullptr: none).
    virtual QWidget* dialogParent() const = 0;
    // The slot through which modal dialogs and the code that opens them pass a value (the window's Tag).
    virtual QString& dialogTag() = 0;
    // Places a dialog relative to the window ("CenterCenter" or "CenterBottom") and shows it modally.
    virtual int ShowDialogAt(QDialog* Dialog, const std::string& Position) = 0;
};

} // namespace km391
