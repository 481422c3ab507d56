#include "monitor/LadderMonitor.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "comm/CommFrame.h"
#include "comm/MonitorLamps.h"
#include "monitor/DocumentWindowHost.h"
#include "monitor/MonitorGrids.h"
#include "monitor/frmMonLDDialog.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/Timing.h"
#include "widgets/Globals.h"
#include "serial/CommTransferDialog.h"
#include "serial/frmCommChk.h"
#include "serial/frmCommSend.h"
#include "widgets/MainFrame.h"
#include "serial/modComm.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>

#include <cctype>

namespace km391 {

namespace {

constexpr const char* kStopCaption = "Stop LD Monitor";

// A start that gives up leaves the link as the next start will find it: port closed, no mode.
class ResetLinkUnlessStarted {
public:
    ResetLinkUnlessStarted() = default;
    ResetLinkUnlessStarted(const ResetLinkUnlessStarted&) = delete;
    ResetLinkUnlessStarted& operator=(const ResetLinkUnlessStarted&) = delete;
    ~ResetLinkUnlessStarted()
    {
        if (!m_started)
            if (CommLink* link = ProgramCommLink())
                link->ResetComm();
    }
    void started() { m_started = true; }

private:
    bool m_started = false;
};

// True when the monitor's last exchange brought the unit's refusal, replies that could not be read or
// no reply at all, or lost the port's device: the link has said so in its box, and asking again would
// only bring it back. An exchange ended by the monitor's own stop is no failure.
bool PollFailed(const CommLink& link)
{
    const ExchangeEnd end = link.state().LastEnd;
    return end == ExchangeEnd::Refused || end == ExchangeEnd::Unreadable || end == ExchangeEnd::TimedOut ||
           end == ExchangeEnd::PortLost;
}

// What went wrong, for the monitor's own boxes ("the control ...", or the port's device gone).
std::string PollFailureCause(ExchangeEnd end, bool running)
{
    switch (end) {
    case ExchangeEnd::Refused: return "the control refused the request";
    case ExchangeEnd::PortLost: return "the serial port could not be opened";
    case ExchangeEnd::Unreadable: return "the control's replies could not be read";
    default: return running ? "the control stopped answering" : "the control did not answer";
    }
}

void ShowNotStarted(ExchangeEnd end)
{
    std::string cause = PollFailureCause(end, false);
    cause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cause[0])));
    MsgBox(cause + "; the Ladder Diagram Monitor was not started." + CrLf + CrLf +
               GetText(1165, "Verify connections.") + CrLf +
               GetText(1166, "Verify comm settings on the computer and the control."),
           MsgOkOnly | MsgExclamation, GetText(1168, "Communication Send Failure"));
}

} // namespace

LadderMonitor::LadderMonitor(QObject* parent, LadderMonitorHost& host, QPushButton* button, QTimer* pollTimer,
                             QScrollBar* vsbLD)
    : QObject(parent), m_host(host), m_button(button), m_timer(pollTimer), m_vsbLD(vsbLD)
{
    m_timer->setInterval(Intervals().monitorPollMs);
    m_timer->setSingleShot(false);
    m_timer->stop();
    connect(m_timer, &QTimer::timeout, this, [this] { tmrMonLD_Timer(); });
    connect(m_button, &QPushButton::clicked, this, [this] { cmdMonLD_Click(); });
}

LadderMonitor::~LadderMonitor() = default;

bool LadderMonitor::running() const
{
    return LDMonitorRunning == -1 && m_button->text() == QLatin1String(kStopCaption);
}

void LadderMonitor::cmdMonLD_Click()
{
    if (m_starting) {
        StopMonitor();
        return;
    }
    if (ToAnsi(m_button->text()).find(GetText(1163, "Start")) != std::string::npos)
        StartMonitor();
    else
        StopMonitor();
}

void LadderMonitor::StartMonitor()
{
    CommLink* link = ProgramCommLink();
    if (!link)
        return;
    const QPointer<LadderMonitor> self(this);
    ResetLinkUnlessStarted giveUp;
    // From the click on, the button stops the start: a start that gives up or is stopped reads "Start" again.
    m_starting = true;
    m_startStopped = false;
    showStopCaption();
    const auto endOfStart = qScopeGuard([this, self] {
        if (!self)
            return;
        m_starting = false;
        if (LDMonitorRunning != -1)
            showStartCaption();
    });

    // The unit must answer at the PC's settings or at one of the standard ones.
    const std::string answer = RunCommunicationCheck(*link, PcSettingsText());
    if (!self || m_startStopped)
        return;
    if (answer == CheckPortFailed)
        return;  // the port's box has said why
    if (answer == CheckNoResponse) {
        // The check's last probe left the port open. No unit: the box of a send that found none.
        link->ResetComm();
        ShowTransferFailure(TransferDirection::Send);
        return;
    }
    link->IdentifyUnit(UnitAddress);
    link->port().close();
    if (!self || m_startStopped)
        return;

    const MonitorStartChoice choice = ShowMonitorStartDialog(m_host.monitorWindow());
    if (!self || choice == MonitorStartChoice::Cancel)
        return;
    if (choice == MonitorStartChoice::SendFirst) {
        if (!TestCommPort())
            return;
        m_host.SaveBeforeSend();
        ShowCommSend(*link);
        if (!self || m_startStopped || m_host.monitorWindow().dialogTag() == QLatin1String("2"))
            return;
    }
    if (!TestCommPort())
        return;
    // Settings read from another unit or for another document are never shown as this run's.
    m_settings.clear();
    const bool answered = MonitorReadFunctions();
    if (!self || m_startStopped)
        return;
    if (!answered) {
        ShowNotStarted(link->state().LastEnd);
        return;
    }
    giveUp.started();

    // Editing, the main menus and Send are off while the monitor runs.
    link->setCommMode(CommModes::MonitorLD);
    LDMonitorRunning = -1;
    m_host.SetMainWindowMonitoring(true);
    m_host.SetMonitorMode(true);
    showStopCaption();
    m_timer->start(Intervals().monitorPollMs);
}

void LadderMonitor::showStartCaption()
{
    m_button->setText(FromAnsi(GetText(20, "Start LD Monitor")));
}

void LadderMonitor::showStopCaption()
{
    m_button->setText(QString::fromLatin1(kStopCaption));
}

// Also while the monitor starts (its button, the document closed): the start gives up at its next step, with no
// box, and the reset ends the wait in progress at once.
void LadderMonitor::StopMonitor()
{
    m_startStopped = m_starting;
    LDMonitorRunning = 0;
    if (CommLink* link = ProgramCommLink()) {
        link->setCommMode(CommModes::None);
        link->ResetComm();
    }
    m_timer->stop();
    m_host.SetMainWindowMonitoring(false);
    m_host.grids().hide();
    showStartCaption();
    // Enables the tool bars and vsbLD and redraws the rungs, which removes the lamps.
    m_host.SetMonitorMode(false);
}

void LadderMonitor::stopAfterPollFailure()
{
    const CommLink* link = ProgramCommLink();
    stopAfter(link ? link->state().LastEnd : ExchangeEnd::TimedOut);
}

void LadderMonitor::stopAfter(ExchangeEnd end)
{
    // The port's or the link's box (the device gone, time-out, refusal, unreadable reply) has been shown
    // once; polling on would bring it up again at every poll, and a user could hardly reach the Stop
    // button between boxes. A monitor that cannot poll stops rather than showing its last lamps as if
    // they were live.
    StopMonitor();
    MsgBox("The Ladder Diagram Monitor has stopped: " + PollFailureCause(end, true) + ".",
           MsgOkOnly | MsgExclamation, GetText(473, "Ladder Diagram Monitor Mode"));
}

void LadderMonitor::tmrMonLD_Timer()
{
    m_timer->stop();  // polls never overlap
    if (LDMonitorRunning != -1)
        return;
    CommLink* link = ProgramCommLink();
    if (!link)
        return;
    const QPointer<LadderMonitor> self(this);
    QScrollBar* vsbLD = m_vsbLD;
    vsbLD->setEnabled(false);

    // One test of the port a poll: a device gone since the last poll (a USB adapter pulled out) brings
    // the port's box once, then the monitor's, as one gone during a poll does through the link.
    if (!TestCommPort()) {
        if (self && LDMonitorRunning == -1)
            stopAfter(ExchangeEnd::PortLost);
        else if (self)
            vsbLD->setEnabled(true);
        return;
    }
    if (!self)
        return;
    const bool answered = MonTickCount < TicksPerSettingsPoll - 1 || MonitorReadFunctions();
    if (!self)
        return;
    if (++MonTickCount >= TicksPerSettingsPoll)
        MonTickCount = 0;
    if (!answered) {
        if (LDMonitorRunning == -1)
            stopAfterPollFailure();
        else
            vsbLD->setEnabled(true);
        return;
    }
    // A port that will not open fails the poll as a device gone during it does (its box has been shown).
    const std::string reply =
        link->OpenCommPort() ? link->SendAndWait(BuildCommFrame(UnitAddress, "QLV")) : std::string();
    if (!self)
        return;
    if (PollFailed(*link)) {
        link->ResetComm();
        if (LDMonitorRunning == -1)
            stopAfterPollFailure();
        else
            vsbLD->setEnabled(true);
        return;
    }
    if (!reply.empty() && reply.front() == 'A' && reply.back() == '\r')
        MonitorPaintStates(reply, vsbLD->value() + 1);
    link->ResetComm();
    if (LDMonitorRunning == -1)
        m_timer->start(Intervals().monitorPollMs);
    vsbLD->setEnabled(true);
}

void LadderMonitor::MonitorPaintStates(const std::string& StatusReply, int firstRung)
{
    if (LDMonitorRunning == 0)
        return;
    const CommLink* link = ProgramCommLink();
    const std::string firmware = link ? link->unit().firmware : std::string();
    const MonitorPage page = MonitorLampStates(m_host.monitoredDocument(), StatusReply, firstRung, firmware);
    for (const MonitorLamp& lamp : page.lamps)
        m_host.DrawMonitorLamp(lamp.x, lamp.y, lamp.state, lamp.isNC);
    m_host.grids().paint(DecodeMonitorValues(StatusReply, m_settings), page, m_settings, firstRung);
}

bool LadderMonitor::MonitorReadFunctions()
{
    CommLink* link = ProgramCommLink();
    if (!link)
        return true;
    const QPointer<LadderMonitor> self(this);
    if (!link->OpenCommPort())
        return !self;  // the port's box has been shown
    MonitorGrids& grids = m_host.grids();
    struct Query {
        const char* mnemonic;
        bool (*read)(std::string_view, MonitorSettings&);
        void (MonitorGrids::*write)(const MonitorSettings&);
    };
    static constexpr Query kQueries[] = {{"QLT", &ReadMonitorTimers, &MonitorGrids::writeTimers},
                                         {"QLC", &ReadMonitorCounters, &MonitorGrids::writeCounters},
                                         {"QLA", &ReadMonitorComparators, &MonitorGrids::writeComparators},
                                         {"QLR", &ReadMonitorClocks, &MonitorGrids::writeClocks}};
    for (const Query& query : kQueries) {
        const std::string reply = link->SendAndWait(BuildCommFrame(UnitAddress, query.mnemonic));
        if (!self)
            return true;
        if (PollFailed(*link)) {
            link->ResetComm();
            return false;
        }
        // A reply that is not taken leaves that family blank, in the caches and in the grid.
        query.read(reply, m_settings);
        (grids.*query.write)(m_settings);
    }
    link->ResetComm();
    return true;
}

} // namespace km391
