#pragma once
// Shared by the record codec tests.
#include "comm/CommFrame.h"
#include "comm/RecordSupport.h"
#include "document/c3318m200.h"
#include "support/UnitReply.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include <ostream>

namespace km391 {
// Keeps failure messages short: a document is far too large to dump byte by byte.
inline void PrintTo(const c3318m200& doc, std::ostream* os)
{
    *os << "document (CountScale " << doc.CountScale << ", RateScale " << doc.RateScale << ")";
}
} // namespace km391

namespace km391::test {

// A new document as the receive run makes it: factory defaults.
inline c3318m200 FactoryDocument()
{
    c3318m200 doc;
    doc.DefaultAll();
    return doc;
}

// What an encoder makes of a factory document that change made one setting of wrong: nothing to send, and a refusal
// that names the setting by the label its window shows and says where the user mends it.
inline void ExpectRefusalNaming(const std::function<RecordEncodeResult(const c3318m200&)>& encode,
                                const std::function<void(c3318m200&)>& change, const std::string& label,
                                const std::string& place)
{
    c3318m200 doc = FactoryDocument();
    change(doc);
    const RecordEncodeResult result = encode(doc);
    EXPECT_FALSE(result.ok()) << label;
    EXPECT_TRUE(result.command.empty());
    EXPECT_EQ(result.refusal.rfind("Cannot send \"" + label + "\": it holds ", 0), 0u) << result.refusal;
    EXPECT_NE(result.refusal.find("Mend it " + place + ", then send again."), std::string::npos) << result.refusal;
}

// The misc record's worked example, completed so that it differs from the factory document wherever
// it can, and its record as it travels.
inline c3318m200 MiscExampleDocument()
{
    c3318m200 doc = FactoryDocument();
    doc.CntResolution = 2;
    doc.CountInputMode = 6;
    doc.DispFormat = 4;
    doc.PgmKeyEnab = 0;
    doc.PowerUp = 1;
    doc.CntResetInput = 5;
    doc.AutoRecycle = 1;
    doc.FinalPreset = 3;
    doc.PresetAfterReset = 1;
    doc.CountDP = 2;
    doc.CountScale = "012345";
    doc.PresetMax = "500000";
    doc.RateMode = 1;
    doc.RatePresetEnab = 3;
    doc.RateDP = 1;
    doc.RateScale = "1.234";
    doc.RateUpdate = "025";
    doc.RateZero = "0100";
    doc.Password = "123456";
    doc.ViewKeyScroll = 7;
    doc.RetainLLCnt = 8;
    doc.RetainLLTimer = 2;
    doc.RetainLLDisplay = 0;
    doc.RetainLLMemory = 16;
    doc.PresetOnPSChange = 1;
    doc.ParaSetsMaxUsed = 10;
    for (int entry : {1, 3, 5, 7, 8, 11})
        doc.SetParaSetSel(entry, 1);
    doc.BitOnMsg = "YES";
    doc.BitOffMsg = "NO ";
    return doc;
}
inline const std::string MiscExampleRecord = "2651A32" "012345" "500000" "7131234" "025" "0100" "123456" "782"
                                             "00100A" "A2B" "YESNO ";

// The members of the communication settings, misc, inputs and keys and preset actions records away
// from their factory values wherever they can be, each value one that reads back unchanged: the misc
// record's worked example with bit texts that travel escaped, and the other three records' members.
inline c3318m200 EditedDocument()
{
    c3318m200 doc = MiscExampleDocument();
    doc.BitOnMsg = "1.>";  // travels escaped
    doc.BitOffMsg = "0. ";

    doc.RS232Baud = 1;
    doc.RS232Parity = 2;
    doc.RS232Handshake = 2;
    doc.RS232TermChar = 1;
    doc.RS485RTUWrite = 2;
    doc.RS485Baud = 4;
    doc.RS485Parity = 1;
    doc.RS485RTUAddr = "247";

    const char* const inputs[10] = {"IR--LU-------", "IBRI---------", "-IBR---------", "----LLLLLLLLL",
                                    "----UUUUUUUUU", "I---L-U-L-U-L", "-B--U-L-U-L-U", "--B----------",
                                    "---B---------", "IBBBLLLLUUUUU"};
    for (int k = 1; k <= 10; ++k)
        doc.SetInputAction(k, inputs[k - 1]);
    doc.ResetKeyAction = "IRRR-L-U-----";
    doc.RunKeyAction = "-R--------LLU";

    doc.BatchMode = 1;
    doc.BatchPresetEnab = 1;
    doc.BatchPresetAction = "1-10-----P";
    doc.SetMainPresetAction(1, "10101-----1P");
    doc.SetMainPresetAction(2, "01010--1--P1");
    doc.SetMainPresetAction(3, "001--1100-0-");
    doc.SetMainPresetAction(4, "110111111111");
    doc.SetMainPresetAction(5, "1110000000PP");
    doc.SetMainPresetAction(6, "1-0----P1");
    doc.TotalMode = 3;
    doc.TotalPresetEnab = 1;
    doc.TotalPresetAction = "C1-0----C";
    doc.RLPresetAction = "00000-0C1";
    doc.RHPresetAction = "1111111-0";
    return doc;
}

// The record part of an encoder's command (everything after the three-letter mnemonic).
inline std::string RecordOf(const std::string& command)
{
    return command.size() >= 3 ? command.substr(3) : std::string();
}

} // namespace km391::test
