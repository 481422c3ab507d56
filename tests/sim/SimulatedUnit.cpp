/*
 * Plays the unit at the far end of a pseudo-terminal: what the program writes is cut into frames,
 * each is checked and answered out of the memory image, and the reply leaves through a queue of
 * timed pieces. Control runs from onReadable through handleFrame and answer to that queue, which
 * pumpOutput empties as time, the program's reads and a hold allow. Counts of bytes written,
 * received and not yet read tell whether the line is at rest, so the port has to report the
 * program's opens, writes, reads and discards through the noteProgram calls.
 */
#include "sim/SimulatedUnit.h"

#include "comm/CommFrame.h"
#include "platform/SerialPort.h"
#include "sim/SimClock.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace km391::sim {
namespace {
// The most characters a frame may gather, its start character included, before it is dropped and
// answered with N03.
constexpr std::size_t MaxFrame = 256;

bool AllOf(std::string_view s, RecordChars chars)
{
    // An empty text passes for any kind of characters, which is why AllDigits tests for one
    // itself.
    for (const char c : s) {
        const bool digit = c >= '0' && c <= '9';
        const bool hex = digit || (c >= 'A' && c <= 'F');
        if ((chars == RecordChars::Digits && !digit) || (chars == RecordChars::Hex && !hex))
            return false;
    }
    return true;
}

bool AllDigits(std::string_view s)
{
    return !s.empty() && AllOf(s, RecordChars::Digits);
}

// The settings the unit takes from a communication settings record: baud and parity codes; seven
// data bits with parity, eight without.
std::string SettingsFromRecord(std::string_view record)
{
    static const char* bauds[] = {"19200", "9600", "4800", "2400", "1200"};
    static const char* parities[] = {"E,7", "O,7", "N,8"};
    // The codes index the tables directly; the validator of the "LCM" format has kept them within
    // 0-4 and 0-2 by then. A record that begins "12" gives "9600,N,8,1".
    const int baud = record[0] - '0';
    const int parity = record[1] - '0';
    return std::string(bauds[baud]) + "," + parities[parity] + ",1";
}
} // namespace

SimulatedUnit::SimulatedUnit(QObject* parent) : QObject(parent), m_memory(FactoryMemoryImage())
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    m_slavePath = name;
    // The unit keeps its own handle on the slave so the master never sees a hang-up while the
    // program's port is closed; the line is raw both ways.
    termios raw{};
    ::tcgetattr(m_slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_slave, TCSANOW, &raw);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // The master was made non-blocking above because onReadable reads until nothing is left, and a
    // blocking read would hang there.
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SimulatedUnit::onReadable);
}

SimulatedUnit::~SimulatedUnit()
{
    unplug();
}

void SimulatedUnit::unplug()
{
    // The notifier goes before the descriptor it watches is closed. With both handles at -1 a
    // second call, such as the destructor's after a test has unplugged the unit, closes nothing. A
    // turn already scheduled finds the list empty and returns.
    m_notifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
    m_turns.clear();
}

std::string SimulatedUnit::record(const std::string& key) const
{
    const auto it = m_memory.find(key);
    return it == m_memory.end() ? std::string() : it->second;
}

void SimulatedUnit::resetToFactory()
{
    // Also brings back the default identity, which is part of the image. The settings the unit
    // listens at and the queued actions stay as they are.
    m_memory = FactoryMemoryImage();
    m_programMode = false;
}

void SimulatedUnit::setIdentity(std::string_view series, std::string_view type, std::string_view model,
                                std::string_view firmware)
{
    m_memory["QDV"] = IdentificationData(series, type, model, firmware);
}

void SimulatedUnit::queueSilence(int k)
{
    // One entry serves one frame: handleFrame takes them from the front, in the order they were
    // queued.
    for (int i = 0; i < k; ++i)
        m_actions.push_back({Action::Silent, {}});
}

void SimulatedUnit::queueRefusal(const std::string& code, int k)
{
    // The code comes without its leading N: "16" is sent as N16.
    for (int i = 0; i < k; ++i)
        m_actions.push_back({Action::Refuse, code});
}

void SimulatedUnit::queueRawReply(std::string bytes)
{
    // These bytes go out as they are, with no checksum, carriage return or lower-casing added.
    m_actions.push_back({Action::Raw, std::move(bytes)});
}

void SimulatedUnit::queueGarbledChecksum(int k)
{
    for (int i = 0; i < k; ++i)
        m_actions.push_back({Action::Garble, {}});
}

void SimulatedUnit::queueLateReply(int ms)
{
    m_actions.push_back({Action::Late, {}, ms});
}

void SimulatedUnit::releaseHeldReplies()
{
    // Lifted first, since pumpOutput sends nothing during a hold. All that is queued then leaves
    // in one write, whatever times and gaps its pieces had.
    m_held = false;
    sendPieces(m_output.size());
    pumpOutput();
}

void SimulatedUnit::setReplyChunks(std::vector<std::size_t> sizes, int gapMs)
{
    m_chunks = std::move(sizes);
    m_chunkGapMs = gapMs;
}

void SimulatedUnit::setTrailingBytes(std::string bytes, bool sameWrite, int delayMs)
{
    m_trailing = std::move(bytes);
    m_trailingSameWrite = sameWrite;
    m_trailingDelayMs = delayMs;
}

bool SimulatedUnit::hears(const std::string& pcSettings) const
{
    if (!m_hearsItsBaud)
        return pcSettings == m_settings;
    // Compares the text before the first comma: a unit at "19200,E,7,1" then hears a program at
    // "19200,N,8,1", which the full comparison above would turn away.
    const auto baud = [](const std::string& settings) { return settings.substr(0, settings.find(',')); };
    return baud(pcSettings) == baud(m_settings);
}

void SimulatedUnit::clearBehaviour()
{
    m_silent = false;
    m_hearsItsBaud = false;
    m_actions.clear();
    m_lowerCase = false;
    m_chunks.clear();
    m_chunkGapMs = 0;
    m_trailing.clear();
    m_replyDelayMs = 0;
    m_delays = nullptr;
    m_inTurn = false;
    if (m_held)
        releaseHeldReplies();
}

std::vector<std::string> SimulatedUnit::mnemonics() const
{
    std::vector<std::string> out;
    // The mnemonic follows the start character and two address digits. A frame too short for one
    // gives an empty entry, so the positions still match those of the received frames.
    for (const auto& f : m_frames)
        out.push_back(f.size() >= 6 ? f.substr(3, 3) : std::string());
    return out;
}

std::chrono::nanoseconds SimulatedUnit::ByteTime(const std::string& settings)
{
    const auto parsed = ParseSerialSettings(settings);
    return CharacterTime(parsed ? *parsed : SerialSettings{});
}

int SimulatedUnit::countFrames(std::string_view mnemonic) const
{
    int n = 0;
    for (const auto& f : m_frames)
        if (f.size() >= 6 && std::string_view(f).substr(3, 3) == mnemonic)
            ++n;
    return n;
}

void SimulatedUnit::noteProgramRead(std::size_t bytes)
{
    // Held at zero, because the count is unsigned and a read may bring more than was counted. The
    // count falls before pumpOutput runs, as the next piece may be waiting for just this read.
    m_unread = bytes >= m_unread ? 0 : m_unread - bytes;
    pumpOutput();
    emit lineActivity();
}

void SimulatedUnit::noteProgramDiscard()
{
    m_unread = 0;
    pumpOutput();
    emit lineActivity();
}

void SimulatedUnit::noteProgramWrite(std::size_t bytes)
{
    m_inbound += bytes;
    m_programWritten += bytes;
    // Keeps the running total at the end of each write with its time; frameWriteTime finds a
    // frame's write by it.
    m_programWrites.emplace_back(m_programWritten, now());
    emit lineActivity();
}

void SimulatedUnit::noteProgramOpen()
{
    // Throws away what the unit sent before the program opened the port, to match the count set to
    // zero below.
    if (m_slave >= 0)
        ::tcflush(m_slave, TCIFLUSH);
    m_unread = 0;
    m_inbound = 0;
    // Lines the two running totals up again; otherwise bytes that were written but not received
    // would shift every later lookup in frameWriteTime.
    m_programWritten = m_readFromProgram;
    m_programWrites.clear();
}

SimulatedUnit::TimePoint SimulatedUnit::frameWriteTime()
{
    // Finds the write that brought the byte just received. With writes that end at totals 10 and
    // 15, a frame whose last byte is the 12th drops the first entry and takes the time of the
    // second. With no write on record the present time stands in.
    while (!m_programWrites.empty() && m_programWrites.front().first < m_readFromProgram)
        m_programWrites.pop_front();
    return m_programWrites.empty() ? now() : m_programWrites.front().second;
}

SimulatedUnit::TimePoint SimulatedUnit::nextPieceDue(const Piece& next, TimePoint now) const
{
    // The gap of such a piece starts when the program's read is noticed, so the result is valid
    // just for the moment it is asked.
    if (next.afterRead)
        return now + std::chrono::milliseconds(next.gapMs);
    return std::max(next.notBefore, m_lastPieceSent + std::chrono::milliseconds(next.gapMs));
}

bool SimulatedUnit::lineQuiet() const
{
    // Stricter than lineBusy: a reply still waiting for its time also counts against it.
    return m_master >= 0 && m_readerLinked && m_inbound == 0 && m_output.empty() && !m_pieceScheduled &&
           m_unread == 0 && m_turns.empty();
}

SimulatedUnit::TimePoint SimulatedUnit::now() const
{
    return m_clock ? m_clock->now() : std::chrono::steady_clock::now();
}

std::size_t SimulatedUnit::waitingForTheProgram() const
{
    int count = 0;
    // Asks through the unit's own handle on the slave how many bytes lie there unread; an
    // unplugged unit or a failed call gives 0.
    if (m_slave < 0 || ::ioctl(m_slave, FIONREAD, &count) != 0)
        return 0;
    return static_cast<std::size_t>(std::max(count, 0));
}

bool SimulatedUnit::lineBusy(bool programListening) const
{
    // A reply that waits for its time is left out on purpose: the clock stands still while this is
    // true and would never reach that time. Held output does count, so the link's timer on that
    // clock cannot run out during a hold.
    return (m_master >= 0 && m_inbound > 0) || (programListening && waitingForTheProgram() > 0) ||
           (m_held && !m_output.empty());
}

void SimulatedUnit::onReadable()
{
    const auto start = now();
    char buf[512];
    bool read = false;
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        read = true;
        const auto count = static_cast<std::size_t>(n);
        // Held at zero in case more bytes arrive than were reported as written.
        m_inbound = count >= m_inbound ? 0 : m_inbound - count;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            ++m_readFromProgram;
            if (c == CommFrameStart) {
                m_input.assign(1, c);  // a new frame starts; anything unfinished is dropped
                m_inFrame = true;
            } else if (m_inFrame) {
                m_input += c;
                if (c == CommCR) {
                    m_inFrame = false;
                    // Has to come before handleFrame, because reply times are counted from it. The
                    // total already includes this closing carriage return.
                    m_frameWritten = frameWriteTime();
                    handleFrame(m_input);
                    m_input.clear();
                } else if (m_input.size() > MaxFrame) {
                    // Answered without waiting for a carriage return; the rest of the overlong
                    // input is ignored until the next start character.
                    m_inFrame = false;
                    m_input.clear();
                    sendReply("N03", false);
                }
            }
        }
    }
    // Frames are answered inside the loop, so this covers the answering as well as the reading.
    m_handling += now() - start;
    if (read)
        emit lineActivity();
}

void SimulatedUnit::handleFrame(const std::string& frame)
{
    // Recorded before any test, so the lists also hold frames that get no reply. The tests for
    // settings, address and silence come before a queued action is taken: a frame they turn away
    // uses none up.
    m_frames.push_back(frame);
    m_frameSettings.push_back(m_pcSettings);
    m_frameArrival = now();
    m_frameTimes.push_back(m_frameArrival);
    m_frameBytes = frame.size();
    emit frameReceived();
    if (!hears(m_pcSettings))
        return;  // at other settings the unit sees only noise
    // Leaves off the start character and the carriage return.
    const std::string_view body = std::string_view(frame).substr(1, frame.size() - 2);
    if (body.size() >= 2 && body.substr(0, 2) != "00")
        return;  // another unit's address
    if (m_silent)
        return;
    // Asked once for each frame that gets this far; the value stays in force for later replies
    // too.
    if (m_delays)
        m_replyDelayMs = m_delays();
    QueuedAction queued{Action::Normal, {}};
    if (!m_actions.empty()) {
        queued = m_actions.front();
        m_actions.pop_front();
    }
    switch (queued.action) {
    case Action::Silent: return;
    case Action::Late: answerFrame(std::string(body), false, queued.delayMs); return;
    case Action::Refuse: sendReply("N" + queued.code, false); return;
    case Action::Garble: answerFrame(std::string(body), true); return;
    case Action::Normal: answerFrame(std::string(body), false); return;
    case Action::Raw:
        m_replies.push_back(queued.code);
        queueOutput(queued.code, m_replyDelayMs);
        return;
    }
}

std::string SimulatedUnit::answer(std::string_view body)
{
    // Two address digits, three of mnemonic and two of checksum are the least a body can have. The
    // order of the tests below decides which refusal is sent when several would fit.
    if (body.size() < 7)
        return "N05";
    const std::string_view sum = body.substr(body.size() - 2);
    // The checksum is taken over everything before it, the address included.
    const std::string_view span = body.substr(0, body.size() - 2);
    if (FrameChecksum(span) != sum)
        return "N02";
    const std::string mnemonic(span.substr(2, 3));
    const std::string_view data = span.substr(5);

    if (mnemonic == "QDV")
        return "A" + record("QDV");
    if (mnemonic == "EPM") {
        m_programMode = true;
        return "A";
    }
    if (mnemonic == "XPM") {
        m_programMode = false;
        return "A";
    }
    if (const SimRecordFormat* f = FindFormatByQuery(mnemonic)) {
        const auto width = static_cast<std::size_t>(f->indexWidth);
        // The index has to fill its width exactly: "QMS5" is refused with N05, while "QMS41" is
        // well formed but above the highest index, 40, and gets N16.
        if (data.size() != width || (width > 0 && !AllDigits(data)))
            return "N05";
        if (width > 0 && std::stoi(std::string(data)) > f->indexMax)
            return "N16";
        const std::string value = record(f->query + std::string(data));
        return "A" + (f->escaped ? EscapeCommData(value) : value);
    }
    if (const SimRecordFormat* f = FindFormatByLoad(mnemonic)) {
        if (!m_programMode)
            return "N10";
        // Unescaped before the length test, because the format's length is that of the plain
        // record.
        const std::string rec = f->escaped ? UnescapeCommData(data) : std::string(data);
        const auto width = static_cast<std::size_t>(f->indexWidth);
        if (rec.size() != f->length)
            return "N05";
        const std::string index = rec.substr(0, width);
        if (width > 0 && !AllDigits(index))
            return "N05";
        if (width > 0 && std::stoi(index) > f->indexMax)
            return "N16";
        // The index was checked above and is left out here. The validator comes last and may rely
        // on the length and the characters.
        if (!AllOf(std::string_view(rec).substr(width), f->chars))
            return "N05";
        if (f->validate) {
            const std::string code = f->validate(rec);
            if (!code.empty())
                return "N" + code;
        }
        // Kept under the query mnemonic, so that a load of "LRG" with index 07 is what "QRG07"
        // reports afterwards.
        m_memory[f->query + index] = rec;
        if (mnemonic == "LCM")
            m_settings = SettingsFromRecord(rec);  // after this acknowledgement, at the new settings
        return "A";
    }
    return "N01";
}

void SimulatedUnit::answerFrame(std::string body, bool garble, int delayMs)
{
    // Out of turn, the frame is carried out as it arrives and just its reply waits. In turn, the
    // frame itself waits, so a load changes the memory when its turn comes.
    if (!m_inTurn) {
        sendReply(answer(body), garble, delayMs);
        return;
    }
    // Its reply is due its delay after the frame was written (and after the frame has crossed a paced line), and the
    // unit's pace after the reply before it: the unit takes one frame after the other.
    TimePoint due = m_frameWritten + std::chrono::milliseconds(delayMs < 0 ? m_replyDelayMs : delayMs);
    if (m_pacing)
        due = std::max<TimePoint>(due, m_frameArrival + std::chrono::duration_cast<Duration>(
                                           ByteTime(m_settings) * static_cast<long long>(m_frameBytes)));
    // With a delay of 50 ms and frames written at 0 and 10 ms, the first is due at 50. If it still
    // waits when the second arrives, the second is due at 100 rather than 60.
    if (!m_turns.empty() || m_turnScheduled)
        due = std::max(due, m_lastTurnDue + std::chrono::milliseconds(m_replyDelayMs));
    m_lastTurnDue = due;
    m_turns.push_back({std::move(body), garble, due});
    takeNextTurn();
}

void SimulatedUnit::takeNextTurn()
{
    // One callback is under way at a time; it calls this method again for the next turn.
    if (m_turnScheduled || m_turns.empty())
        return;
    const auto turn = [this] {
        m_turnScheduled = false;
        if (m_turns.empty())
            return;
        const Turn next = std::move(m_turns.front());
        m_turns.pop_front();
        std::string reply = framed(answer(next.body), next.garble);
        m_replies.push_back(reply);
        Duration onTheWire{0};
        if (m_pacing)
            onTheWire = std::chrono::duration_cast<Duration>(ByteTime(m_settings) * static_cast<long long>(reply.size()));
        // The whole reply is one piece: chunk sizes and trailing bytes apply to queueOutput and
        // not here.
        Piece piece{std::move(reply), now() + onTheWire, 0, false, true};
        m_output.push_back(std::move(piece));
        pumpOutput();
        takeNextTurn();
        emit lineActivity();
    };
    m_turnScheduled = true;
    const TimePoint due = m_turns.front().due;
    // The clock runs the turn exactly when due. A real timer takes whole milliseconds, so the wait
    // is rounded up, 2.3 ms to 3, and the turn does not come early; a time already past gives 0.
    if (m_clock)
        m_clock->callAt(due, this, turn);
    else
        QTimer::singleShot(std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(due - now()).count()),
                           Qt::PreciseTimer, this, turn);
}

std::string SimulatedUnit::framed(std::string reply, bool garble) const
{
    // Needs a reply of at least one character. An A reply carries a checksum over its data without
    // the A; an N reply has none.
    if (reply.front() == 'A') {
        const std::string data = reply.substr(1);
        std::string sum = FrameChecksum(data);
        // Gives the checksum of other data, so the reply keeps its form and length but fails the
        // check.
        if (garble)
            sum = FrameChecksum(data + "\x01");
        reply += sum;
    }
    reply += CommCR;
    // Done last, so the checksum is that of the upper-case data while its own letters are lowered
    // too.
    if (m_lowerCase)
        for (auto& c : reply)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    return reply;
}

void SimulatedUnit::sendReply(std::string reply, bool garble, int delayMs)
{
    reply = framed(std::move(reply), garble);
    m_replies.push_back(reply);
    // A negative delay stands for the unit's general reply delay.
    queueOutput(reply, delayMs < 0 ? m_replyDelayMs : delayMs);
}

void SimulatedUnit::queueOutput(const std::string& reply, int delayMs)
{
    TimePoint notBefore = m_frameWritten + std::chrono::milliseconds(delayMs);
    int gapMs = m_replyDelayMs;
    if (m_pacing) {
        // The reply is complete at the far end once the frame and the reply have crossed the line.
        notBefore = m_frameArrival + ByteTime(m_settings) * static_cast<long long>(m_frameBytes + reply.size());
        gapMs = 0;
    }
    std::size_t pos = 0;
    bool first = true;
    // Chunk sizes {4, 3} cut a reply of 10 bytes into 4, 3 and a rest of 3. The first piece goes
    // by time, the later ones wait for the program's read and then the chunk gap. The piece with
    // the reply's last byte is marked, as sendPieces counts replies by that mark.
    for (const std::size_t size : m_chunks) {
        if (pos >= reply.size())
            break;
        Piece piece{reply.substr(pos, size), notBefore, first ? gapMs : m_chunkGapMs, !first, false};
        pos += size;
        piece.endsReply = pos >= reply.size();
        m_output.push_back(std::move(piece));
        first = false;
    }
    std::string rest = reply.substr(std::min(pos, reply.size()));
    if (!m_trailing.empty() && m_trailingSameWrite)
        rest += m_trailing;
    // When the chunks have used up the reply, what is left is trailing bytes alone, which do not
    // end a reply.
    if (!rest.empty())
        m_output.push_back({rest, notBefore, first ? gapMs : m_chunkGapMs, !first, pos < reply.size()});
    if (!m_trailing.empty() && !m_trailingSameWrite)
        m_output.push_back({m_trailing, {}, m_trailingDelayMs, true, false});
    pumpOutput();
}

// Sends the next piece when its turn has come: a piece that waits for the program's read goes out
// once everything written before it has been read (or dropped), then after its gap; the first piece of a
// reply at its time and its gap after the piece before it.
void SimulatedUnit::pumpOutput()
{
    if (m_pieceScheduled || m_output.empty() || m_held)
        return;
    const Piece& next = m_output.front();
    // The count of unread bytes falls through the port's reports, so without a linked reader the
    // piece goes by its gap alone.
    if (next.afterRead && m_readerLinked && m_unread > 0)
        return;
    const TimePoint now = this->now();
    const TimePoint due = nextPieceDue(next, now);
    // A paced line's reply goes out at the nearest millisecond; a delayed one never after its time.
    const auto wait = m_pacing ? std::chrono::round<std::chrono::milliseconds>(due - now)
                               : std::chrono::floor<std::chrono::milliseconds>(due - now);
    // On the clock the exact times decide. On the machine's time, a piece due in 0.7 ms goes at
    // once when delayed, but waits 1 ms on a paced line.
    if (m_clock ? due <= now : wait.count() <= 0) {
        sendPieces(1);
        pumpOutput();
        return;
    }
    m_pieceScheduled = true;
    const auto send = [this] {
        // Cleared first, or the pumpOutput below would return at once. If a hold has begun
        // meanwhile, the piece stays queued for releaseHeldReplies.
        m_pieceScheduled = false;
        if (m_held)
            return;
        sendPieces(1);
        pumpOutput();
    };
    if (m_clock)
        m_clock->callAt(due, this, send);
    else
        QTimer::singleShot(wait, Qt::PreciseTimer, this, send);
}

void SimulatedUnit::sendPieces(std::size_t count)
{
    std::string bytes;
    int replies = 0;
    // The next piece's gap counts from when this one was due, not from when a busy machine let it out: the unit's
    // pace does not slow down with the machine that runs it.
    const TimePoint now = this->now();
    // Worked out before the piece is taken from the queue. A piece due at 100 ms but sent at 107
    // is noted as 100, so one with a gap of 20 ms after it is due at 120 and not 127.
    const TimePoint due = m_output.empty() ? now : std::min(now, nextPieceDue(m_output.front(), now));
    for (; count > 0 && !m_output.empty(); --count) {
        bytes += m_output.front().bytes;
        replies += m_output.front().endsReply ? 1 : 0;
        m_output.pop_front();
    }
    if (bytes.empty())
        return;
    writeMaster(bytes);
    m_lastPieceSent = due;
    // One time for each reply completed by this write; a piece from the middle of a reply adds
    // none.
    for (int i = 0; i < replies; ++i)
        m_replyTimes.push_back(this->now());
    emit replyWritten();
}

void SimulatedUnit::writeMaster(const std::string& bytes)
{
    // On a wire a character is at the far end as it is sent. The terminal pair hands it over a moment after the
    // write; the unit waits for that moment (briefly, while the far end's buffer has room), so that what it sent is
    // at the program's port when it returns.
    constexpr std::size_t TerminalBuffer = 4000;
    // Bytes that already lie unread count towards the wait below: with 10 there and 20 written, it
    // ends at 30.
    const std::size_t before = waitingForTheProgram();
    std::size_t done = 0;
    while (done < bytes.size()) {
        // An interrupted write is tried again. Any other failure, a full buffer among them, ends
        // the loop, and the bytes left over are not sent later.
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (done > 0 && before + done < TerminalBuffer) {
        // Measured on the machine's clock even when the unit runs on a simulated one, whose time
        // stands still during this loop and would never reach the limit.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (waitingForTheProgram() < before + done && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    // Counts what was really written, since a piece waiting for the program's read goes out when
    // this is back at zero.
    m_unread += done;
    emit lineActivity();
}

} // namespace km391::sim
