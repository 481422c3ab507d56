// A line that never goes quiet: bytes without a CR, or short lines of text ending in CR LF, every tenth of a reply
// interval. No exchange waits on it: each try ends at its time-out, as on a
// silent line, and every run ends with the box a silent unit brings, after the frames a silent unit gets.
#include "comm/CommFrame.h"
#include "serial/CommDialogFixture.h"
#include "serial/frmCommChk.h"
#include "serial/frmCommManual.h"
#include "serial/frmCommReceive.h"

#include <QLineEdit>

#include <chrono>
#include <functional>

using namespace km391;

namespace {

using Strings = std::vector<std::string>;

class NoisyLineTest : public test::CommDialogFixture {
protected:
    void SetUp() override
    {
        CommDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        unit.setSilent(true);
    }
    void TearDown() override
    {
        Quiet();
        CommDialogFixture::TearDown();
    }
    // The line talks from now on, every tenth of a reply interval on the test's clock (or every `every`), as the case
    // says.
    void Talk(const std::string& bytes, std::chrono::milliseconds every = {})
    {
        m_bytes = bytes;
        m_every = every;
        NextWord(++m_talk);
    }
    void Quiet() { ++m_talk; }

private:
    void NextWord(int talk)
    {
        const auto tenth = std::chrono::milliseconds(link->replyInterval() / 10);
        clock->callAt(clock->now() + (m_every.count() > 0 ? m_every : tenth), &unit, [this, talk] {
            if (talk != m_talk)
                return;
            unit.sendRaw(m_bytes);
            NextWord(talk);
        });
    }

    std::string m_bytes;
    std::chrono::milliseconds m_every{};
    int m_talk = 0;  // the talk going on; a word of an earlier one is not said
};

} // namespace

TEST_F(NoisyLineTest, EveryRunEndsAsOnASilentLine)
{
    const std::string qdv = BuildCommFrame("00", "QDV");
    struct Run {
        const char* name;
        std::function<void()> run;
        std::function<void()> expect;
    };
    const Run runs[] = {
        {"a frame of a Send",
         [&] {
             ASSERT_TRUE(link->OpenCommPort());
             link->setCommMode(CommModes::Send);
             EXPECT_EQ(link->SendAndWait(qdv), "\r");
         },
         [&] {
             EXPECT_EQ(unit.frames(), Strings(4, qdv)) << "the frame and its three resends";
             EXPECT_EQ(BoxTitles(), Strings{"Communication Error"});
             EXPECT_EQ(Boxes()[0].text, "Receive timeout!");
         }},
        {"the communication check of a Receive",
         [&] {
             frmCommReceive dialog(*link, mdi.get());
             dialog.show();
             QTest::mouseClick(dialog.cmdReceive, Qt::LeftButton);
         },
         [&] {
             EXPECT_EQ(unit.countFrames("QDV"), 16) << "the PC's settings and the fifteen standard ones";
             EXPECT_EQ(BoxTitles(), (Strings{"Receive", "Communication Receive Failure"}));
         }},
        {"a command of Manual Comm",
         [&] {
             frmCommManual window(*link, mdi.get());
             ASSERT_TRUE(test::ShowActive(&window));
             window.CommChecked = true;
             QTest::keyClicks(window.txtSerialCmd, QStringLiteral("QDV"));
             QTest::keyClick(window.txtSerialCmd, Qt::Key_Return);
             EXPECT_NE(window.LogText().find("Response:  Communication Error"), std::string::npos) << window.LogText();
             EXPECT_FALSE(window.CommChecked) << "the next command checks again";
         },
         [&] {
             EXPECT_EQ(unit.frames(), Strings{qdv}) << "a command is sent once";
             EXPECT_TRUE(Boxes().empty()) << "something came: the log says it";
         }},
    };
    for (const char* line : {"~~", "ZTR?\r\n"}) {
        for (const Run& r : runs) {
            SCOPED_TRACE(std::string(r.name) + " on a line of " + (line[2] ? "CR LF lines" : "bytes without a CR"));
            Talk(line);
            unit.clearLog();
            sandbox.boxes->shown.clear();
            r.run();
            Quiet();
            r.expect();
            link->ResetComm();
            PcBaud = "19200";
            PcParity = "E";
            PcDataLen = "7";
            ASSERT_TRUE(port.setSettings(PcSettingsText()));
            if (HasFatalFailure())
                return;
        }
    }
}

// What a talking line says cannot become the reply of a probe (it does not begin as a reply does), so no probe waits
// for it to finish: the check probes a second each and gives up after its sixteen probes, as on a silent line, at
// every speed of the line.
TEST_F(NoisyLineTest, TheCheckKeepsItsPaceOnATalkingLine)
{
    struct Talking {
        const char* name;
        std::string bytes;
        std::chrono::milliseconds every;
    };
    const Talking lines[] = {{"a few bytes every 50 ms", "~#~", std::chrono::milliseconds(50)},
                             {"a character every 0.9 s", "?", std::chrono::milliseconds(900)}};
    for (const Talking& talking : lines)
        for (const char* baud : {"19200", "9600", "4800", "2400", "1200"}) {
            SCOPED_TRACE(std::string(talking.name) + " at " + baud);
            NewLink();
            PcBaud = baud;
            const std::string pc = PcSettingsText();
            ASSERT_TRUE(port.setSettings(pc));
            link->setCommMode(CommModes::Receive);
            unit.clearLog();
            Talk(talking.bytes, talking.every);
            const auto began = clock->now();
            EXPECT_EQ(RunCommunicationCheck(*link, pc), CheckNoResponse);
            Quiet();
            // A second a probe (the window's close, on the machine's time, is not the check's).
            ASSERT_EQ(unit.countFrames("QDV"), 16);
            const auto& sent = unit.frameTimes();
            for (std::size_t n = 1; n < sent.size(); ++n)
                EXPECT_LE(std::chrono::duration<double>(sent[n] - sent[n - 1]).count(), 1.01) << "probe " << n + 1;
            EXPECT_LE(std::chrono::duration<double>(sent.back() - began).count(), 15.2);
            link->ResetComm();
        }
    PcBaud = "19200";
}
