#pragma once
// c3318m200: the configuration document, every setting of one Zintar 3318M-200 unit.
//
// API shape
// - Scalar members are public data members under their own names, declared in the document's order:
//   texts are std::string, bytes are std::uint8_t (`doc.Application = "Mixer"; doc.CountDP = 2;`).
//   A byte that comes from a double or from text goes through the checked helpers ToByte/StoreByte:
//   a fraction rounds half to even, a value outside 0-255 fails with RuntimeError 6, a text that is no
//   number with RuntimeError 13, and nothing is stored on failure.
// - Each indexed property has a read `Name(indexes...)` and writes `SetName(indexes..., value)`.
//   Every index is checked on every access; an index out of bounds fails with RuntimeError 9 and
//   nothing is stored. Indexes are checked first, the value is converted after.
//     text properties:  std::string Name(i) const;  SetName(i, std::string_view); SetName(i, double)
//                       (a number is stored as its decimal text: 5 -> "5")
//     byte properties:  std::uint8_t Name(i) const; SetName(i, double); SetName(i, std::string_view)
//                       (converted as ToByte)
//     ladder cells:     Elements(X, Y, Z) const;    SetElements(X, Y, Z, std::string_view)
//                       (stored unchanged)
//   Special functions take (X, Y), element names (Y) with entry 0 valid and never filled.
// - A fresh object holds 0 in every byte, "" in every text and "" in every ladder cell; DefaultAll
//   fills in the unit's factory configuration.
// - operator== compares every member and every element.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/Version.h"

namespace km391 {

class ConfigFileReader;

// Layouts of the configuration file: the current one, "1.10" (no communication settings) and "1.00"
// (also no comments, one H name fewer, no N and P names).
enum class FileLayout { Current, V110, V100 };
// The layout that a data file version selects: "1.00" and "1.10" exactly, anything else the current.
FileLayout FileLayoutOf(std::string_view DataFileVersion);

// How the reader converts an item as it takes it (older forms); the writer and the change check use
// items as stored.
enum class FileItemFix {
    None,
    FToC,           // every "F" or "f" becomes "C"
    EightDigits,    // digits only, "0" in front up to eight; more than eight fails
    MessageRecord,  // a 44-character record gains the two screen bytes "3030"
    PasswordRecord, // as MessageRecord, then "00" text bytes become "20" and the record ends at 48
    ClockTime,      // a time holding "A" or "P" becomes "0000"
    OldInputAction, // "1.00" action codes of an input
    OldKeyAction,   // "1.00" action codes of the Reset and Run keys
    BitMessage,     // the character of code 17 comes back as a double quote
};

// The most a text item of the file may hold. The program writes short codes, numbers, records and
// names, the summary texts as long as their boxes on the Summary Info tab take them, and comments of at
// most c3318m200::CommentsMaxLength characters; an older or hand-edited file may hold longer summary texts, which open as they
// are. An item far past anything a box takes is damaged: any text item past TextItemMaxLength
// characters, the comments past CommentsItemMaxLength counting every line break (CR LF, or a lone CR
// or LF) as two characters as their box does. The reader refuses such a file (RuntimeError 6).
enum class FileTextRoom { Other, Comments };
inline constexpr std::size_t TextItemMaxLength = 1024;
inline constexpr std::size_t CommentsItemMaxLength = 65536;
// The length of a file's text item as its room counts it, and the most that room holds.
std::size_t FileTextLength(std::string_view item, FileTextRoom room);
std::size_t FileTextMaxLength(FileTextRoom room);

class c3318m200 {
public:
    // Bounds of the ladder: columns (7 is the coil column), rungs, cell attributes.
    static constexpr int LadderColumns = 7;
    static constexpr int LadderRungs = 100;
    static constexpr int CellAttributes = 9;
    // The most characters the application comments (AppComments) take from the user, a line break
    // counting as two (CR LF).
    static constexpr int CommentsMaxLength = 16384;

    // Checked conversions to a byte (see above).
    static std::uint8_t ToByte(double value);
    static std::uint8_t ToByte(std::string_view text);
    static void StoreByte(std::uint8_t& target, double value) { target = ToByte(value); }
    static void StoreByte(std::uint8_t& target, std::string_view text) { target = ToByte(text); }
    // The text form of a number as a text member stores it: 5 -> "5", 2.5 -> "2.5".
    static std::string NumberText(double value);

    bool operator==(const c3318m200& other) const = default;

    // ---- Factory configuration ----
    // Each overwrites its section with the unit's factory values; none can fail.
    void DefaultAll();
    void DefaultGeneral();
    void DefaultHSCConfigData();
    void DefaultHSCInputs();
    void DefaultHSCMainCounter();
    void DefaultHSCMainPresets();
    void DefaultHSCOutputs();
    void DefaultHSCRate();
    void DefaultHSCTotalBatch();
    void DefaultHSCParaData();
    void DefaultLDData();
    void DefaultLDMessages();
    void DefaultLDMsgTest();
    void DefaultLDNames();
    void DefaultMessages();
    void DefaultPasswordMsg();
    void DefaultRunMessages();
    void DefaultRunMsgTest();
    void DefaultSerialComm();
    void DefaultSummary();
    // Blanks run message MsgNum ("Run", 1-24), ladder message MsgNum ("LD", 1-16) or the password
    // message ("Password", MsgNum unused); any other MsgType does nothing. Error 9 for a bad number.
    void DeleteMessage(std::string_view MsgType, int MsgNum);

    // The unit's refusal code (the first three characters of NAK, e.g. "N01") and its explanation.
    std::string CheckNAK(std::string_view NAK) const;

    // The unit's factory password that DefaultGeneral stores. It comes from the settings (application
    // "KM391_Config", section "Defaults", key "Password"); the platform layer installs that source.
    // Without one, or with an empty function, it is "418273".
    static void SetFactoryPasswordSource(std::function<std::string()> source);
    static std::string FactoryPassword();
    static constexpr const char* BuiltInFactoryPassword = "418273";

    // ---- Configuration file ----
    // A double quote inside a text is filed as the character of code 17, since the format has no
    // escape; the bit messages get their double quote back when read. A double quote in an unquoted
    // item of a hand-edited file is read as that character too, so reading and writing agree.
    //
    // The file's bytes for this document, first item versionLine: 6844 items of the current layout.
    std::string FileText(std::string_view versionLine = VersionLine) const;
    // Writes the file safely (ReplaceFileContents): a failure leaves an existing file as it was.
    void WriteFile(const std::string& FileNameToSave, std::string_view versionLine = VersionLine) const;
    // Reads the items after the version line from file, in the layout that DataFileVersion selects,
    // with the conversions of older forms. All or nothing: on a failure (RuntimeError 62 file too
    // short, 13 no number, 6 number out of range or text longer than its room (FileTextRoom), 5 an
    // analog offset of more than eight digits) the document is unchanged. Items the layout lacks keep
    // the document's values (call DefaultAll first).
    void ReadFile(ConfigFileReader& file, std::string_view DataFileVersion);
    // True when the document differs from the file at path, or the file has an older layout. The
    // file's items are compared as stored. Errors: those of ReadWholeFile, 62 for a file too short.
    bool CheckFile(const std::string& path) const;
    // The same for a file already in memory, read from its first item on.
    bool CheckFile(ConfigFileReader& file) const;

    // ---- Members and indexed properties, in the document's declaration order ----
    std::string Model;
    std::string Application;
    std::string By;
    std::string For_;
    std::string MakeDate;
    std::string AppComments;
    std::uint8_t CountInputMode = 0;
    std::uint8_t CntResolution = 0;
    std::uint8_t CntResetInput = 0;
    std::uint8_t ResetBatch = 0;
    std::uint8_t CountDP = 0;
    std::string CountScale;
    std::uint8_t AutoRecycle = 0;
    std::string PresetMax;
    std::uint8_t FinalPreset = 0;
    std::uint8_t PresetAfterReset = 0;
    // MainPresetAction(Index 1-6)
    std::string MainPresetAction(int Index) const;
    void SetMainPresetAction(int Index, std::string_view Value);
    void SetMainPresetAction(int Index, double Value);
    std::uint8_t TotalMode = 0;
    std::uint8_t TotalPresetEnab = 0;
    std::string TotalPresetAction;
    std::uint8_t BatchMode = 0;
    std::uint8_t BatchPresetEnab = 0;
    std::string BatchPresetAction;
    std::uint8_t RateMode = 0;
    std::uint8_t RatePresetEnab = 0;
    std::uint8_t RateDP = 0;
    std::string RateScale;
    std::string RateUpdate;
    std::string RateZero;
    std::string RLPresetAction;
    std::string RHPresetAction;
    // OutputEnab(Index 1-7)
    std::uint8_t OutputEnab(int Index) const;
    void SetOutputEnab(int Index, double Value);
    void SetOutputEnab(int Index, std::string_view Value);
    // OutputTime(Index 1-7)
    std::string OutputTime(int Index) const;
    void SetOutputTime(int Index, std::string_view Value);
    void SetOutputTime(int Index, double Value);
    // AOMode(Index 1-2)
    std::uint8_t AOMode(int Index) const;
    void SetAOMode(int Index, double Value);
    void SetAOMode(int Index, std::string_view Value);
    // AOTimeout(Index 1-2)
    std::string AOTimeout(int Index) const;
    void SetAOTimeout(int Index, std::string_view Value);
    void SetAOTimeout(int Index, double Value);
    // AOOnValue(Index 1-2)
    std::string AOOnValue(int Index) const;
    void SetAOOnValue(int Index, std::string_view Value);
    void SetAOOnValue(int Index, double Value);
    // AOOffValue(Index 1-2)
    std::string AOOffValue(int Index) const;
    void SetAOOffValue(int Index, std::string_view Value);
    void SetAOOffValue(int Index, double Value);
    // AOPWValue(Index 1-2)
    std::string AOPWValue(int Index) const;
    void SetAOPWValue(int Index, std::string_view Value);
    void SetAOPWValue(int Index, double Value);
    // AORampUp(Index 1-2)
    std::string AORampUp(int Index) const;
    void SetAORampUp(int Index, std::string_view Value);
    void SetAORampUp(int Index, double Value);
    // AORampDown(Index 1-2)
    std::string AORampDown(int Index) const;
    void SetAORampDown(int Index, std::string_view Value);
    void SetAORampDown(int Index, double Value);
    // AOOffset(Index 1-2)
    std::string AOOffset(int Index) const;
    void SetAOOffset(int Index, std::string_view Value);
    void SetAOOffset(int Index, double Value);
    // AOFullScale(Index 1-2)
    std::string AOFullScale(int Index) const;
    void SetAOFullScale(int Index, std::string_view Value);
    void SetAOFullScale(int Index, double Value);
    // InputAction(Index 1-10)
    std::string InputAction(int Index) const;
    void SetInputAction(int Index, std::string_view Value);
    void SetInputAction(int Index, double Value);
    std::string ResetKeyAction;
    std::string RunKeyAction;
    std::uint8_t PgmKeyEnab = 0;
    std::string Password;
    std::uint8_t ViewKeyScroll = 0;
    std::uint8_t PowerUp = 0;
    std::uint8_t RetainLLCnt = 0;
    std::uint8_t RetainLLTimer = 0;
    std::uint8_t RetainLLMemory = 0;
    std::uint8_t RetainLLDisplay = 0;
    std::uint8_t RS232Baud = 0;
    std::uint8_t RS232Parity = 0;
    std::uint8_t RS232Handshake = 0;
    std::uint8_t RS232TermChar = 0;
    std::uint8_t RS485Baud = 0;
    std::uint8_t RS485Parity = 0;
    std::string RS485RTUAddr;
    std::uint8_t RS485RTUWrite = 0;
    std::uint8_t DispFormat = 0;
    std::string BitOnMsg;
    std::string BitOffMsg;
    // RunMessage(Index 1-24)
    std::string RunMessage(int Index) const;
    void SetRunMessage(int Index, std::string_view Value);
    void SetRunMessage(int Index, double Value);
    std::string PasswordMsg;
    // Preset1(Index 1-10)
    std::string Preset1(int Index) const;
    void SetPreset1(int Index, std::string_view Value);
    void SetPreset1(int Index, double Value);
    // Preset2(Index 1-10)
    std::string Preset2(int Index) const;
    void SetPreset2(int Index, std::string_view Value);
    void SetPreset2(int Index, double Value);
    // Preset3(Index 1-10)
    std::string Preset3(int Index) const;
    void SetPreset3(int Index, std::string_view Value);
    void SetPreset3(int Index, double Value);
    // Preset4(Index 1-10)
    std::string Preset4(int Index) const;
    void SetPreset4(int Index, std::string_view Value);
    void SetPreset4(int Index, double Value);
    // Preset5(Index 1-10)
    std::string Preset5(int Index) const;
    void SetPreset5(int Index, std::string_view Value);
    void SetPreset5(int Index, double Value);
    // Prewarn(Index 1-10)
    std::string Prewarn(int Index) const;
    void SetPrewarn(int Index, std::string_view Value);
    void SetPrewarn(int Index, double Value);
    // BatchPreset(Index 1-10)
    std::string BatchPreset(int Index) const;
    void SetBatchPreset(int Index, std::string_view Value);
    void SetBatchPreset(int Index, double Value);
    // TotalPreset(Index 1-10)
    std::string TotalPreset(int Index) const;
    void SetTotalPreset(int Index, std::string_view Value);
    void SetTotalPreset(int Index, double Value);
    // MainCntOffset(Index 1-10)
    std::string MainCntOffset(int Index) const;
    void SetMainCntOffset(int Index, std::string_view Value);
    void SetMainCntOffset(int Index, double Value);
    // TotalOffset(Index 1-10)
    std::string TotalOffset(int Index) const;
    void SetTotalOffset(int Index, std::string_view Value);
    void SetTotalOffset(int Index, double Value);
    // RHPreset(Index 1-10)
    std::string RHPreset(int Index) const;
    void SetRHPreset(int Index, std::string_view Value);
    void SetRHPreset(int Index, double Value);
    // RLPreset(Index 1-10)
    std::string RLPreset(int Index) const;
    void SetRLPreset(int Index, std::string_view Value);
    void SetRLPreset(int Index, double Value);
    std::uint8_t ParaSetsMaxUsed = 0;
    std::uint8_t PresetOnPSChange = 0;
    // ParaSetSel(Index 1-12)
    std::uint8_t ParaSetSel(int Index) const;
    void SetParaSetSel(int Index, double Value);
    void SetParaSetSel(int Index, std::string_view Value);
    // Elements(X 1-7, Y 1-100, Z 1-9)
    std::string Elements(int X, int Y, int Z) const;
    void SetElements(int X, int Y, int Z, std::string_view Data);
    // LD_Comparator(X 1-8, Y 1-4)
    std::string LD_Comparator(int X, int Y) const;
    void SetLD_Comparator(int X, int Y, std::string_view Data);
    void SetLD_Comparator(int X, int Y, double Data);
    // LD_Counter(X 1-8, Y 1-1)
    std::string LD_Counter(int X, int Y) const;
    void SetLD_Counter(int X, int Y, std::string_view Data);
    void SetLD_Counter(int X, int Y, double Data);
    // LD_Display(X 1-16, Y 1-1)
    std::string LD_Display(int X, int Y) const;
    void SetLD_Display(int X, int Y, std::string_view Data);
    void SetLD_Display(int X, int Y, double Data);
    // LD_RTC(X 1-8, Y 1-5)
    std::string LD_RTC(int X, int Y) const;
    void SetLD_RTC(int X, int Y, std::string_view Data);
    void SetLD_RTC(int X, int Y, double Data);
    // LD_Timer(X 1-8, Y 1-3)
    std::string LD_Timer(int X, int Y) const;
    void SetLD_Timer(int X, int Y, std::string_view Data);
    void SetLD_Timer(int X, int Y, double Data);
    // LDName_A(Y 0-8)
    std::string LDName_A(int Y) const;
    void SetLDName_A(int Y, std::string_view Data);
    void SetLDName_A(int Y, double Data);
    // LDName_B(Y 0-11)
    std::string LDName_B(int Y) const;
    void SetLDName_B(int Y, std::string_view Data);
    void SetLDName_B(int Y, double Data);
    // LDName_C(Y 0-8)
    std::string LDName_C(int Y) const;
    void SetLDName_C(int Y, std::string_view Data);
    void SetLDName_C(int Y, double Data);
    // LDName_D(Y 0-16)
    std::string LDName_D(int Y) const;
    void SetLDName_D(int Y, std::string_view Data);
    void SetLDName_D(int Y, double Data);
    // LDName_H(Y 0-8)
    std::string LDName_H(int Y) const;
    void SetLDName_H(int Y, std::string_view Data);
    void SetLDName_H(int Y, double Data);
    // LDName_I(Y 0-18)
    std::string LDName_I(int Y) const;
    void SetLDName_I(int Y, std::string_view Data);
    void SetLDName_I(int Y, double Data);
    // LDName_K(Y 0-9)
    std::string LDName_K(int Y) const;
    void SetLDName_K(int Y, std::string_view Data);
    void SetLDName_K(int Y, double Data);
    // LDName_L(Y 0-9)
    std::string LDName_L(int Y) const;
    void SetLDName_L(int Y, std::string_view Data);
    void SetLDName_L(int Y, double Data);
    // LDName_M(Y 0-16)
    std::string LDName_M(int Y) const;
    void SetLDName_M(int Y, std::string_view Data);
    void SetLDName_M(int Y, double Data);
    // LDName_N(Y 0-16)
    std::string LDName_N(int Y) const;
    void SetLDName_N(int Y, std::string_view Data);
    void SetLDName_N(int Y, double Data);
    // LDName_P(Y 0-10)
    std::string LDName_P(int Y) const;
    void SetLDName_P(int Y, std::string_view Data);
    void SetLDName_P(int Y, double Data);
    // LDName_R(Y 0-8)
    std::string LDName_R(int Y) const;
    void SetLDName_R(int Y, std::string_view Data);
    void SetLDName_R(int Y, double Data);
    // LDName_S(Y 0-8)
    std::string LDName_S(int Y) const;
    void SetLDName_S(int Y, std::string_view Data);
    void SetLDName_S(int Y, double Data);
    // LDName_T(Y 0-8)
    std::string LDName_T(int Y) const;
    void SetLDName_T(int Y, std::string_view Data);
    void SetLDName_T(int Y, double Data);
    // LDName_U(Y 0-9)
    std::string LDName_U(int Y) const;
    void SetLDName_U(int Y, std::string_view Data);
    void SetLDName_U(int Y, double Data);
    // LDName_X(Y 0-4)
    std::string LDName_X(int Y) const;
    void SetLDName_X(int Y, std::string_view Data);
    void SetLDName_X(int Y, double Data);
    std::string SerialID;
    std::uint8_t BaudRate = 0;
    std::uint8_t Parity = 0;

private:
    // Calls visitor.Text(text, fix) or visitor.Byte(byte) for each item of the file after the version
    // line, in file order; Self is c3318m200 or const c3318m200.
    template <class Self, class Visitor>
    static void WalkFileItems(Self& self, Visitor& visitor, FileLayout layout);

    // Storage of the indexed properties, element (i1, i2, i3) at the position of the indexes minus
    // their lower bounds, the last index running fastest.
    std::array<std::string, 6> m_MainPresetAction{};
    std::array<std::uint8_t, 7> m_OutputEnab{};
    std::array<std::string, 7> m_OutputTime{};
    std::array<std::uint8_t, 2> m_AOMode{};
    std::array<std::string, 2> m_AOTimeout{};
    std::array<std::string, 2> m_AOOnValue{};
    std::array<std::string, 2> m_AOOffValue{};
    std::array<std::string, 2> m_AOPWValue{};
    std::array<std::string, 2> m_AORampUp{};
    std::array<std::string, 2> m_AORampDown{};
    std::array<std::string, 2> m_AOOffset{};
    std::array<std::string, 2> m_AOFullScale{};
    std::array<std::string, 10> m_InputAction{};
    std::array<std::string, 24> m_RunMessage{};
    std::array<std::string, 10> m_Preset1{};
    std::array<std::string, 10> m_Preset2{};
    std::array<std::string, 10> m_Preset3{};
    std::array<std::string, 10> m_Preset4{};
    std::array<std::string, 10> m_Preset5{};
    std::array<std::string, 10> m_Prewarn{};
    std::array<std::string, 10> m_BatchPreset{};
    std::array<std::string, 10> m_TotalPreset{};
    std::array<std::string, 10> m_MainCntOffset{};
    std::array<std::string, 10> m_TotalOffset{};
    std::array<std::string, 10> m_RHPreset{};
    std::array<std::string, 10> m_RLPreset{};
    std::array<std::uint8_t, 12> m_ParaSetSel{};
    std::array<std::string, 7*100*9> m_Elements{};
    std::array<std::string, 8*4> m_LD_Comparator{};
    std::array<std::string, 8*1> m_LD_Counter{};
    std::array<std::string, 16*1> m_LD_Display{};
    std::array<std::string, 8*5> m_LD_RTC{};
    std::array<std::string, 8*3> m_LD_Timer{};
    std::array<std::string, 9> m_LDName_A{};
    std::array<std::string, 12> m_LDName_B{};
    std::array<std::string, 9> m_LDName_C{};
    std::array<std::string, 17> m_LDName_D{};
    std::array<std::string, 9> m_LDName_H{};
    std::array<std::string, 19> m_LDName_I{};
    std::array<std::string, 10> m_LDName_K{};
    std::array<std::string, 10> m_LDName_L{};
    std::array<std::string, 17> m_LDName_M{};
    std::array<std::string, 17> m_LDName_N{};
    std::array<std::string, 11> m_LDName_P{};
    std::array<std::string, 9> m_LDName_R{};
    std::array<std::string, 9> m_LDName_S{};
    std::array<std::string, 9> m_LDName_T{};
    std::array<std::string, 10> m_LDName_U{};
    std::array<std::string, 5> m_LDName_X{};
};

} // namespace km391
