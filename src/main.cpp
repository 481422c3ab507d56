// The KM391 configuration program: the main window runs the whole start-up; the serial link and the
// file commands are plugged into its hooks here.
#include "platform/ApplicationLook.h"
#include "editor/frm3318m200.h"
#include "monitor/frmDataDebug.h"
#include "printing/frmPrintSetup.h"
#include "serial/CommDialogs.h"
#include "app/FileCommands.h"
#include "app/Logo.h"
#include "app/frmMDI.h"
#include "app/frmSetupOptions.h"
#include "serial/modComm.h"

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
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(km391::KM391LogoImage(QSize(64, 64)))));

    km391::frmMDI window;
    // The serial port and link live with the window, run on its reply timer and answer its hooks.
    km391::InstallCommLink(window);
    km391::InstallFileCommands(window);
    km391::InstallCommDialogs(window);
    window.hooks().ShowSetupOptions = [&window] { km391::ShowSetupOptions(window); };
    window.hooks().ShowPrintSetup = [&window] { km391::ShowPrintSetup(&window); };
    window.hooks().ShowDataDebug = [&window] { km391::ShowDataDebug(window); };
    if (!window.Startup(QApplication::arguments()))
        return 0;
    window.ShowAfterStartup();
    return app.exec();
}
