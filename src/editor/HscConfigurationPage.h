#pragma once
// The "HSC Configuration" tab: the buttons that open the HSC dialogs. Each button creates its
// dialog anew for the window's document, places it over the window (ShowDialogAt) and shows it
// modally; the dialog stores every change itself.
#include "editor/DocumentPage.h"

#include <array>
#include <functional>
#include <memory>

class QDialog;
class QPushButton;

namespace km391 {

class HscConfigurationPage : public DocumentPage {
    Q_OBJECT
public:
    static constexpr int Buttons = 7;

    // What the page calls in the other pages of the document window (the window sets them; empty: nothing).
    struct Seams {
        // The General tab shows the Reset and Run key actions that the I/O overview also edits: its
        // ShowKeyAction.
        std::function<void(int key, int position, char letter)> keyActionShown;
    };

    HscConfigurationPage(c3318m200& document, TabHost host = {}, QWidget* parent = nullptr);

    Seams& seams() { return m_seams; }

    // cmdHSC(0-6): "Main Counter", "Main Presets", "Totalizer and Batch", "Rate", "Output Mode",
    // "Inputs", "I/O Overview".
    std::array<QPushButton*, Buttons> cmdHSC{};

    // Opens the dialog of button Index; a button whose dialog is not there yet opens nothing.
    void cmdHSC_Click(int Index);
    // The dialog of button Index for the window's document (nullptr: none yet), not shown.
    std::unique_ptr<QDialog> CreateDialog(int Index);

private:
    Seams m_seams;
};

} // namespace km391
