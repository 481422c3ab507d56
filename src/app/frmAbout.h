#pragma once
// The About dialog (Help > About) and the version text it shares with the splash window.
#include "base/Version.h"
#include "widgets/Twips.h"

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
