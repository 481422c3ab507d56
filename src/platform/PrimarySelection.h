#pragma once
// The text the user last selected anywhere on the desktop (X's primary selection), which a middle click pastes.
// The program reads it, and hands it what the user selects by keys, here alone, so that tests can put a selection
// of their own in its place.
#include <QString>

#include <memory>

namespace km391 {

class PrimarySelection {
public:
    virtual ~PrimarySelection() = default;
    // The text selected; empty where the window system keeps no such selection.
    virtual QString text() const = 0;
    // The user has selected text in the program: it becomes the desktop's selection.
    virtual void select(const QString& text) = 0;
};

// The window system's selection, through the application's clipboard.
class DesktopPrimarySelection : public PrimarySelection {
public:
    QString text() const override;
    void select(const QString& text) override;
};

void SetPrimarySelection(std::shared_ptr<PrimarySelection> selection);  // nullptr restores the desktop's
QString PrimarySelectionText();
void SelectForTheDesktop(const QString& text);

} // namespace km391
