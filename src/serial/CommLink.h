#pragma once
// The event-driven side of the serial link: one exchange at a time on the user-interface thread.
// SendAndWait writes a frame and waits in a local event loop that ends when the reply is complete,
// on time-out, on a line error, when the port's device goes away or when the link is reset; the port's
// notifications and the reply timer run inside that wait. No sleeping and no polling.
//
// Which reply answers which frame, and when a frame may go out, is one rule kept by the reply bookkeeping
// (comm/ReplyBook.h, where it is written out). This class keeps the port, the wait and the boxes, and tells the
// bookkeeping what happens.
//
// The reply timer (tmrComm) counts from the moment the frame has left the port (all of it handed to the device),
// never before, and it is a precise timer: the reply time-out is never shorter than its interval. Characters do
// not restart it. Its tick decides on all that has come (ReplyBook.h): it lets the port's notice of characters
// already there run first, takes them, lets a reply begun finish within its bound, and only then sends the frame
// again (at most three times) or ends the exchange with the mode's box: a silent unit gets the frame four times a
// second apart and the box one second after the last. The same timer holds the next frame back while an earlier
// write may still be answered.
#include "base/Clock.h"
#include "comm/ReplyBook.h"
#include "comm/UnitIdentity.h"
#include "platform/SerialPort.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QEventLoop;

namespace km391 {

// Values of CommMode.
namespace CommModes {
inline constexpr const char* None = "None";
inline constexpr const char* Send = "Send";
inline constexpr const char* Receive = "Receive";
inline constexpr const char* Manual = "Manual";
inline constexpr const char* CheckSettings = "CheckSettings";
inline constexpr const char* MonitorLD = "MonitorLD";
} // namespace CommModes

// How the last exchange ended.
enum class ExchangeEnd {
    Acknowledged,  // an acknowledgement (LastAck)
    Refused,       // the unit's refusal: "N" and a code (the refusal box has been shown outside "Manual")
    Unreadable,    // every try brought a reply that was neither, or one that was dropped (bad checksum,
                   // line error); the "Unknown Response =" box has been shown unless QuietComm
    TimedOut,      // no reply in time: the "Receive timeout!" box in the modes that show it
    Abandoned,     // nothing was written (port closed) or the link was reset while waiting; a call made
                   // inside another exchange's wait leaves LastEnd to that exchange
    PortLost,      // the port's device went away while waiting, or while the port stood open before (a
                   // USB adapter pulled out), or the port would not open for the exchange: the port is
                   // closed and its box ("Invalid Comm Port Number" for a device gone) has been shown
                   // (none when quiet)
};

// The link's variables, named as the rest of the program knows them. QuietComm, which the link
// reads, is program-wide (widgets/Globals.h).
struct CommLinkState {
    std::string CommMode = CommModes::None;
    std::string LastCommand;      // the frame of the exchange in progress
    std::string RxBuffer;         // the characters received for it
    std::string CommResponse = "\r";  // "" while waiting or after a dropped reply; CR after a time-out or reset
    bool ResponseDone = true;
    int TimeoutRetries = 0;       // resends by the reply timer in the exchange in progress, 0-3
    bool LastAck = false;         // the last SendAndWait ended with an acknowledgement
    ExchangeEnd LastEnd = ExchangeEnd::Abandoned;  // how the last SendAndWait or SendOnceQuietly ended
    std::string ChecksumValue;    // the checksum computed last, of a frame or a reply
    // The line's settings of the writes whose reply the last answer may be, the oldest first: its own frame's,
    // and after a probe (SendAndWaitAt) earlier frames' that could still be answered (empty without an answer).
    std::vector<std::string> AnswerMayBeFrom;
};

class CommLink : public QObject {
    Q_OBJECT
public:
    // The reply timer is the main window's tmrComm where one is given, else the link's own; its
    // interval is the program's reply time-out (1000 ms unless the intervals were shortened).
    explicit CommLink(SerialPort& port, QTimer* replyTimer = nullptr, QObject* parent = nullptr);
    ~CommLink() override;

    SerialPort& port() { return m_port; }
    const CommLinkState& state() const { return m_state; }
    void setCommMode(const std::string& mode) { m_state.CommMode = mode; }
    // The reply timer's interval (tests run short).
    void setReplyInterval(int ms);
    int replyInterval() const;
    bool replyTimerActive() const;

    // The unit identity: "ZTR", "C", "01", "010" until IdentifyUnit asks the unit; New and Open
    // put those values back with resetUnitIdentity.
    const UnitIdentity& unit() const { return m_unit; }
    void resetUnitIdentity() { m_unit = DocumentUnitIdentity(); }

    // One exchange: writes the frame (again on "N00", unknown or dropped replies, at most four
    // tries, each resent up to three times by the reply timer) and returns the final reply: the
    // acknowledgement, the refusal, or CR after a time-out or reset. A refusal outside "Manual"
    // mode shows the refusal box and resets the link. Returns CR at once, writing nothing, when
    // the port is closed or another exchange is in progress; when the port's device went away while
    // no exchange ran, the first exchange after shows the port's box (LastEnd PortLost).
    std::string SendAndWait(const std::string& frame);
    // One exchange tried once and quietly: the frame is written once (the port opened for it when
    // closed, and closed again afterwards), the reply waited for one reply interval, and no box is
    // shown whatever comes or does not. Returns the reply, or CR. For tidying up after a failure
    // the user has already been told about. A device that went away while the port stood open is left
    // to the next use of the port to report: nothing is written.
    std::string SendOnceQuietly(const std::string& frame);
    // SendAndWait at one of the paces of ReplyBook::Pace (its rule is written out in comm/ReplyBook.h): the
    // communication check's probe, whose answer may be an earlier probe's (AnswerMayBeFrom names the settings those
    // writes went at), and a frame that makes sure (the check's confirming probe, the loads of the unit's settings),
    // whose reply is waited for patiently.
    std::string SendAndWaitAt(const std::string& frame, ReplyBook::Pace pace);
    // Ends any exchange: mode "None", timer off, port closed, CommResponse CR. A reply on its way stays owed.
    void ResetComm();
    // A run begins (comm/ReplyBook.h, startCounting): the communication check before a transfer, Manual Comm or the
    // monitor calls it. What was learnt of the unit's pace, and any slip, is past.
    void StartCounting() { m_book.startCounting(); }
    // At a transfer's end, before its success: waits while a reply is owed, or, where a write was given up on, for
    // the unit's pace and a settle time after the last whole reply, and says whether the count held (no reply came
    // that no write owed, and none is still coming as the wait ends). No wait where nothing is owed and nothing was
    // given up on; the wait ends by a time set as it begins, whatever comes. False also when another exchange is in
    // progress, or when the port's device went away during the wait.
    bool MakeSureNothingIsStillComing();
    // Opens and closes the port (an open port stays open); on failure, or when the port's device went
    // away since the link last used it, shows the port's box and returns false.
    bool TestCommPort();
    // Opens the port when closed, as TestCommPort tests it, and leaves it open: the way every use of the
    // port opens it. False, with LastEnd PortLost, when the port will not open or its device went away
    // since the link last used it (the port's box has been shown).
    bool OpenCommPort();
    // Opens the port as OpenCommPort does, asks the unit "QDV" and keeps the identity from the reply
    // (every field "" when no acknowledgement came or the port would not open).
    void IdentifyUnit(const std::string& serialAddress);
    // Applies the unit gate to the identity, shows its box for a refusal and returns the result
    // ("" when the unit passes).
    std::string ApplyUnitGate(TransferDirection direction);

    // The link's handlers of the port's notifications and of the reply timer.
    void onPortWritten();
    void onPortReceived();
    void onPortLineError(CommEvent event);
    void onPortDeviceLost(const std::string& description);
    void tmrComm_Timer();

signals:
    // The reply timer has been started: a frame has left the port, or the link waits for the line to settle.
    void replyTimerStarted();
    // A wait of the link begins: a try of an exchange, or a transfer's end making sure.
    void waitBegan();

private:
    // What the try in progress waits for.
    enum class Waiting {
        Nothing,
        ToWrite,   // the line to settle, before the frame goes out: an earlier write may still be answered
        ForReply,  // the reply to the frame written, within the reply interval
        ToBeSure,  // a transfer's end: owed replies, or replies the unit may still send
    };

    // Ends the try: the timer stops and the resend count starts afresh before anything else (a box) can run.
    void endTry();
    void stopReplyTimer();
    void startReplyTimer(std::chrono::steady_clock::duration interval);
    void waitForResponse();
    // One try: the frame written (once the line allows it, and again by the reply timer) and the wait for its
    // reply, from a clean reply state.
    void runTry(const std::string& frame);
    // Writes the try's frame if the line allows it; else waits for the line to settle.
    void writeWhenTheLineAllows();
    // Drops waiting input and writes the try's frame; the reply timer starts once the frame has left the port.
    // The write owes a reply from then on.
    void writeFrame();
    // The tick meets characters the system holds whose notice has not run yet: it runs again once the notice has
    // (true). A tick that finds the state moved on meanwhile does nothing.
    bool tickAfterTheNotice();
    // The reply interval is over and all that came is taken: a reply begun is let finish, a patient frame waits the
    // settle, or the frame goes again or the try ends.
    void replyIntervalOver();
    // The frame written last has left the port: its reply interval starts.
    void frameLeftThePort();
    // Reads what waits at the port into the reply buffer, and books each whole reply once a read leaves the
    // buffer ending with CR.
    void readPort();
    // Books one whole reply, whose first character came at began, and acts on it: the answer or the try's reply
    // ends the try (a checksum that fails with its box); any other is dropped.
    void takeReply(const std::string& reply, std::chrono::steady_clock::time_point began);
    // The reply interval ran out: the frame goes out again, or the try ends.
    void actOnTimeOut();
    // LastEnd from the final reply of an exchange.
    void noteEnd(std::string_view response);
    // The end's wait goes on while a reply may still come and none has come that no write owed; else it ends.
    void waitToBeSure();
    void showError(const std::string& text);
    // The box of a port that cannot be used: "Invalid Comm Port Number", "Comm Port Already Open" or
    // "Error Opening Comm Port", by the failure's number.
    void showPortFailure(const PortOpenResult& failure);
    // Shows the box of a device that went away while no exchange ran, once: true when there was one.
    bool reportLossWhileIdle();
    enum class PortBoxes { Shown, None };
    // OpenCommPort, with or without the port's box.
    bool openPort(PortBoxes boxes);

    SerialPort& m_port;
    QPointer<QTimer> m_timer;  // the main window may delete its timer first
    CommLinkState m_state;
    UnitIdentity m_unit = DocumentUnitIdentity();
    QEventLoop* m_loop = nullptr;
    bool m_inExchange = false;
    bool m_quiet = false;  // the exchange in progress is SendOnceQuietly's
    // The port's device went away while no exchange ran (the port is closed): the port's number and
    // what the port said, until the next exchange or port test tells the user.
    struct LostDevice {
        std::string commPort;
        std::string description;
    };
    std::optional<LostDevice> m_lostWhileIdle;
    ReplyBook m_book;
    std::chrono::milliseconds m_replyInterval;
    Waiting m_waiting = Waiting::Nothing;
    bool m_frameLeaving = false;    // the frame written last has not all left the port yet
    bool m_heardSinceWrite = false; // a character came since the try's frame went out
    bool m_finishing = false;       // the reply interval is over, and a reply begun is let finish
    unsigned m_moves = 0;           // counts writes and the ends of tries: a tick waiting for a notice acts only
                                    // while nothing has moved
    int m_ticksAfterNotice = 0;     // the tick's turns waiting for the port's notice
    std::chrono::steady_clock::time_point m_rxBegan{};  // when the first character in RxBuffer came
};

} // namespace km391
