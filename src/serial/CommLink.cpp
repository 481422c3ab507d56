#include "serial/CommLink.h"

#include "base/Strings.h"
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/CommandReplies.h"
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
    : QObject(parent), m_port(port), m_timer(replyTimer ? replyTimer : new QTimer(this)),
      m_replyInterval(Intervals().replyTimeoutMs)
{
    m_timer->stop();
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(static_cast<int>(m_replyInterval.count()));
    m_book.setReplyInterval(m_replyInterval);
    connect(m_timer, &QTimer::timeout, this, &CommLink::tmrComm_Timer);
    connect(&m_port, &SerialPort::written, this, &CommLink::onPortWritten);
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
    m_replyInterval = std::chrono::milliseconds(ms);
    m_book.setReplyInterval(m_replyInterval);
    if (m_timer)
        m_timer->setInterval(ms);
}

int CommLink::replyInterval() const
{
    return static_cast<int>(m_replyInterval.count());
}

bool CommLink::replyTimerActive() const
{
    return m_timer && m_timer->isActive();
}

void CommLink::showError(const std::string& text)
{
    MsgBox(text, MsgOkOnly | MsgExclamation, ErrorTitle);
}

void CommLink::stopReplyTimer()
{
    if (m_timer)
        m_timer->stop();
}

// A precise single-shot timer never runs out early; a part of a millisecond counts as a whole one.
void CommLink::startReplyTimer(std::chrono::steady_clock::duration interval)
{
    if (!m_timer)
        return;
    m_timer->start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(interval).count()));
    emit replyTimerStarted();
}

// Every way a try ends goes through here: the timer stops and the resend count starts afresh before anything
// else (a box) can run.
void CommLink::endTry()
{
    stopReplyTimer();
    m_waiting = Waiting::Nothing;
    m_frameLeaving = false;
    m_finishing = false;
    ++m_moves;
    m_book.tryEnded();
    m_state.TimeoutRetries = 0;
    m_state.ResponseDone = true;
    if (m_loop)
        m_loop->quit();
}

void CommLink::runTry(const std::string& frame)
{
    stopReplyTimer();
    m_state.TimeoutRetries = 0;
    m_state.ResponseDone = false;
    m_state.CommResponse.clear();
    m_state.RxBuffer.clear();
    m_state.LastCommand = frame;
    writeWhenTheLineAllows();
    waitForResponse();
    m_waiting = Waiting::Nothing;
}

void CommLink::writeWhenTheLineAllows()
{
    // What came while no exchange waited is read first: replies still owed are dropped as they come.
    m_waiting = Waiting::ToWrite;
    readPort();
    if (m_state.ResponseDone || m_waiting != Waiting::ToWrite)
        return;
    // The wait has a timer of its own, which says when the line has settled (at once where nothing is owed, or when
    // that time has passed): whatever else comes or does not, it ends. Where nothing is owed the frame goes now.
    startReplyTimer(m_book.quietStillNeeded(MonotonicNow()));
    if (m_book.nothingOwed())
        writeFrame();
}

void CommLink::waitForResponse()
{
    if (m_state.ResponseDone)
        return;
    emit waitBegan();
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

std::string CommLink::SendAndWait(const std::string& frame)
{
    return SendAndWaitAt(frame, ReplyBook::Pace::WhenSettled);
}

std::string CommLink::SendAndWaitAt(const std::string& frame, ReplyBook::Pace pace)
{
    if (m_inExchange) {
        // One exchange at a time: a call from inside the wait of another is refused.
        m_state.LastAck = false;
        return std::string(TimeoutMarker);
    }
    m_inExchange = true;
    m_state.LastAck = false;
    m_state.LastEnd = ExchangeEnd::Abandoned;
    m_state.AnswerMayBeFrom.clear();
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
    m_book.beginCall(frame, pace);
    int tries = 0;
    while (m_port.isOpen()) {
        runTry(frame);
        const ResponseKind kind = ClassifyResponse(m_state.CommResponse);
        if (kind == ResponseKind::Refusal || kind == ResponseKind::Timeout)
            break;
        ++tries;
        if (tries == MaxTries || kind == ResponseKind::Acknowledgement)
            break;
    }
    m_book.endCall();  // what this call's writes still owe is an earlier frame's from now on
    m_inExchange = false;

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

bool CommLink::MakeSureNothingIsStillComing()
{
    if (m_inExchange || !m_timer)
        return false;
    if (!m_port.isOpen())
        return !m_book.slipSeen();
    m_inExchange = true;
    m_book.beginFinalWait(MonotonicNow());
    stopReplyTimer();
    m_state.ResponseDone = false;
    m_state.RxBuffer.clear();
    m_waiting = Waiting::ToBeSure;
    readPort();  // what came meanwhile
    if (m_waiting == Waiting::ToBeSure)
        waitToBeSure();
    waitForResponse();
    stopReplyTimer();
    m_waiting = Waiting::Nothing;
    m_state.ResponseDone = true;
    m_book.endFinalWait();
    m_inExchange = false;
    // A device gone meanwhile (its box has been shown) leaves nothing sure, and nor does a reply still coming as the
    // wait ends.
    const bool replyComing = MayBecomeAnyReply(m_state.RxBuffer);
    return m_port.isOpen() && !m_book.slipSeen() && !replyComing;
}

std::string CommLink::SendOnceQuietly(const std::string& frame)
{
    if (m_inExchange || !m_timer)
        return std::string(TimeoutMarker);
    const bool wasOpen = m_port.isOpen();
    if (!openPort(PortBoxes::None))
        return std::string(TimeoutMarker);
    m_inExchange = true;
    m_quiet = true;
    m_state.LastAck = false;
    m_state.LastEnd = ExchangeEnd::Abandoned;
    m_state.AnswerMayBeFrom.clear();
    m_book.beginCall(frame);
    runTry(frame);
    m_book.endCall();
    m_quiet = false;
    m_inExchange = false;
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

void CommLink::writeFrame()
{
    if (!m_port.isOpen())
        return;
    const std::string& frame = m_state.LastCommand;
    // No write before can still be answered: what waits at the port is no reply this frame can have. A resend
    // drops nothing at the port: its tick has taken all that came, and a reply to any of the frame's writes that
    // comes now still answers the frame. What is left in the buffer is a reply its bound cut: never a reply.
    if (!m_book.callWritten() && m_book.nothingOwed())
        m_port.discardInput();
    m_state.RxBuffer.clear();
    // A wait's timer still running must not count as the frame's: its own starts once it has left the port.
    stopReplyTimer();
    m_book.setCharacterTime(CharacterTime(m_port.parsedSettings()));
    m_book.frameWritten(MonotonicNow(), m_port.settings());
    m_waiting = Waiting::ForReply;
    m_heardSinceWrite = false;
    m_finishing = false;
    ++m_moves;
    m_frameLeaving = true;
    m_port.write(frame);
    if (const std::string_view sum = ChecksumOf(frame); !sum.empty())
        m_state.ChecksumValue = sum;
    if (!m_port.writing())
        frameLeftThePort();
}

void CommLink::onPortWritten()
{
    if (!m_port.writing())
        frameLeftThePort();
}

void CommLink::frameLeftThePort()
{
    if (!m_frameLeaving)
        return;
    m_frameLeaving = false;
    m_book.frameLeft(MonotonicNow());
    if (m_waiting == Waiting::ForReply)
        startReplyTimer(m_replyInterval);
}

void CommLink::ResetComm()
{
    m_state.CommMode = CommModes::None;
    stopReplyTimer();
    m_waiting = Waiting::Nothing;
    m_frameLeaving = false;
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
    if (m_state.ResponseDone)
        return;  // no exchange is waiting: the characters stay at the port
    readPort();
}

void CommLink::readPort()
{
    const std::string arrived = m_port.readAll();
    if (arrived.empty())
        return;
    const auto now = MonotonicNow();
    if (m_state.RxBuffer.empty())
        m_rxBegan = now;
    m_state.RxBuffer += arrived;
    if (m_waiting == Waiting::ForReply)
        m_heardSinceWrite = true;
    // Only what begins as a reply does holds the wait for the line on, within its bound: noise and lines of text
    // hold no wait of the link's.
    if (m_state.RxBuffer.back() != CommCR && MayBecomeAnyReply(m_state.RxBuffer)) {
        m_book.charactersCame(now);
        if (m_waiting == Waiting::ToWrite)
            startReplyTimer(m_book.quietStillNeeded(now));
        if (m_waiting == Waiting::ToBeSure)
            waitToBeSure();
    }
    // A reply is whole once a read leaves the buffer ending with CR; the buffer then holds one or more replies,
    // each booked in turn (those after the first began in this read).
    if (m_state.RxBuffer.back() != CommCR)
        return;
    std::string buffer = std::move(m_state.RxBuffer);
    m_state.RxBuffer.clear();
    auto began = m_rxBegan;
    while (!buffer.empty()) {
        takeReply(TakeWholeReply(buffer), began);
        began = now;
    }
    // Every reply owed has come: the frame waiting for the line goes out now, so that bytes after the reply hold it
    // no longer than they hold a frame that waited for nothing.
    if (m_waiting == Waiting::ToWrite && m_book.nothingOwed())
        writeFrame();
    // At a transfer's end a reply no write owes is enough: the unit is still answering.
    if (m_waiting == Waiting::ToBeSure)
        waitToBeSure();
}

void CommLink::waitToBeSure()
{
    const auto left = m_book.finalWaitLeft(MonotonicNow());
    if (left > ReplyBook::Duration::zero() && !m_book.slipSeen())
        startReplyTimer(left);
    else
        endTry();
}

void CommLink::takeReply(const std::string& reply, std::chrono::steady_clock::time_point began)
{
    const ReplyBook::Taken taken = m_book.take(reply, began);
    if (taken.role == ReplyBook::Role::Dropped)
        return;
    m_state.RxBuffer = reply;
    if (!taken.checksum.empty())
        m_state.ChecksumValue = taken.checksum;
    if (taken.role == ReplyBook::Role::Answer) {
        m_state.AnswerMayBeFrom = taken.mayBeFrom;
        m_state.CommResponse = reply;
        endTry();
        return;
    }
    switch (taken.verdict) {
    case RxVerdict::ChecksumMismatch:
        m_state.CommResponse.clear();
        endTry();
        if (!QuietComm && !m_quiet)
            showError("Receive checksum error!");
        return;
    case RxVerdict::NotForThisFrame:
        // Another command's record: dropped as a reply that cannot be read is.
        m_state.CommResponse.clear();
        endTry();
        return;
    default:
        m_state.CommResponse = reply;  // a refusal or an unknown reply
        endTry();
        return;
    }
}

void CommLink::onPortLineError(CommEvent event)
{
    if (m_state.CommMode == CommModes::None || m_state.ResponseDone)
        return;
    // Only a try whose frame went out has a reply for the event to stand for (dropped); before the frame goes
    // out, the characters are an earlier write's. What of the reply is still to come is owed, and the next try
    // waits for it or for the line to settle.
    if (m_waiting != Waiting::ForReply)
        return;
    m_state.CommResponse.clear();
    endTry();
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
    m_book.forgetOwed();
    if (m_state.ResponseDone) {
        m_lostWhileIdle = LostDevice{m_port.commPort(), description};
        return;
    }
    m_lostWhileIdle.reset();
    m_state.CommResponse = std::string(TimeoutMarker);
    m_state.LastAck = false;
    m_state.LastEnd = ExchangeEnd::PortLost;
    endTry();
    if (!m_quiet)
        showPortFailure({false, CommErrInvalidPort, description});
}

void CommLink::tmrComm_Timer()
{
    switch (m_waiting) {
    case Waiting::Nothing:
        stopReplyTimer();
        return;
    case Waiting::ToWrite: {
        if (tickAfterTheNotice())
            return;  // an owed reply already at the port is taken (and dropped) before the frame goes
        const auto now = MonotonicNow();
        m_book.settled(now);
        if (m_book.mayWrite(now))
            writeFrame();
        return;
    }
    case Waiting::ForReply:
        if (tickAfterTheNotice())
            return;  // what comes with the notice may answer, or end the try
        replyIntervalOver();
        return;
    case Waiting::ToBeSure:
        if (tickAfterTheNotice())
            return;
        waitToBeSure();
        return;
    }
}

// An event loop may run a timer before the port's notice of characters already there: the tick lets the notice
// run first (the link reads all that waits at each notice), so that it judges all that has come. A notice that
// does not come within a few turns (a port that stopped reading) holds the tick no longer.
bool CommLink::tickAfterTheNotice()
{
    constexpr int MostTurns = 8;
    const unsigned moves = m_moves;
    readPort();  // what the port holds already, whether or not its notice came
    if (moves != m_moves || m_state.ResponseDone || (m_timer && m_timer->isActive())) {
        m_ticksAfterNotice = 0;
        return true;  // what came has acted
    }
    if (!m_port.inputWaiting() || m_ticksAfterNotice >= MostTurns) {
        m_ticksAfterNotice = 0;
        return false;
    }
    ++m_ticksAfterNotice;
    QMetaObject::invokeMethod(
        this,
        [this, moves = m_moves] {
            if (moves == m_moves && !m_state.ResponseDone && m_timer && !m_timer->isActive())
                tmrComm_Timer();
            else
                m_ticksAfterNotice = 0;
        },
        Qt::QueuedConnection);
    return true;
}

void CommLink::replyIntervalOver()
{
    const auto now = MonotonicNow();
    m_book.timedOut(now);
    // A reply begun since the write (the buffer is emptied at each write) is let finish, within its bound from its
    // first character.
    if (!m_finishing && m_heardSinceWrite && m_book.mayBecomeItsReply(m_state.RxBuffer)) {
        const auto bound = m_rxBegan + m_book.finishBound(CharacterTime(m_port.parsedSettings()));
        if (bound > now) {
            m_finishing = true;
            startReplyTimer(bound - now);
            return;
        }
    }
    m_finishing = false;
    if (m_book.waitsPatiently()) {
        // Nothing else can answer it: a reply that begins within the unit's pace and the settle is still its own, and
        // one the unit answers before it (a reply that came meanwhile) moves that on, within the wait's firm end.
        const auto patience = m_book.patienceLeft(now);
        if (patience > ReplyBook::Duration::zero()) {
            startReplyTimer(patience);
            return;
        }
    }
    actOnTimeOut();
}

void CommLink::actOnTimeOut()
{
    const bool resending = !m_quiet && m_state.CommMode != CommModes::CheckSettings &&
                           m_state.CommMode != CommModes::Manual && m_state.TimeoutRetries < MaxResends;
    if (resending) {
        ++m_state.TimeoutRetries;
        writeFrame();  // at once: any reply to any of the frame's writes answers it
        return;
    }
    m_state.CommResponse = std::string(TimeoutMarker);
    m_state.LastEnd = ExchangeEnd::TimedOut;
    if (m_quiet || m_state.CommMode == CommModes::CheckSettings) {
        endTry();  // one reply time-out, no resend and no box
        return;
    }
    const bool nothingCame = !m_heardSinceWrite;
    endTry();
    if (m_state.CommMode == CommModes::Manual) {
        if (nothingCame)
            showError("Data transfer to/from the control was not successful." + CrLf + CrLf + "Verify connections." + CrLf +
                      "Verify comm settings on the computer and the control." + CrLf + CrLf +
                      "Retry the communication.");
        return;
    }
    m_state.LastAck = false;
    showError("Receive timeout!");
}

} // namespace km391
