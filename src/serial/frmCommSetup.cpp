/*
 * Moves the serial settings between the program's Pc variables, five groups of option buttons, the
 * settings store and the link's port. The constructor builds the controls and then calls
 * Form_Load, which probes the ports and selects the options that match the Pc variables. Save runs
 * the other way: it reads the options back into the Pc variables and from there fills the store
 * and the port. Options and values are tied by index alone, so each value table must keep the
 * order of its buttons. Save, Cancel and Esc all end in unload.
 */
#include "serial/frmCommSetup.h"

#include "base/Zintar.h"
#include "platform/Ansi.h"
#include "platform/PortTable.h"
#include "platform/Settings.h"
#include "serial/CommLink.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FocusHelp.h"
#include "widgets/Globals.h"
#include "widgets/StatusHelp.h"
#include "base/Version.h"
#include "widgets/TabOrder.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace km391 {
namespace {
constexpr int SetupTopTwips = 1330;
constexpr const char* Section = "CommSetup";

// Baud rate, data length and stop bits use one table both for captions and for stored values.
// Parity has two, matched by index: "Even" at index 2 stands for the stored "E".
const std::array<const char*, 5> Bauds = {"19200", "9600", "4800", "2400", "1200"};
const std::array<const char*, 3> Parities = {"N", "O", "E"};
const std::array<const char*, 3> ParityCaptions = {"None", "Odd", "Even"};
const std::array<const char*, 2> DataLengths = {"8", "7"};
const std::array<const char*, 1> StopBits = {"1"};

// Builds one framed column of radio buttons and writes them into options. Both arrays share N, so
// a table whose length differs from its button array does not compile. The frame is the buttons'
// parent, which keeps them exclusive within their own group only.
template <std::size_t N>
QGroupBox* OptionGroup(QWidget* parent, const QString& title, std::array<QRadioButton*, N>& options,
                       const std::array<const char*, N>& captions, const char* name, int helpId, bool enabled)
{
    auto* frame = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(frame);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        options[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
        options[i]->setEnabled(enabled);
        layout->addWidget(options[i]);
        WatchFocusHelp(options[i], helpId);
    }
    layout->addStretch(1);
    return frame;
}

// Selects the option whose value is value; a value of no option selects nothing (the group keeps
// what it had).
template <std::size_t N>
void SelectValue(std::array<QRadioButton*, N>& options, const std::array<const char*, N>& values, const std::string& value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (value == values[i])
            options[i]->setChecked(true);
}

// The value of the selected option, or the old value when none is selected.
template <std::size_t N>
std::string SelectedValue(const std::array<QRadioButton*, N>& options, const std::array<const char*, N>& values,
                          const std::string& old)
{
    const int index = SelectedOptionIndex(options);
    return index != NoOptionSelected ? values[static_cast<std::size_t>(index)] : old;
}
} // namespace

frmCommSetup::frmCommSetup(CommLink& link, QWidget* parent) : QDialog(parent), m_link(link)
{
    SetSerialDialogFrame(*this, "frmCommSetup", "RS-232 Comm Setup");

    static const std::array<const char*, 8> portCaptions = {"Comm 1", "Comm 2", "Comm 3", "Comm 4",
                                                            "Comm 5", "Comm 6", "Comm 7", "Comm 8"};
    fraPort = OptionGroup(this, QStringLiteral("Comm Port"), optCommPort, portCaptions, "optCommPort", 3500, true);
    fraBaud = OptionGroup(this, QStringLiteral("Baud Rate *"), optCommBaud, Bauds, "optCommBaud", 3501, false);
    fraParity = OptionGroup(this, QStringLiteral("Parity *"), optCommParity, ParityCaptions, "optCommParity", 3502,
                            false);
    fraDataLen = OptionGroup(this, QStringLiteral("Data Length"), optCommDataLen, DataLengths, "optCommDataLen",
                             3503, false);
    fraStopBits = OptionGroup(this, QStringLiteral("Stop Bits"), optCommStopBits, StopBits, "optCommStopBits", 0,
                              false);
    // These selections stand when Form_Load meets a saved value that no option carries. Baud gets
    // none, so an unknown baud rate leaves its whole group unselected.
    optCommPort[0]->setChecked(true);
    optCommParity[2]->setChecked(true);
    optCommDataLen[1]->setChecked(true);
    optCommStopBits[0]->setChecked(true);

    lblBaudParity = new QLabel(
        QStringLiteral("* Baud Rate and Parity for programming and printing are set on the General    tab of the "
                       "unit's program.  Current values are shown for reference only."),
        this);
    lblBaudParity->setObjectName(QStringLiteral("lblBaudParity"));
    lblBaudParity->setWordWrap(true);
    cmdCommSave = new QPushButton(QStringLiteral("Save"), this);
    cmdCommSave->setObjectName(QStringLiteral("cmdCommSave"));
    cmdCommSave->setDefault(true);
    cmdCommCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCommCancel->setObjectName(QStringLiteral("cmdCommCancel"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(fraPort);
    groups->addWidget(fraBaud);
    groups->addWidget(fraParity);
    auto* small = new QVBoxLayout;
    small->addWidget(fraDataLen);
    small->addWidget(fraStopBits);
    groups->addLayout(small);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdCommSave);
    buttons->addWidget(cmdCommCancel);
    buttons->addStretch(1);
    groups->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(lblBaudParity);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblBaudParity->setFixedWidth(Twips(6600));

    connect(cmdCommSave, &QPushButton::clicked, this, &frmCommSetup::cmdCommSave_Click);
    connect(cmdCommCancel, &QPushButton::clicked, this, &frmCommSetup::cmdCommCancel_Click);
    WatchFocusHelp(cmdCommSave, 3504);
    WatchFocusHelp(cmdCommCancel, 5004);
    FocusOnRightPress(cmdCommSave);

    // Comes last because it disables and checks the buttons made above.
    Form_Load();
}

// Runs once per dialog, from the constructor. The probe moves the link's own port through the
// numbers, so the kept number has to be put back afterwards.
void frmCommSetup::Form_Load()
{
    // Device paths edited in the settings file while the program runs count from here on.
    RereadPortDevices();
    const std::string savedPort = PcPort;
    // The dialog opens only while no exchange runs; a port left open is closed before the probe.
    m_link.ResetComm();
    SerialPort& port = m_link.port();
    // Button indexes are one below port numbers: a failed open of port 3 disables optCommPort[2].
    // The range of n must therefore stay within the eight buttons.
    for (int n = FirstPortNumber; n <= LastPortNumber; ++n) {
        port.setCommPort(std::to_string(n));
        const PortOpenResult opened = port.open();
        // Every failure the port layer reports (missing or invalid, in use, device cannot be set up)
        // makes the port unusable here.
        if (!opened.ok)
            optCommPort[static_cast<std::size_t>(n - 1)]->setEnabled(false);
        port.close();
    }
    PcPort = savedPort;
    // Without this the link would stay on the last port probed, even after Cancel.
    port.setCommPort(PcPort);
    // A result of 0 means the text names no port. "3" checks optCommPort[2], even when the probe
    // has just disabled it.
    if (const int number = PortNumberFromText(PcPort); number != 0) {
        optCommPort[static_cast<std::size_t>(number - 1)]->setChecked(true);
    } else {
        // A kept number that names none of these ports ("9"): no port is chosen until the user picks one.
        for (QRadioButton* option : optCommPort) {
            // Qt does not let the checked button of an exclusive group be unchecked, and the
            // constructor has checked port 1, so exclusivity is lifted while the button is
            // cleared.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    }
    SelectValue(optCommBaud, Bauds, PcBaud);
    SelectValue(optCommParity, Parities, PcParity);
    SelectValue(optCommDataLen, DataLengths, PcDataLen);
    SelectValue(optCommStopBits, StopBits, PcStopBits);
}

// With no port selected, PcPort keeps its earlier text, and that text is saved again. The Pc
// variables are set first, as the store and the port are filled from them.
void frmCommSetup::cmdCommSave_Click()
{
    if (const int port = SelectedOptionIndex(optCommPort); port != NoOptionSelected)
        PcPort = std::to_string(port + 1);
    if (SelectedOptionIndex(optCommBaud) != NoOptionSelected) {
        PcBaud = SelectedValue(optCommBaud, Bauds, PcBaud);
        PcStopBits = "1";
    }
    // A saved parity of no option, say "X", left "E" checked from the constructor, so saving
    // writes "E"; an unknown baud rate is kept as it was.
    PcParity = SelectedValue(optCommParity, Parities, PcParity);
    PcDataLen = SelectedValue(optCommDataLen, DataLengths, PcDataLen);
    PcStopBits = SelectedValue(optCommStopBits, StopBits, PcStopBits);
    SaveSetting(SettingsApp, Section, "Port", PcPort);
    SaveSetting(SettingsApp, Section, "Baud", PcBaud);
    SaveSetting(SettingsApp, Section, "Parity", PcParity);
    SaveSetting(SettingsApp, Section, "DataLen", PcDataLen);
    SaveSetting(SettingsApp, Section, "StopBits", PcStopBits);
    m_link.port().setCommPort(PcPort);
    m_link.port().setSettings(PcSettingsText());
    unload();
}

void frmCommSetup::cmdCommCancel_Click()
{
    unload();
}

// QDialog calls this for Esc and for the window's close box, so both leave the way Cancel does.
void frmCommSetup::reject()
{
    cmdCommCancel_Click();
}

// A spontaneous show comes from the window system, such as restoring a minimised window; the focus
// is then left where it was.
void frmCommSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The port group is the first stop: its chosen port (or, with none that can take the focus, its first usable
    // one), the focus shown there.
    if (!event->spontaneous())
        FocusFirstTabStop(this);
}

// Save and Cancel both finish with Accepted, so the result does not tell them apart. Calling
// reject() here instead of done() would come back through cmdCommCancel_Click without end.
void frmCommSetup::unload()
{
    ShowStatusHelp(0);
    done(QDialog::Accepted);
}

void ShowCommSetup(CommLink& link)
{
    frmCommSetup dialog(link, MDIForm);
    ExecOverMainWindow(dialog, SetupTopTwips);
}

} // namespace km391
