// The KM391 configuration program: the main window runs the whole start-up; the serial link is
// plugged into its hooks here.
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Timing.h"
#include "shell/CommLink.h"
#include "shell/CommLinkMsgBox.h"
#include "shell/Logo.h"
#include "shell/frmMDI.h"
#include "shell/frmSetupOptions.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <optional>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KM391"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(km391::KM391LogoImage(QSize(64, 64)))));

    // Port numbers reach a device only through the port table (1-4 ttyS, 5-8 ttyUSB, overridable).
    km391::SetSerialPortPathLookup([](int portNumber) -> std::optional<std::string> {
        const std::string device = km391::PortDevicePath(portNumber);
        return device.empty() ? std::nullopt : std::optional<std::string>(device);
    });
    km391::QtSerialPort comMSComm;
    km391::QtCommMessageBox commBoxes;
    km391::CommLink link(comMSComm, commBoxes);
    link.setReplyInterval(km391::Intervals().replyTimeoutMs);

    km391::frmMDI window;
    auto& hooks = window.hooks();
    hooks.SetCommPort = [&comMSComm](int portNumber, const std::string& settings) {
        comMSComm.setCommPort(std::to_string(portNumber));
        comMSComm.setSettings(settings);
    };
    hooks.TestCommPort = [&link] { return link.TestCommPort(); };
    hooks.ResetComm = [&link] { link.ResetComm(); };
    hooks.ShowSetupOptions = [&window] { km391::ShowSetupOptionsDialog(window, nullptr); };

    if (!window.Startup(QApplication::arguments()))
        return 0;
    window.ShowAfterStartup();
    return app.exec();
}
