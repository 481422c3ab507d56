#pragma once
// What the run tests, the transfer dialog tests and the transfer benchmark share: a document in which
// every record differs from the factory values, and every load command a full send of a document
// gives, in the order of a send.
#include "comm/Records2FullDocument.h"
#include "comm/RecordTestSupport.h"
#include "comm/RecordsCommSettings.h"
#include "comm/RecordsInputsKeys.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsMessages.h"
#include "comm/RecordsMisc.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsPresetActions.h"
#include "comm/RecordsRung.h"

#include <string>
#include <vector>

namespace km391::test {

// Every record of the document away from its factory value: the outputs, ladder, message and
// parameter-set records of records2test::FullDocument with the communication settings, misc, inputs
// and keys and preset actions of EditedDocument.
inline c3318m200 FullyEditedDocument()
{
    c3318m200 doc = records2test::FullDocument();
    const c3318m200 edited = EditedDocument();
    auto copy = [&doc](const RecordEncodeResult& load, RecordDecodeResult (*decode)(c3318m200&, std::string_view)) {
        std::string data = load.command.substr(3);
        decode(doc, AckReply(data));
    };
    copy(EncodeCommSettings(edited), DecodeCommSettings);
    copy(EncodeMisc(edited), DecodeMisc);
    copy(EncodeInputsKeys(edited), DecodeInputsKeys);
    copy(EncodePresetActions(edited), DecodePresetActions);
    return doc;
}

// The load commands of a full send (mnemonic and record as they travel), "LCM" last.
inline std::vector<std::string> FullSendCommands(const c3318m200& doc)
{
    std::vector<std::string> out{EncodeMisc(doc).command, EncodePresetActions(doc).command, EncodeOutputs(doc).command,
                                 EncodeAnalogOuts(doc).command, EncodeInputsKeys(doc).command};
    for (int rung = 1; rung <= 100; ++rung)
        out.push_back(EncodeLDRung(doc, rung).command);
    for (const auto& command : {EncodeLDComparators(doc), EncodeLDCounters(doc), EncodeLDRTC(doc), EncodeLDTimers(doc)})
        out.push_back(command.command);
    for (int slot = 0; slot <= 40; ++slot)
        out.push_back(EncodeMessage(doc, slot).command);
    for (int set = 1; set <= 10; ++set)
        out.push_back(EncodeParaSet(doc, set).command);
    out.push_back(EncodeCommSettings(doc).command);
    return out;
}

// The mnemonics of a full send after the identification: "EPM", the sections, "LCM", "XPM".
inline std::vector<std::string> FullSendMnemonics(bool withCommSettings = true)
{
    std::vector<std::string> out{"EPM", "LMP", "LHP", "LOT", "LAO", "LIN"};
    out.insert(out.end(), 100, "LRG");
    for (const char* m : {"LLA", "LLC", "LLR", "LLT"})
        out.push_back(m);
    out.insert(out.end(), 41, "LMS");
    out.insert(out.end(), 10, "LPS");
    if (withCommSettings)
        out.push_back("LCM");
    out.push_back("XPM");
    return out;
}

} // namespace km391::test
