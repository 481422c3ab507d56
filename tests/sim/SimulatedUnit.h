#pragma once
// A simulated 3318M-200 on a pseudo-terminal pair. The program's real serial port opens the slave
// side by path; the unit reads the master side on the Qt event loop (no thread, no sleeping), keeps
// a memory image of its records, answers every command of the protocol and can be told to
// misbehave. It answers only while the PC's serial settings (told through SimLinkedPort, since a
// pseudo-terminal carries no parity or data bits) equal its own, and switches its own settings
// after acknowledging "LCM".
#include "sim/SimRecords.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace km391::sim {

class SimClock;

class SimulatedUnit : public QObject {
    Q_OBJECT
public:
    explicit SimulatedUnit(QObject* parent = nullptr);
    ~SimulatedUnit() override;

    // The slave side, for the port table's configured path.
    std::string slavePath() const { return m_slavePath; }

    // ---- Memory image ------------------------------------------------------------------------
    const MemoryImage& memory() const { return m_memory; }
    std::string record(const std::string& key) const;
    void setRecord(const std::string& key, std::string value) { m_memory[key] = std::move(value); }
    void resetToFactory();
    // The identification data of "QDV" (series, a separator, type, model, a separator, firmware).
    void setIdentity(std::string_view series, std::string_view type, std::string_view model,
                     std::string_view firmware);
    void setIdentificationData(std::string data) { m_memory["QDV"] = std::move(data); }
    bool inProgramMode() const { return m_programMode; }
    void setProgramMode(bool on) { m_programMode = on; }

    // ---- Serial settings ---------------------------------------------------------------------
    std::string settings() const { return m_settings; }
    void setSettings(std::string text) { m_settings = std::move(text); }
    std::string pcSettings() const { return m_pcSettings; }
    void setPcSettings(std::string text) { m_pcSettings = std::move(text); }

    // ---- Behaviour ---------------------------------------------------------------------------
    // The unit hears every frame at its baud rate, whatever the parity and character size (as a unit that ignores
    // parity errors, or one that sees only what a pseudo-terminal carries: the baud rate); it answers at its own
    // settings all the same. Unset: it hears only frames at its own settings.
    void setHearsItsBaud(bool hears) { m_hearsItsBaud = hears; }
    // Answers nothing at all while set.
    void setSilent(bool silent) { m_silent = silent; }
    // The next k frames go unanswered.
    void queueSilence(int k = 1);
    // The next k frames are answered with "N" + code (two characters), whatever they ask.
    void queueRefusal(const std::string& code, int k = 1);
    // The next frame is answered with exactly these bytes (no checksum or CR added).
    void queueRawReply(std::string bytes);
    // Writes bytes to the line at once, outside any exchange.
    void sendRaw(const std::string& bytes) { writeMaster(bytes); }
    // The next k replies carry a wrong checksum.
    void queueGarbledChecksum(int k = 1);
    // The next frame is answered late: its reply goes out ms after the program wrote the frame (and the
    // replies to the frames after it after that, in turn, as the unit answers one frame after the other).
    void queueLateReply(int ms);
    // While held, nothing goes out; what was due meanwhile goes out at the release in one write, as a line
    // that the program reads only after the replies have come hands them over in one read.
    void holdReplies() { m_held = true; }
    void releaseHeldReplies();
    // Replies in lower case, checksum digits included.
    void setLowerCase(bool lower) { m_lowerCase = lower; }
    // Each reply goes out in pieces of these sizes (the rest in a last piece); each piece after the
    // program has read the one before and gapMs more.
    void setReplyChunks(std::vector<std::size_t> sizes, int gapMs = 0);
    // Bytes sent after each reply's CR: in the same write, or as a piece of their own once the
    // program has read the reply and delayMs more.
    void setTrailingBytes(std::string bytes, bool sameWrite, int delayMs = 0);
    // Every reply goes out this long after the program wrote its frame (at once when the unit reads the frame
    // later than that), and no sooner than this long after the reply before it: the unit answers one frame
    // after the other.
    void setReplyDelay(int ms) { m_replyDelayMs = ms; }
    // The delay of each reply from now on, drawn anew for every frame (a unit whose pace wanders); none: setReplyDelay's.
    void setReplyDelays(std::function<int()> delayMs) { m_delays = std::move(delayMs); }
    // A unit that works one frame at a time: each frame it has read waits its turn, and is acted on (a load kept,
    // program mode entered or left, new settings taken) only as its reply goes out. A frame that comes at other settings
    // than the unit's at that moment is noise, as ever: a unit still busy with the frames before "LCM" cannot read
    // one sent at the new settings.
    void setAnswersInTurn(bool inTurn) { m_inTurn = inTurn; }
    // Frames read and not yet acted on.
    std::size_t framesWaitingTheirTurn() const { return m_turns.size(); }
    // Paces the line as a real one at the unit's settings: each reply goes out when the frame and
    // the reply would have crossed the wire (start bit, data bits, parity bit, stop bits per byte).
    void setLinePacing(bool on) { m_pacing = on; }
    // Time one byte needs on the wire at a settings text ("19200,E,7,1": 10 bits).
    static std::chrono::nanoseconds ByteTime(const std::string& settings);
    // Back to a well-behaved unit (memory and settings unchanged).
    void clearBehaviour();
    // The line goes away as a pulled-out USB adapter does: both ends of the terminal pair are closed,
    // so the program's open port fails and its device path is gone. The unit hears nothing after it.
    void unplug();
    bool unplugged() const { return m_master < 0; }

    // ---- Log ---------------------------------------------------------------------------------
    // Every complete frame received, ">" to CR, as it came.
    const std::vector<std::string>& frames() const { return m_frames; }
    // The PC's settings at which each frame came (a frame at other settings than the unit's own is
    // logged too; the unit does not answer it).
    const std::vector<std::string>& frameSettings() const { return m_frameSettings; }
    // When each frame arrived, and when each reply was complete on the line (its last piece written).
    const std::vector<std::chrono::steady_clock::time_point>& frameTimes() const { return m_frameTimes; }
    const std::vector<std::chrono::steady_clock::time_point>& replyTimes() const { return m_replyTimes; }
    // The mnemonic of each frame, in order.
    std::vector<std::string> mnemonics() const;
    void clearLog()
    {
        m_frames.clear();
        m_frameSettings.clear();
        m_replies.clear();
        m_frameTimes.clear();
        m_replyTimes.clear();
    }
    int countFrames(std::string_view mnemonic) const;
    // Every reply sent, as built (before any splitting).
    const std::vector<std::string>& replies() const { return m_replies; }
    // Time spent inside the unit's own handling (for the benchmark).
    std::chrono::nanoseconds handlingTime() const { return m_handling; }

    // ---- The line at rest ---------------------------------------------------------------------
    // Nothing is under way on the line: the unit has read every byte the program wrote, has no reply
    // or piece of one left to send, and the program has read (or dropped) everything the unit sent.
    // Nothing more can come to the program until it writes again. False once the unit is unplugged:
    // what follows is the program's port noticing the device gone. Needs the port wrapper (linkReader).
    bool lineQuiet() const;
    // Time may not move yet: characters the program wrote that the unit has not read, characters the unit wrote
    // that the program's port has not taken in (counted only while the program listens, its port open at this
    // unit), or replies the test holds.
    bool lineBusy(bool programListening) const;

    // The clock the unit's delays and pace run on (the machine's while none is given).
    void setClock(SimClock* clock) { m_clock = clock; }

    // ---- From the port wrapper ---------------------------------------------------------------
    void linkReader() { m_readerLinked = true; }
    void noteProgramRead(std::size_t bytes);
    void noteProgramDiscard();
    // The program handed bytes to its port for the unit.
    void noteProgramWrite(std::size_t bytes);
    // The program opened its port: what it had not written yet when it closed the port is gone, and so is
    // what the unit sent while the port stood closed, as on a wire (a closed port hears nothing). Qt 6.8's
    // QSerialPort empties the terminal at its open; Qt 6.4's keeps what waited there, so the unit empties it.
    void noteProgramOpen();

signals:
    void frameReceived();
    // A piece of a reply (or trailing bytes) has been written to the line.
    void replyWritten();
    // Either end read or wrote: lineQuiet may have changed.
    void lineActivity();

private:
    enum class Action { Normal, Silent, Refuse, Garble, Raw, Late };
    struct QueuedAction {
        Action action;
        std::string code;
        int delayMs = 0;  // Late: the reply's delay
    };
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    // A piece of output: the first piece of a reply goes out at notBefore and gapMs after the piece before
    // it; a piece that waits for the program's read goes out gapMs after that read.
    struct Piece {
        std::string bytes;
        TimePoint notBefore{};
        int gapMs = 0;
        bool afterRead = false;
        bool endsReply = false;  // holds the reply's last character
    };

    void onReadable();
    // Whether a frame that came at the PC's settings is one the unit hears.
    bool hears(const std::string& pcSettings) const;
    void handleFrame(const std::string& frame);
    std::string answer(std::string_view body);  // the reply data: "A..." or "Nxx" without checksum/CR
    // Queues a reply (delayMs: its delay after the frame was written; the unit's own delay when negative).
    void sendReply(std::string reply, bool garble, int delayMs = -1);
    // "A" data and checksum, or "N" and a code, with the CR (the checksum spoilt where garble says).
    std::string framed(std::string reply, bool garble) const;
    // Answers the frame: at once, or in its turn (setAnswersInTurn).
    void answerFrame(std::string body, bool garble, int delayMs = -1);
    // The unit's next turn, once the one before is done.
    void takeNextTurn();
    void queueOutput(const std::string& reply, int delayMs);
    void pumpOutput();
    // Writes the first count pieces of the output in one write.
    void sendPieces(std::size_t count);
    void writeMaster(const std::string& bytes);
    // When the next piece of output is due to go out (its time and its gap after the piece before it).
    TimePoint nextPieceDue(const Piece& next, TimePoint now) const;
    // When the program wrote the frame whose last character the unit has just read.
    TimePoint frameWriteTime();

    TimePoint now() const;
    // Characters written to the line that the program's port has not taken in yet.
    std::size_t waitingForTheProgram() const;

    SimClock* m_clock = nullptr;
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    std::unique_ptr<QSocketNotifier> m_notifier;

    MemoryImage m_memory;
    bool m_programMode = false;
    std::string m_settings = "19200,E,7,1";
    std::string m_pcSettings = "19200,E,7,1";

    bool m_silent = false;
    bool m_hearsItsBaud = false;
    std::deque<QueuedAction> m_actions;
    int m_garbleNext = 0;
    bool m_lowerCase = false;
    std::vector<std::size_t> m_chunks;
    int m_chunkGapMs = 0;
    std::string m_trailing;
    bool m_trailingSameWrite = true;
    int m_trailingDelayMs = 0;
    int m_replyDelayMs = 0;
    std::function<int()> m_delays;
    bool m_pacing = false;
    // Frames waiting their turn (setAnswersInTurn): what to answer, and when the reply is due.
    struct Turn {
        std::string body;
        bool garble = false;
        TimePoint due{};
    };
    bool m_inTurn = false;
    std::deque<Turn> m_turns;
    bool m_turnScheduled = false;
    TimePoint m_lastTurnDue{};
    std::chrono::steady_clock::time_point m_frameArrival;
    TimePoint m_frameWritten;
    std::size_t m_frameBytes = 0;
    bool m_held = false;
    TimePoint m_lastPieceSent{};  // when the last piece was due to go out (or went, if sooner)
    // The program's writes, by the count of characters written up to the end of each, and when; and how many
    // characters of them the unit has read.
    std::deque<std::pair<std::size_t, TimePoint>> m_programWrites;
    std::size_t m_programWritten = 0;
    std::size_t m_readFromProgram = 0;

    std::string m_input;
    bool m_inFrame = false;
    std::vector<std::string> m_frames;
    std::vector<std::string> m_frameSettings;
    std::vector<std::chrono::steady_clock::time_point> m_frameTimes;
    std::vector<std::chrono::steady_clock::time_point> m_replyTimes;
    std::vector<std::string> m_replies;
    std::deque<Piece> m_output;
    bool m_pieceScheduled = false;
    bool m_readerLinked = false;
    std::size_t m_unread = 0;   // written by the unit, not yet read or dropped by the program
    std::size_t m_inbound = 0;  // written by the program, not yet read by the unit
    std::chrono::nanoseconds m_handling{0};
};

} // namespace km391::sim
