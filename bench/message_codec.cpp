// Decoding and encoding every message record of a full document: the password message,
// 16 ladder messages and 24 run messages, each filled with text and variables.
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace km391;

namespace {

// One record whose 21 text bytes hold short words and variables of the catalogue.
std::string filledRecord(int message, bool password)
{
    const auto& catalogue = VarCatalogue();
    // Line '0' is kept for the password message; the others spread over '1' to '5'. Message 4 gets
    // '5' and message 5 starts again at '1'.
    const char line = password ? '0' : static_cast<char>('1' + message % 5);
    std::string textHex;
    int bytes = 0;
    for (int k = 0; bytes < MsgTextBytes; ++k) {
        // The remainder keeps the word at three bytes, "M", one digit and a blank: message 12
        // gives "M2 ".
        const std::string word = "M" + std::to_string(message % 10) + " ";
        if (bytes + static_cast<int>(word.size()) > MsgTextBytes)
            break;
        textHex += TextToHex(word);
        bytes += static_cast<int>(word.size());
        // Depends only on the message and the round, so each run builds the same records. The
        // remainder keeps the index inside the catalogue.
        const auto& var = catalogue[static_cast<std::size_t>(message * 7 + k * 13) % catalogue.size()];
        if (bytes + var.width > MsgTextBytes)
            continue;
        textHex += var.descriptor(k % 2 == 0 ? VarMarkerViewOnly : VarMarkerViewEdit);
        // The descriptor stands for the first three bytes; blanks fill the rest of the variable's
        // width. A variable 5 wide gets two blanks, so the text grows by exactly the width added
        // to the count below.
        for (int i = 3; i < var.width; ++i)
            textHex += "20";
        bytes += var.width;
    }
    // The password message always holds 21 bytes; the others end with zero bytes.
    while (bytes < MsgTextBytes) {
        textHex += password ? "20" : "00";
        ++bytes;
    }
    // One line character as two hex digits and the four fixed digits make a head of six digits
    // before the text. BM_EncodeAllMessages relies on that length.
    return TextToHex(std::string(1, line)) + "3031" + textHex;
}

std::vector<std::string> documentRecords()
{
    std::vector<std::string> records;
    // The order matters to BM_ListAllMessages, which tells the kind by index: 0 is the password
    // message, 1 to 16 are ladder messages and 17 to 40 run messages.
    records.push_back(filledRecord(0, true));
    for (int i = 1; i <= 16 + 24; ++i)
        records.push_back(filledRecord(i, false));
    return records;
}

void BM_DecodeAllMessages(benchmark::State& state)
{
    const auto records = documentRecords();
    for (auto _ : state) {
        for (const auto& r : records)
            benchmark::DoNotOptimize(DecodeMsgRecord(r));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(BM_DecodeAllMessages);

void BM_EncodeAllMessages(benchmark::State& state)
{
    const auto records = documentRecords();
    std::vector<std::pair<std::string, std::string>> decoded;
    for (const auto& r : records) {
        const std::string d = DecodeMsgRecord(r);
        const auto length = static_cast<std::size_t>(MsgTextLength(r));
        // A decoded record holds the text in its first MsgTextBytes characters and the variables
        // after them. The text is cut to its own length before it is encoded again.
        decoded.emplace_back(d.substr(0, length), d.substr(MsgTextBytes));
        // EncodeMsgText gives back only the text part, so the six digits of the head are put in
        // front before comparing. A record that does not come back digit for digit stops the
        // benchmark before anything is timed.
        if (r.substr(0, 6) + EncodeMsgText(decoded.back().first, decoded.back().second) != r) {
            state.SkipWithError("a record does not encode back to itself");
            return;
        }
    }
    for (auto _ : state) {
        for (const auto& [text, vars] : decoded)
            benchmark::DoNotOptimize(EncodeMsgText(text, vars));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(decoded.size()));
}
BENCHMARK(BM_EncodeAllMessages);

// What the message grids read of every message: display text, line and variable names.
void BM_ListAllMessages(benchmark::State& state)
{
    const auto records = documentRecords();
    for (auto _ : state) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const char* kind = i == 0 ? "Password" : (i <= 16 ? "LD" : "Run");
            benchmark::DoNotOptimize(msgDisplayTextOf(kind, records[i]));
            benchmark::DoNotOptimize(MsgLineChar(records[i]));
            const std::string vars = msgVarListOf(kind, records[i]);
            // The variable list is a run of six-character entries. An empty list gives no round,
            // and the bound keeps a shorter tail from being read as an entry.
            for (std::size_t k = 0; k + 6 <= vars.size(); k += 6)
                benchmark::DoNotOptimize(VarName(vars.substr(k, 6)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(BM_ListAllMessages);

} // namespace

BENCHMARK_MAIN();
