#pragma once
// The About dialog (Help > About) and the version text it shares with the splash window.
#include "base/Version.h"

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace km391 {

// "Version: " + major + "." + minor + revision + comments, the numbers without leading zeros
// ("Version: 2.30").
std::string VersionCaption(int major = VersionMajor, int minor = VersionMinor, int revision = VersionRevision,
                           const std::string& comments = {});
// Title of the About dialog and the splash window.
inline constexpr const char* AboutTitleText = "Configuration Program for the KM391";
// The licence and warranty text the main window puts into the About dialog.
std::string LegalNotice();

// Geometry in twips becomes pixels at 15 twips per pixel.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblAppTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPlainTextEdit* txtAboutMessage = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace km391
