// The KM391 configuration program: the main window runs the whole start-up.
#include "shell/Logo.h"
#include "shell/frmMDI.h"
#include "shell/frmSetupOptions.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KM391"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(km391::KM391LogoImage(QSize(64, 64)))));

    km391::frmMDI window;
    window.hooks().ShowSetupOptions = [&window] { km391::ShowSetupOptionsDialog(window, nullptr); };
    if (!window.Startup(QApplication::arguments()))
        return 0;
    window.ShowAfterStartup();
    return app.exec();
}
