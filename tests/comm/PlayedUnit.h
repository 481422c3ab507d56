#pragma once
// A unit played by a test, without a serial line: what the send and receive runs talk to when the
// test plays the unit itself, and the way to read back what a simulated unit holds as a document.
#include "comm/TransferRuns.h"
#include "support/UnitReply.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km391::test {

inline const std::string NewSettings = "9600,O,7,1";

// A unit that acknowledges every load and keeps its record, and answers every query from its memory,
// unless the test answers a command itself.
class PlayedUnit : public TransferChannel {
public:
    std::string identification = "ZTR-C01-020";
    std::map<std::string, std::string> memory;  // query command -> record as it travels
    // The answer to the n-th frame (0-based) with this command body, or nothing for the usual answer.
    std::function<std::optional<std::string>(const std::string& body, int n)> answer;

    std::vector<std::string> sent;  // the command bodies, in order
    std::vector<std::string> quiet;  // the bodies sent once and quietly, in order
    std::string quietReply = "\r";  // the answer to each of them
    std::vector<std::string> boxes;  // title: text
    std::vector<std::pair<std::size_t, std::string>> portSettings;  // after how many frames, which text
    int bar = 0;
    std::vector<int> barValues;

    // Fills the memory with what a unit holding doc would report: doc is sent to it in full, and the
    // exchanges of that send are forgotten.
    void hold(const c3318m200& doc)
    {
        ASSERT_TRUE(CommSendData(doc, TransferSections::All(), NewSettings, *this).ok);
        sent.clear();
        portSettings.clear();
        bar = 0;
        barValues.clear();
    }
    std::vector<std::string> mnemonics() const
    {
        std::vector<std::string> out;
        for (const auto& body : sent)
            out.push_back(body.substr(0, 3));
        return out;
    }

    std::string SendAndWait(const std::string& frame) override
    {
        const std::string body = frame.substr(3, frame.size() - 6);
        int n = 0;
        for (const auto& s : sent)
            n += s == body;
        sent.push_back(body);
        if (answer)
            if (auto reply = answer(body, n))
                return *reply;
        if (body == "QDV")
            return AckReply(identification);
        if (body[0] == 'Q') {
            const auto it = memory.find(body);
            return it == memory.end() ? std::string("N01\r") : AckReply(it->second);
        }
        if (body[0] == 'L')
            memory[QueryOf(body)] = body.substr(3);
        return AckReply("");
    }
    std::string SendOnceQuietly(const std::string& frame) override
    {
        quiet.push_back(frame.substr(3, frame.size() - 6));
        return quietReply;
    }
    void SetPortSettings(const std::string& settings) override { portSettings.emplace_back(sent.size(), settings); }
    void UpdateProgress(int totalCount, int incremNum) override
    {
        bar = AdvanceProgress(bar, totalCount, incremNum);
        barValues.push_back(bar);
    }
    void ProgressToMaximum() override
    {
        bar = 1000;
        barValues.push_back(-1);
    }
    void ShowFailure(const std::string& text, const std::string& title) override { boxes.push_back(title + ": " + text); }
    // Whether the link would be sure at the run's end.
    bool sureAtTheEnd = true;
    int endChecks = 0;
    bool NothingIsStillComing() override
    {
        ++endChecks;
        return sureAtTheEnd;
    }

private:
    // The query that reports what a load command loads: "LRG07..." -> "QRG07", "LPS3..." -> "QPS3".
    static std::string QueryOf(const std::string& load)
    {
        const std::string mnemonic = load.substr(0, 3);
        std::string query = "Q" + mnemonic.substr(1);
        if (mnemonic == "LRG" || mnemonic == "LMS")
            query += load.substr(3, 2);
        else if (mnemonic == "LPS")
            query += load.substr(3, 1);
        return query;
    }
};

} // namespace km391::test
