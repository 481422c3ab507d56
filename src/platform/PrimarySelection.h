#pragma once
// The text the user last selected anywhere on the desktop (X's primary selection), which a middle click pastes.
// The program reads it here alone, so that tests can put a selection of their own in its place. What the user
// selects in a box the line edit hands to the desktop itself; the program never writes this selection.
#include <QString>

#include <memory>

namespace km391 {

class PrimarySelection {
public:
    virtual ~PrimarySelection() = default;
    // The text selected; empty where the window system keeps no such selection.
    virtual QString text() const = 0;
};

// The window system's selection, through the application's clipboard.
class DesktopPrimarySelection : public PrimarySelection {
public:
    QString text() const override;
};

void SetPrimarySelection(std::shared_ptr<PrimarySelection> selection);  // nullptr restores the desktop's
QString PrimarySelectionText();

} // namespace km391
