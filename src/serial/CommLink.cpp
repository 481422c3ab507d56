#include "serial/CommLink.h"

#include "base/Strings.h"
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/RecordsMisc.h"
#include "document/RefusalCodes.h"
#include "platform/MessageBox.h"
#include "platform/Timing.h"
#include "widgets/Globals.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace km391 {
namespace {
constexpr const char* ErrorTitle = "Communication Error";
constexpr int MaxTries = 4;
constexpr int MaxResends = 3;
} // namespace

CommLink::CommLink(SerialPort& port, QTimer* replyTimer, QObject* parent)
    : QObject(parent), m_port(port), m_timer(replyTimer ? replyTimer : new QTimer(this))
{
    m_timer->stop();
    m_timer->setSingleShot(false);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(Intervals().replyTimeoutMs);
    connect(m_timer, &QTimer::timeout, this, &CommLink::tmrComm_Timer);
    connect(&m_port, &SerialPort::received, this, &CommLink::onPortReceived);
    connect(&m_port, &SerialPort::lineError, this, &CommLink::onPortLineError);
    connect(&m_port, &SerialPort::deviceLost, this, &CommLink::onPortDeviceLost);
}

CommLink::~CommLink()
{
    if (m_timer && m_timer->parent() != this) {
        m_timer->stop();
        disconnect(m_timer, nullptr, this, nullptr);
    }
    if (m_loop)
        m_loop->quit();
}

void CommLink::setReplyInterval(int ms)
{
    if (m_timer)
        m_timer->setInterval(ms);
}

int CommLink::replyInterval() const
{
    return m_timer ? m_timer->interval() : 0;
}

bool CommLink::replyTimerActive() const
{
    return m_timer && m_timer->isActive();
}

void CommLink::showError(const std::string& text)
{
    MsgBox(text, MsgOkOnly | MsgExclamation, ErrorTitle);
}

// Every way an exchange ends goes through here: the timer stops and the resend count starts afresh
// before anything else (a box) can run.
void CommLink::stopReplyTimer()
{
    if (m_timer)
        m_timer->stop();
}

void CommLink::endExchange()
{
    stopReplyTimer();
    m_droppedOwnReply.reset();
    m_state.TimeoutRetries = 0;
    m_state.ResponseDone = true;
    if (m_loop)
        m_loop->quit();
}

void CommLink::exchangeOnce(const std::string& frame)
{
    forgetRepliesAfterSilence();
    stopReplyTimer();
    m_state.TimeoutRetries = 0;
    m_state.ResponseDone = false;
    m_state.CommResponse.clear();
    m_state.RxBuffer.clear();
    m_state.LastCommand = frame;
    OutputFrame(frame);
    waitForResponse();
}

void CommLink::waitForResponse()
{
    if (m_state.ResponseDone)
        return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

std::string CommLink::SendAndWait(const std::string& frame)
{
    if (m_inExchange) {
        // One exchange at a time: a call from inside the wait of another is refused.
        m_state.LastAck = false;
        return std::string(TimeoutMarker);
    }
    m_inExchange = true;
    startCall();
    m_state.LastAck = false;
    m_state.LastEnd = ExchangeEnd::Abandoned;
    if (reportLossWhileIdle()) {
        m_state.CommResponse = std::string(TimeoutMarker);
        m_state.LastEnd = ExchangeEnd::PortLost;
        m_inExchange = false;
        return m_state.CommResponse;
    }
    if (!m_port.isOpen() || !m_timer) {
        // Nothing is written (with the main window's timer gone the program is closing); the reply
        // of an earlier exchange is not handed out again.
        m_state.CommResponse = std::string(TimeoutMarker);
        m_inExchange = false;
        return m_state.CommResponse;
    }
    int tries = 0;
    while (m_port.isOpen()) {
        exchangeOnce(frame);
        const ResponseKind kind = ClassifyResponse(m_state.CommResponse);
        if (kind == ResponseKind::Refusal || kind == ResponseKind::Timeout)
            break;
        ++tries;
        if (tries == MaxTries || kind == ResponseKind::Acknowledgement)
            break;
    }
    m_inExchange = false;
    startCall();  // what is still due of this call's writes is an earlier call's from now on

    const std::string response = m_state.CommResponse;
    noteEnd(response);
    if (BeginsWithRefusal(response)) {
        m_state.LastAck = false;
        if (m_state.CommMode != CommModes::Manual) {
            const std::string text = std::string("Command not acknowledged!  Retries failed!") + CrLf +
                                     "Communications halted." + CrLf + CrLf + CheckNAK(response.substr(0, 3)) +
                                     CrLf + "Command: " + MaskPasswordInFrame(frame);
            ResetComm();
            showError(text);
        }
    } else if (IsAcknowledgement(response)) {
        m_state.LastAck = true;
    } else {
        m_state.LastAck = false;
        if (response != TimeoutMarker && !QuietComm)
            showError("Unknown Response =\r" + response);
    }
    return m_state.CommResponse;
}

std::string CommLink::SendOnceQuietly(const std::string& frame)
{
    if (m_inExchange || !m_timer)
        return std::string(TimeoutMarker);
    const bool wasOpen = m_port.isOpen();
    if (!openPort(PortBoxes::None))
        return std::string(TimeoutMarker);
    m_inExchange = true;
    startCall();
    m_quiet = true;
    m_state.LastAck = false;
    m_state.LastEnd = ExchangeEnd::Abandoned;
    exchangeOnce(frame);
    m_quiet = false;
    m_inExchange = false;
    startCall();
    if (!wasOpen && m_port.isOpen())
        m_port.close();
    m_state.LastAck = IsAcknowledgement(m_state.CommResponse);
    noteEnd(m_state.CommResponse);
    return m_state.CommResponse;
}

// A lone CR leaves what the reply timer noted (TimedOut) or the Abandoned the exchange began with.
void CommLink::noteEnd(std::string_view response)
{
    if (BeginsWithRefusal(response))
        m_state.LastEnd = ExchangeEnd::Refused;
    else if (IsAcknowledgement(response))
        m_state.LastEnd = ExchangeEnd::Acknowledged;
    else if (response != TimeoutMarker)
        m_state.LastEnd = ExchangeEnd::Unreadable;
}

void CommLink::forgetDueReplies()
{
    m_repliesDue = 0;
    m_ownRepliesDue = 0;
    m_droppedOwnReply.reset();
}

void CommLink::forgetRepliesAfterSilence()
{
    const auto timeOut = std::chrono::milliseconds(replyInterval());
    if (MonotonicNow() - m_lastLineActivity >= timeOut) {
        forgetDueReplies();
        m_replyOwed = false;
    }
}

void CommLink::startCall()
{
    m_callWrites = 0;
    m_ownRepliesDue = 0;
}

void CommLink::dropDueReply(std::string reply)
{
    // The call's own come last: the oldest due are those of earlier calls.
    const bool own = m_repliesDue <= m_ownRepliesDue;
    --m_repliesDue;
    if (own) {
        --m_ownRepliesDue;
        m_droppedOwnReply = std::move(reply);
    } else {
        m_droppedOwnReply.reset();
    }
}

bool CommLink::dropDueRepliesFrom(std::string& buffer)
{
    while (m_repliesDue > 0) {
        std::string due = TakeWholeReply(buffer);
        if (due.empty())
            return false;
        dropDueReply(std::move(due));
    }
    return true;
}

// Whatever arrived after the last reply belongs to no exchange: it must not become the front of the reply to
// the frame about to go out. While replies are due, what has come is most likely theirs: each whole one among
// it is dropped and counted, and what the system still holds is left to come in, to be dropped as the replies
// it completes (throwing it away unseen would leave those replies counted as still to come).
void CommLink::dropWaitingInput()
{
    if (m_repliesDue > 0) {
        std::string waiting = m_port.readAll();
        if (!dropDueRepliesFrom(waiting))
            return;  // the front of a reply still due: its CR is still to come
    }
    m_port.discardInput();
}

void CommLink::OutputFrame(const std::string& frame)
{
    if (!m_port.isOpen())
        return;
    // The reply to the frame before, when it has not come whole, comes before this frame's.
    if (m_replyOwed) {
        ++m_repliesDue;
        if (m_callWrites > 0)
            ++m_ownRepliesDue;
    }
    dropWaitingInput();
    m_droppedOwnReply.reset();
    m_port.write(frame);
    ++m_callWrites;
    m_replyOwed = true;
    m_heardSinceWrite = false;
    m_lastLineActivity = MonotonicNow();
    if (frame.size() >= 3)
        m_state.ChecksumValue = frame.substr(frame.size() - 3, 2);
    if (m_timer)
        m_timer->start();
}

void CommLink::ResetComm()
{
    m_state.CommMode = CommModes::None;
    stopReplyTimer();
    if (m_port.isOpen())
        m_port.close();
    m_state.TimeoutRetries = 0;
    m_state.CommResponse = std::string(TimeoutMarker);
    m_state.ResponseDone = true;
    if (m_loop)
        m_loop->quit();
}

bool CommLink::TestCommPort()
{
    const bool wasOpen = m_port.isOpen();
    if (!OpenCommPort())
        return false;
    if (!wasOpen)
        m_port.close();
    return true;
}

bool CommLink::OpenCommPort()
{
    return openPort(PortBoxes::Shown);
}

// Every use of the port opens it here, so a device that went away while the port stood open between two
// uses ends the use that meets it, with the port's box, even when a device has come back at the path
// since; a quiet use leaves that box to the next use that shows boxes.
bool CommLink::openPort(PortBoxes boxes)
{
    const bool shown = boxes == PortBoxes::Shown;
    bool usable = true;
    if (shown ? reportLossWhileIdle() : m_lostWhileIdle && m_lostWhileIdle->commPort == m_port.commPort()) {
        usable = false;
    } else if (!m_port.isOpen()) {  // an open port is held by this program, and its device is there
        const PortOpenResult result = m_port.open();
        usable = result.ok;
        if (!usable && shown)
            showPortFailure(result);
    }
    if (!usable) {
        m_state.LastAck = false;
        m_state.LastEnd = ExchangeEnd::PortLost;
    }
    return usable;
}

// The device went while the port only stood open: the user hears of it where the port is used next,
// with the box a device gone during an exchange brings, and only once. A loss of a port the program
// no longer uses (another number chosen since) is past.
bool CommLink::reportLossWhileIdle()
{
    if (!m_lostWhileIdle)
        return false;
    const LostDevice lost = *m_lostWhileIdle;
    m_lostWhileIdle.reset();
    if (lost.commPort != m_port.commPort())
        return false;
    m_port.close();
    showPortFailure({false, CommErrInvalidPort, lost.description});
    return true;
}

void CommLink::showPortFailure(const PortOpenResult& result)
{
    std::string text = "Error number: " + std::to_string(result.number) + CrLf + result.description + CrLf + CrLf +
                       "This program is currently configured to use Comm Port " + m_port.commPort() + "." + CrLf;
    std::string title;
    if (result.number == CommErrInvalidPort) {
        text += "This port number is invalid." + CrLf + CrLf +
                "Check if this port is installed/functioning correctly, or use" + CrLf +
                "Comm Setup to select another port.";
        title = "Invalid Comm Port Number";
    } else if (result.number == CommErrPortOpen) {
        text += "This port is in use by another application." + CrLf + CrLf +
                "Close the application that is using this port, or use Comm" + CrLf + "Setup to select another port.";
        title = "Comm Port Already Open";
    } else {
        text += "This port could not be opened." + CrLf + CrLf + "Check if Port " + m_port.commPort() +
                " is working correctly, or choose another port" + CrLf +
                "for use with this program using the Comm Setup menu.";
        title = "Error Opening Comm Port";
    }
    MsgBox(text, MsgOkOnly | MsgExclamation, title);
}

void CommLink::IdentifyUnit(const std::string& serialAddress)
{
    if (!OpenCommPort()) {
        m_unit = UnitIdentity{};
        return;
    }
    m_unit = ParseUnitIdReply(SendAndWait(BuildCommFrame(serialAddress, "QDV")));
}

std::string CommLink::ApplyUnitGate(TransferDirection direction)
{
    const std::string result = UnitGate(m_unit);
    if (!result.empty()) {
        const CommBoxText box = UnitGateBox(result, m_unit, direction);
        MsgBox(box.text, MsgOkOnly | MsgExclamation, box.title);
    }
    return result;
}

void CommLink::onPortReceived()
{
    m_lastLineActivity = MonotonicNow();  // what is due may be coming
    if (m_state.ResponseDone)
        return;  // no exchange is waiting: the characters stay at the port
    const std::string arrived = m_port.readAll();
    if (!arrived.empty())
        m_heardSinceWrite = true;
    m_state.RxBuffer += arrived;
    if (m_state.CommMode != CommModes::Manual && !replyTimerActive())
        return;
    // The replies still due from earlier frames come first: each is dropped once it is whole.
    if (!dropDueRepliesFrom(m_state.RxBuffer))
        return;
    if (!m_state.RxBuffer.empty())
        m_droppedOwnReply.reset();  // another reply is coming
    const std::string_view reply = FirstCompleteReply(m_state.RxBuffer);
    if (reply.empty())
        return;  // not complete yet
    // What came after the reply's CR answers no frame.
    takeReply(std::string(reply));
}

void CommLink::takeReply(std::string reply)
{
    m_state.RxBuffer = std::move(reply);
    replyCame();
    std::string checksum;
    switch (JudgeRxBuffer(m_state.RxBuffer, &checksum)) {
    case RxVerdict::Incomplete:
        return;
    case RxVerdict::Acknowledged:
        if (!checksum.empty())
            m_state.ChecksumValue = checksum;
        m_state.CommResponse = m_state.RxBuffer;
        endExchange();
        return;
    case RxVerdict::ChecksumMismatch:
        m_state.ChecksumValue = checksum;
        m_state.CommResponse.clear();
        endExchange();
        if (!QuietComm && !m_quiet)
            showError("Receive checksum error!");
        return;
    case RxVerdict::Finished:
        m_state.CommResponse = m_state.RxBuffer;
        endExchange();
        return;
    }
}

void CommLink::onPortLineError(CommEvent event)
{
    if (m_state.CommMode == CommModes::None || m_state.ResponseDone)
        return;
    // The event stands for the try's reply, dropped: what of it is still to come goes with the input dropped
    // before the next frame.
    replyCame();
    m_state.CommResponse.clear();
    endExchange();
    if (m_quiet)
        return;
    switch (event) {
    case CommEvent::Break: showError("Break received!"); break;
    case CommEvent::CtsTimeout: showError("Clear-to-send timeout!"); break;
    case CommEvent::Framing: showError("Framing error!"); break;
    case CommEvent::Overflow: showError("Receive buffer overflow!"); break;
    case CommEvent::Parity:
        if (!QuietComm)
            showError("Parity error!");
        break;
    default: break;
    }
}

// The device went away (the port has closed itself). In the middle of an exchange the wait ends at once
// and the port is reported as one that is not there, as the next open would find it. Outside an exchange
// the next exchange or port test reports it.
void CommLink::onPortDeviceLost(const std::string& description)
{
    m_port.close();
    forgetDueReplies();
    m_replyOwed = false;
    if (m_state.ResponseDone) {
        m_lostWhileIdle = LostDevice{m_port.commPort(), description};
        return;
    }
    m_lostWhileIdle.reset();
    m_state.CommResponse = std::string(TimeoutMarker);
    m_state.LastAck = false;
    m_state.LastEnd = ExchangeEnd::PortLost;
    endExchange();
    if (!m_quiet)
        showPortFailure({false, CommErrInvalidPort, description});
}

void CommLink::tmrComm_Timer()
{
    if (m_state.ResponseDone) {
        stopReplyTimer();
        return;
    }
    // The frame went out again and the reply that came after was dropped as the earlier write's; nothing has
    // come since: the unit had not heard the earlier write, and that reply answers the frame.
    if (m_droppedOwnReply && m_state.RxBuffer.empty()) {
        std::string reply = std::move(*m_droppedOwnReply);
        m_droppedOwnReply.reset();
        takeReply(std::move(reply));
        return;
    }
    const bool resending = !m_quiet && m_state.CommMode != CommModes::CheckSettings &&
                           m_state.CommMode != CommModes::Manual && m_state.TimeoutRetries < MaxResends;
    const bool nothingCame = !m_heardSinceWrite;
    // A whole reply time-out without a character: what was still due from earlier frames is not coming.
    if (nothingCame)
        forgetDueReplies();
    // The frame's own reply stays due only where the frame goes out again with nothing of its reply come: a
    // reply later than the time-out comes before the resend's. A reply begun and not finished was none (the
    // buffer starts afresh), and without a resend nothing waits for it any more.
    if (!resending || !m_state.RxBuffer.empty())
        replyCame();
    if (m_quiet || m_state.CommMode == CommModes::CheckSettings) {
        // One reply time-out, no resend and no box.
        m_state.CommResponse = std::string(TimeoutMarker);
        m_state.LastEnd = ExchangeEnd::TimedOut;
        endExchange();
        return;
    }
    if (m_state.CommMode == CommModes::Manual) {
        m_state.CommResponse = std::string(TimeoutMarker);
        m_state.LastEnd = ExchangeEnd::TimedOut;
        endExchange();
        if (nothingCame)
            showError("Data transfer to/from the control was not successful." + CrLf + CrLf + "Verify connections." + CrLf +
                      "Verify comm settings on the computer and the control." + CrLf + CrLf +
                      "Retry the communication.");
        return;
    }
    if (resending) {
        ++m_state.TimeoutRetries;
        m_state.RxBuffer.clear();
        OutputFrame(m_state.LastCommand);  // drops waiting input first
        return;
    }
    m_state.CommResponse = std::string(TimeoutMarker);
    m_state.LastAck = false;
    m_state.LastEnd = ExchangeEnd::TimedOut;
    endExchange();
    showError("Receive timeout!");
}

} // namespace km391
