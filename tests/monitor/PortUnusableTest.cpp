// Every way to the unit that begins with the communication check meets a port it cannot use the same
// way: Send, Receive, Manual Comm and the ladder monitor's start show the port's box and nothing more,
// and send nothing. A port whose device was replaced while it stood open is reported once; the next
// press starts afresh.
#include "monitor/LadderTabFixture.h"
#include "monitor/frmMonLDDialog.h"
#include "serial/frmCommManual.h"
#include "serial/frmCommReceive.h"
#include "serial/frmCommSend.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include <tuple>

namespace km391 {
namespace {

using Strings = std::vector<std::string>;

enum class Sibling { Send, Receive, ManualComm, MonitorStart };
enum class PortState {
    StoredNine,      // a port number the table does not have
    StoredZero,
    MissingDevice,   // the configured device is not there
    DeviceReplaced,  // the port stood open (after a failed run) when its device went and another came
};

class PortUnusable : public test::LadderTabFixture,
                     public ::testing::WithParamInterface<std::tuple<Sibling, PortState>> {
protected:
    void SetUp() override { SetUpOnLadderTab(); }
    void TearDown() override
    {
        send.reset();
        receive.reset();
        manual.reset();
        LadderTabFixture::TearDown();
    }
    Sibling sibling() const { return std::get<0>(GetParam()); }

    void MakeThePortUnusable(PortState state)
    {
        const QString device = sandbox.path(QStringLiteral("ttyUSB0"));
        switch (state) {
        case PortState::StoredNine:
        case PortState::StoredZero:
            PcPort = state == PortState::StoredNine ? "9" : "0";
            link->port().setCommPort(PcPort);
            break;
        case PortState::MissingDevice:
            SaveSetting(SettingsApp, PortDevicesSection, "Port1", device.toStdString());
            break;
        case PortState::DeviceReplaced:
            ASSERT_TRUE(QFile::link(QString::fromStdString(unit.slavePath()), device));
            SaveSetting(SettingsApp, PortDevicesSection, "Port1", device.toStdString());
            ASSERT_TRUE(link->port().open().ok);
            unit.unplug();
            ASSERT_TRUE(QFile::remove(device));
            ASSERT_TRUE(QFile::link(QString::fromStdString(other.slavePath()), device));
            // The port closes itself once it notices its device gone.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !link->port().isOpen(); }, test::HangLimitMs));
            break;
        }
    }

    // The window of the sibling, made once.
    void Open()
    {
        switch (sibling()) {
        case Sibling::Send:
            send = std::make_unique<frmCommSend>(*link, mdi.get());
            send->show();
            break;
        case Sibling::Receive:
            receive = std::make_unique<frmCommReceive>(*link, mdi.get());
            receive->show();
            break;
        case Sibling::ManualComm:
            manual = std::make_unique<frmCommManual>(*link, mdi.get());
            manual->show();
            break;
        case Sibling::MonitorStart: break;
        }
        test::settle();
    }
    void Press()
    {
        switch (sibling()) {
        case Sibling::Send: Click(send->cmdSend); break;
        case Sibling::Receive: Click(receive->cmdReceive); break;
        case Sibling::ManualComm:
            manual->txtSerialCmd->clear();
            QTest::keyClicks(manual->txtSerialCmd, QStringLiteral("QDV"));
            QTest::keyClick(manual->txtSerialCmd, Qt::Key_Return);
            break;
        case Sibling::MonitorStart: Click(page().cmdMonLD); break;
        }
    }
    // The boxes of a press whose port cannot be used: the sibling's own question first, then the port's.
    Strings ExpectedBoxes() const
    {
        switch (sibling()) {
        case Sibling::Send: return {"Send", "Invalid Comm Port Number"};
        case Sibling::Receive: return {"Receive", "Invalid Comm Port Number"};
        default: return {"Invalid Comm Port Number"};
        }
    }
    // The window stands as before the press, ready for the next.
    void ExpectNothingMore()
    {
        QWidget* window = send       ? static_cast<QWidget*>(send.get())
                          : receive  ? static_cast<QWidget*>(receive.get())
                                     : static_cast<QWidget*>(manual.get());
        EXPECT_EQ(QApplication::activeModalWidget(), window) << "no dialog of the run is left standing";
        switch (sibling()) {
        case Sibling::Send:
            EXPECT_TRUE(send->isVisible());
            EXPECT_TRUE(send->cmdSend->isEnabled());
            EXPECT_TRUE(send->cmdClose->isEnabled());
            EXPECT_EQ(send->prbSend->value(), 0);
            break;
        case Sibling::Receive:
            EXPECT_TRUE(receive->isVisible());
            EXPECT_TRUE(receive->cmdReceive->isEnabled());
            EXPECT_TRUE(receive->cmdClose->isEnabled());
            break;
        case Sibling::ManualComm:
            EXPECT_EQ(manual->LogText(), "");
            EXPECT_FALSE(manual->CommChecked);
            EXPECT_TRUE(manual->cmdManSend->isEnabled());
            break;
        case Sibling::MonitorStart:
            EXPECT_FALSE(page().monitor().running());
            EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
            EXPECT_EQ(LDMonitorRunning, 0);
            break;
        }
    }

    sim::SimulatedUnit other;  // the device that takes the place of the first
    std::unique_ptr<frmCommSend> send;
    std::unique_ptr<frmCommReceive> receive;
    std::unique_ptr<frmCommManual> manual;
};

TEST_P(PortUnusable, ThePortsBoxAndNothingMore)
{
    const PortState state = std::get<1>(GetParam());
    MakeThePortUnusable(state);
    Open();
    sandbox.boxes->shown.clear();
    Press();
    test::settle();
    ASSERT_EQ(BoxTitles(), ExpectedBoxes());
    const std::string& text = Boxes().back().text;
    EXPECT_NE(text.find("This program is currently configured to use Comm Port " + link->port().commPort() + "."),
              std::string::npos)
        << text;
    if (state == PortState::DeviceReplaced) {
        EXPECT_NE(text.find(": the device has gone away"), std::string::npos) << text;
    }
    EXPECT_TRUE(unit.frames().empty());
    EXPECT_TRUE(other.frames().empty()) << "nothing goes to a device the user has not been told of";
    EXPECT_FALSE(link->port().isOpen());
    ExpectNothingMore();

    if (state != PortState::DeviceReplaced)
        return;
    // The next press starts afresh and reaches the new device; this one goes too, at its first frame,
    // and the press ends as the first did.
    sandbox.boxes->shown.clear();
    QObject::connect(&other, &sim::SimulatedUnit::frameReceived, &other,
                     [&] { QTimer::singleShot(0, &other, [&] { other.unplug(); }); });
    Press();
    test::settle();
    EXPECT_EQ(other.mnemonics(), Strings{"QDV"});
    EXPECT_EQ(BoxTitles(), ExpectedBoxes());
    ExpectNothingMore();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Sibling, PortState>>& info)
{
    static const char* const siblings[] = {"Send", "Receive", "ManualComm", "MonitorStart"};
    static const char* const states[] = {"StoredNine", "StoredZero", "MissingDevice", "DeviceReplaced"};
    return std::string(siblings[static_cast<int>(std::get<0>(info.param))]) +
           states[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(, PortUnusable,
                         ::testing::Combine(::testing::Values(Sibling::Send, Sibling::Receive, Sibling::ManualComm,
                                                              Sibling::MonitorStart),
                                            ::testing::Values(PortState::StoredNine, PortState::StoredZero,
                                                              PortState::MissingDevice, PortState::DeviceReplaced)),
                         CaseName);

} // namespace
} // namespace km391
