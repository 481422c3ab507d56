// The KM391 configuration program: the main window runs the whole start-up; the serial link is
// plugged into it here.
#include "platform/ApplicationLook.h"
#include "editor/frm3318m200.h"
#include "app/Logo.h"
#include "app/frmMDI.h"
#include "serial/modComm.h"
#include "widgets/ApplicationFilters.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KM391"));
    if (const QString problem = km391::InstallApplicationLook(); !problem.isEmpty())
        std::fprintf(stderr, "ostrane: %s\n", problem.toLocal8Bit().constData());
    km391::InstallApplicationFilters();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(km391::KM391LogoImage(QSize(64, 64)))));

    km391::frmMDI window;
    // The serial port and link live with the window and run on its reply timer.
    km391::InstallCommLink(window);
    if (!window.Startup(QApplication::arguments()))
        return 0;
    window.ShowAfterStartup();
    return app.exec();
}
