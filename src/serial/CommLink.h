#pragma once
// The event-driven side of the serial link: one exchange at a time on the user-interface thread.
// SendAndWait writes a frame and waits in a local event loop that ends when the reply is complete,
// on time-out, on a line error, when the port's device goes away or when the link is reset; the port's
// notifications and the reply timer run inside that wait. No sleeping and no polling.
//
// The reply timer is a precise timer: the reply time-out is never shorter than its interval (a coarse
// timer may run out up to 5 % early, and a resend then throws away the reply that was on its way).
//
// The unit answers every frame with one reply, ending with CR. A frame written again before its reply came
// (a resend), or an exchange reset while its reply was on the way, leaves a reply still due that the program
// no longer waits for: the link counts those replies and drops each as it comes, before it takes a reply as
// the answer to the frame it waits on, so a reply is never taken for a later frame's, nor joined with one;
// characters read in one go that hold two replies are two replies. A reply time-out without a character from
// the unit, during a wait or before an exchange starts, forgets what was still due: the unit did not hear
// those frames, or their replies were lost (one that comes while the port stands closed is gone). Where a
// frame went out again and the one reply that came after it was dropped as the earlier write's, a reply
// time-out with nothing more makes it the answer after all: the unit had not heard the earlier write.
#include "base/Clock.h"
#include "comm/UnitIdentity.h"
#include "platform/SerialPort.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <string>
#include <string_view>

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
    // closed, and closed again afterwards), the reply waited for one reply time-out, and no box is
    // shown whatever comes or does not. Returns the reply, or CR. For tidying up after a failure
    // the user has already been told about. A device that went away while the port stood open is left
    // to the next use of the port to report: nothing is written.
    std::string SendOnceQuietly(const std::string& frame);
    // Drops waiting input, writes the frame and starts the reply timer. A reply to the frame written before
    // that has not come whole is still due from then on.
    void OutputFrame(const std::string& frame);
    // Ends any exchange: mode "None", timer off, port closed, CommResponse CR. A reply on its way stays due.
    void ResetComm();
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
    void onPortReceived();
    void onPortLineError(CommEvent event);
    void onPortDeviceLost(const std::string& description);
    void tmrComm_Timer();

private:
    void endExchange();
    void stopReplyTimer();
    void waitForResponse();
    // One write of frame and the wait for its reply, from a clean reply state.
    void exchangeOnce(const std::string& frame);
    // The reply of the frame waited on has come whole (or stands for it: a line event): nothing more of it
    // is due.
    void replyCame() { m_replyOwed = false; }
    // A reply still due has come whole: it is dropped.
    void dropDueReply(std::string reply);
    // Drops each whole reply still due off the front of buffer; false while the front of one still due waits for
    // its CR (it stays in buffer).
    bool dropDueRepliesFrom(std::string& buffer);
    // Takes reply as the answer to the frame waited on and judges it: an acknowledgement, a refusal or an
    // unknown reply ends the wait with it; one whose checksum fails is dropped, with its box.
    void takeReply(std::string reply);
    // Drops what is waiting at the port before a frame goes out.
    void dropWaitingInput();
    // Forgets every reply still due.
    void forgetDueReplies();
    // A call of SendAndWait or SendOnceQuietly begins or ends: the writes of its frame are counted afresh.
    void startCall();
    // Forgets the replies still due once the line has been quiet for a reply time-out since a frame went out
    // or a character came: they are not coming.
    void forgetRepliesAfterSilence();
    // LastEnd from the final reply of an exchange.
    void noteEnd(std::string_view response);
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
    // Replies the unit still owes for frames written before the last one, oldest first: each is dropped when
    // it comes. The last m_ownRepliesDue of them answer writes of the frame the running call sends.
    int m_repliesDue = 0;
    int m_ownRepliesDue = 0;
    int m_callWrites = 0;  // writes of the running call's frame
    // The last reply dropped, when it answered a write of the running call's frame and nothing came after it.
    std::optional<std::string> m_droppedOwnReply;
    // The reply to the last frame written has not come whole.
    bool m_replyOwed = false;
    // Something came from the unit since the last frame was written.
    bool m_heardSinceWrite = false;
    // When the line last carried something: a frame written, characters read.
    MonotonicTime m_lastLineActivity{};
};

} // namespace km391
