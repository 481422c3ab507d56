#pragma once
// The send and receive runs: the chosen sections of a document go into the unit with the load
// commands, or come out of it into a document with the queries, while the unit is in program mode.
//
// A run talks through a TransferChannel (the serial link and the dialog that started it), so it
// knows nothing of ports, windows or boxes. It asks the unit for its identity first, enters program
// mode, moves each chosen section in table order (rungs 1-100, message slots 0-40 and parameter
// sets 1-10 one command each), loads or queries the communication settings when the unit's
// firmware major is 2 or more and the first section is chosen, and leaves program mode.
//
// Once a command is not acknowledged every later command is skipped and the run fails; a run
// succeeds only when every command it meant to send was sent and acknowledged, and the link is sure at the end
// that each acknowledgement was its own frame's. The link shows its
// own box for the failing command; the run adds boxes only for what the link cannot see (an
// encoder's refusal, a record that cannot be read).
#include <array>
#include <string>
#include <string_view>

namespace km391 {

class c3318m200;

// The twelve sections of a run, in their order.
enum class TransferSection {
    HSCMisc,
    HSCPresets,
    HSCOutputs,
    HSCAnalogOuts,
    HSCInputsKeys,
    LDRungs,
    LDComparators,
    LDCounters,
    LDRTC,
    LDTimers,
    Msg,
    PS,
};
inline constexpr int TransferSectionCount = 12;
inline constexpr int LadderBoxCount = 5;

struct TransferSections {
    std::array<bool, TransferSectionCount> flags{};

    bool operator[](TransferSection s) const { return flags[static_cast<std::size_t>(s)]; }
    bool any() const;
    // The sections of the dialogs' boxes: the one box for all HSC, messages/screens and general data
    // stands for sections 1-5, 11 and 12; the ladder boxes (rungs, comparators, counters, clocks,
    // timers) for sections 6-10.
    static TransferSections FromBoxes(bool hsc, const std::array<bool, LadderBoxCount>& ladder);
    static TransferSections All();
    // The sum of the chosen sections' weights (2430 with every section).
    int TotalCount() const;
};

// The progress bar's step for one command: IncremNum / TotalCount rounded to three decimals, times
// the bar's maximum, a half going to the even number. 0 for a TotalCount of 0.
int ProgressStep(int totalCount, int incremNum, int maximum = 1000);
// The bar's next value: value + step while that stays within the maximum, else value unchanged.
int AdvanceProgress(int value, int totalCount, int incremNum, int maximum = 1000);

// What a run needs of the link and of the dialog that started it.
class TransferChannel {
public:
    virtual ~TransferChannel() = default;
    // One exchange: the frame as written, the reply as the link returns it (the acknowledgement, a
    // refusal, or a lone CR after a time-out or reset). The link shows its own boxes.
    virtual std::string SendAndWait(const std::string& frame) = 0;
    // One exchange tried once, without resends and without any box (the user has been told of the
    // failure already); the reply, or a lone CR.
    virtual std::string SendOnceQuietly(const std::string& frame) = 0;
    // Gives the PC's port a settings text ("19200,E,7,1").
    virtual void SetPortSettings(const std::string& settings) = 0;
    // The dialog's progress: after each section command, and the bar to its maximum at the end.
    virtual void UpdateProgress(int totalCount, int incremNum) = 0;
    virtual void ProgressToMaximum() = 0;
    // A box with an exclamation icon and OK.
    virtual void ShowFailure(const std::string& text, const std::string& title) = 0;
    // At the run's end, before its success: true once the link is sure every reply it took was its frame's (nothing it
    // did not expect is still coming). A run that ends false fails, and the unit is left as it is.
    virtual bool NothingIsStillComing() = 0;
};

struct TransferOutcome {
    bool ok = false;
    // A setting the unit cannot take stopped the send before program mode: its box has been shown (the link saw
    // nothing wrong) and the unit was left as it was.
    bool refused = false;
    std::string failedCommand;  // the mnemonic the run stopped at ("" on success)
    std::string detail;         // why, for tests and logs (never a box text)
};

// The first setting of the chosen sections that the unit cannot take, named with what it holds and where to mend
// it; "" when every record of them can be built. The send dialog asks this before it talks to the unit. (The
// unit's communication settings, which only a unit of firmware 2 or more gets, are checked by CommSendData once the
// unit has said which it is.)
std::string SendRefusal(const c3318m200& doc, const TransferSections& sections);

// Writes the chosen sections of doc into the unit. NewCommSettings (the PC's settings text) goes
// to the port right before the last command, "XPM", which is sent at those settings.
TransferOutcome CommSendData(const c3318m200& doc, const TransferSections& sections, const std::string& NewCommSettings,
                             TransferChannel& channel);
// Reads the chosen sections out of the unit into doc (a document DefaultAll has just filled; the
// caller discards it after a failed run). Each record must name the entry that was asked for.
// A receive that fails once the unit is in program mode asks it once more, quietly, to leave
// program mode: reading changes nothing in the unit, so it goes back to running. (A failed send
// leaves the unit in program mode on purpose: it holds a partly loaded configuration.)
TransferOutcome CommReceiveData(c3318m200& doc, const TransferSections& sections, TransferChannel& channel);

// The mnemonic of a command text or frame body ("LRG" of "LRG07..."), for logs and outcomes.
std::string_view Mnemonic(std::string_view command);

} // namespace km391
