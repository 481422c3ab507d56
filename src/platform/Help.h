#pragma once
// The program's help: opened in the desktop's viewer where a help file is installed, otherwise the
// user is told so in a box.
#include <QString>

#include <memory>

namespace km391 {

inline constexpr const char* HelpFileName = "KM391.html";

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens a local file in the desktop's viewer; false when nothing could show it.
    virtual bool openFile(const QString& path) = 0;
};

class DesktopHelpViewer : public HelpViewer {
public:
    bool openFile(const QString& path) override;
};

void SetHelpViewer(std::shared_ptr<HelpViewer> viewer);  // nullptr restores the desktop's viewer

// Full path of the installed help file, empty when there is none.
QString HelpFilePath();
// Shows the help file's contents, or a box that says it is not installed.
void ShowHelpContents();
// Explains how to use the help (there is no separate help engine on this system).
void ShowHelpOnHelp();

} // namespace km391
