// The unit's factory configuration and message deletion.
#include "document/c3318m200.h"

#include "base/Clock.h"
#include "document/MsgCodec.h"

#include <cstdio>

namespace km391 {

namespace {

// The factory run messages 1-6, all on screen 1.
const char* const FactoryRunMessages[6] = {
    "313031023730202020200000000000000000000000000000",
    "3230310236302020202043504D0000000000000000000000",
    "3330311B393020202020201B3931201B3932202020202020",
    "343031496E70757473200243322020202020202020024333",
    "343031494E31312002313025202020494E31322002313125",
    "343031494E31332002313225202020494E31342002313325",
};

// "Enter Program Mode   " on line 0, no screens.
const char* const FactoryPasswordMessage = "303030456E7465722050726F6772616D204D6F6465202020";

const std::string NineDashes(9, '-');
const std::string ThirteenDashes(13, '-');

std::function<std::string()>& FactoryPasswordSource()
{
    static std::function<std::string()> source;
    return source;
}

void AppendHex(std::string& out, unsigned char c)
{
    out += TextToHex(std::string(1, static_cast<char>(c)));
}

// A message of the test pattern: line, the screen bytes as four digits, the first variable (type,
// index and width) and the digit J of the second variable, padded with "0" to 48 digits.
std::string TestPatternRecord(int i, const char* screens, char varType, char varIndex, int width, char j)
{
    std::string record;
    const int line = i % 5 == 0 ? 5 : i % 5;
    AppendHex(record, static_cast<unsigned char>('0' + line));
    record += screens;
    for (char c : {varType, '.', varIndex, '='})
        AppendHex(record, static_cast<unsigned char>(c));
    AppendHex(record, 0x02);
    AppendHex(record, static_cast<unsigned char>(varType));
    AppendHex(record, static_cast<unsigned char>(varIndex));
    for (int k = 0; k < width - 3; ++k)
        AppendHex(record, ' ');
    for (char c : {' ', '1', '.', j, '='})
        AppendHex(record, static_cast<unsigned char>(c));
    AppendHex(record, 0x02);
    AppendHex(record, '1');
    AppendHex(record, static_cast<unsigned char>(j));
    record.resize(48, '0');
    return record;
}

char DigitChar(int n)
{
    return static_cast<char>('0' + n);
}

} // namespace

void c3318m200::SetFactoryPasswordSource(std::function<std::string()> source)
{
    FactoryPasswordSource() = std::move(source);
}

std::string c3318m200::FactoryPassword()
{
    if (FactoryPasswordSource())
        return FactoryPasswordSource()();
    return BuiltInFactoryPassword;
}

void c3318m200::DefaultAll()
{
    Model = "3318M-200";
    DefaultSummary();
    DefaultHSCConfigData();
    DefaultMessages();
    DefaultHSCParaData();
    DefaultLDData();
    DefaultGeneral();
    DefaultSerialComm();
}

void c3318m200::DefaultSummary()
{
    Application.clear();
    By.clear();
    For_.clear();
    AppComments.clear();
    const CivilDate today = Today();
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", today.month % 100, today.day % 100,
                  ((today.year % 100) + 100) % 100);
    MakeDate = date;
}

void c3318m200::DefaultHSCConfigData()
{
    DefaultHSCMainCounter();
    DefaultHSCMainPresets();
    DefaultHSCTotalBatch();
    DefaultHSCRate();
    DefaultHSCOutputs();
    DefaultHSCInputs();
}

void c3318m200::DefaultHSCMainCounter()
{
    CountInputMode = 1;
    CntResolution = 0;
    CntResetInput = 0;
    CountDP = 0;
    CountScale = "100000";
    AutoRecycle = 0;
}

void c3318m200::DefaultHSCMainPresets()
{
    PresetMax = "999999";
    FinalPreset = 0;
    PresetAfterReset = 0;
    for (int k = 1; k <= 5; ++k)
        SetMainPresetAction(k, "000---------");
    SetMainPresetAction(6, NineDashes);
}

void c3318m200::DefaultHSCTotalBatch()
{
    TotalMode = 0;
    TotalPresetEnab = 0;
    TotalPresetAction = NineDashes;
    BatchMode = 0;
    BatchPresetEnab = 0;
    BatchPresetAction = "0" + NineDashes;
}

void c3318m200::DefaultHSCRate()
{
    RateMode = 1;
    RatePresetEnab = 0;
    RateDP = 0;
    RateScale = "60.00";
    RateUpdate = "010";
    RateZero = "0050";
    RLPresetAction = NineDashes;
    RHPresetAction = NineDashes;
}

void c3318m200::DefaultHSCOutputs()
{
    for (int k = 1; k <= 7; ++k) {
        SetOutputEnab(k, 0.0);
        SetOutputTime(k, "0100");
    }
    for (int k = 1; k <= 2; ++k) {
        SetAOMode(k, 0.0);
        SetAOTimeout(k, "0100");
        SetAOOnValue(k, "100");
        SetAOOffValue(k, "000");
        SetAOPWValue(k, "050");
        SetAORampUp(k, "0000");
        SetAORampDown(k, "0000");
        SetAOOffset(k, "00000000");
        SetAOFullScale(k, "99999999");
    }
}

void c3318m200::DefaultHSCInputs()
{
    for (int k = 1; k <= 10; ++k)
        SetInputAction(k, ThirteenDashes);
}

void c3318m200::DefaultMessages()
{
    DispFormat = 2;
    BitOnMsg = "ON ";
    BitOffMsg = "OFF";
    DefaultRunMessages();
    DefaultLDMessages();
    DefaultPasswordMsg();
}

void c3318m200::DefaultRunMessages()
{
    for (int k = 1; k <= 6; ++k)
        SetRunMessage(k, FactoryRunMessages[k - 1]);
    for (int k = 7; k <= 24; ++k)
        SetRunMessage(k, BlankMsgRecord());
}

void c3318m200::DefaultLDMessages()
{
    for (int k = 1; k <= 16; ++k)
        SetLD_Display(k, 1, BlankMsgRecord());
}

void c3318m200::DefaultPasswordMsg()
{
    PasswordMsg = FactoryPasswordMessage;
}

void c3318m200::DefaultHSCParaData()
{
    for (int k = 1; k <= 10; ++k) {
        SetPreset1(k, "000000");
        SetPreset2(k, "000000");
        SetPreset3(k, "000000");
        SetPreset4(k, "000000");
        SetPreset5(k, "000000");
        SetBatchPreset(k, "000000");
        SetMainCntOffset(k, "000000");
        SetPrewarn(k, "00000");
        SetRLPreset(k, "00000");
        SetTotalPreset(k, "00000000");
        SetTotalOffset(k, "00000000");
        SetRHPreset(k, "99999");
    }
    ParaSetsMaxUsed = 1;
    PresetOnPSChange = 0;
    for (int k = 1; k <= 12; ++k)
        SetParaSetSel(k, 0.0);
}

void c3318m200::DefaultLDData()
{
    // Every cell in the never-used state.
    for (int r = 1; r <= LadderRungs; ++r)
        for (int x = 1; x <= LadderColumns; ++x)
            for (int z = 1; z <= CellAttributes; ++z)
                SetElements(x, r, z, (z >= 3 && z <= 5) ? "00" : "");
    for (int k = 1; k <= 8; ++k) {
        SetLD_Comparator(k, 1, "0");
        SetLD_Comparator(k, 2, "0");
        SetLD_Comparator(k, 3, "0");
        SetLD_Comparator(k, 4, "00");
        SetLD_Counter(k, 1, "0000");
        SetLD_RTC(k, 1, "7");
        SetLD_RTC(k, 2, "0000");
        SetLD_RTC(k, 3, "7");
        SetLD_RTC(k, 4, "0000");
        SetLD_RTC(k, 5, "3");
        SetLD_Timer(k, 1, "0");
        SetLD_Timer(k, 2, "0");
        SetLD_Timer(k, 3, "0000");
    }
    DefaultLDNames();
}

void c3318m200::DefaultLDNames()
{
    // Entry 0 of each name property belongs to no element and is left alone.
    for (int k = 1; k <= 8; ++k) {
        SetLDName_A(k, "");
        SetLDName_C(k, "");
        SetLDName_H(k, "");
        SetLDName_R(k, "");
        SetLDName_S(k, "");
        SetLDName_T(k, "");
    }
    for (int k = 1; k <= 9; ++k) {
        SetLDName_K(k, "");
        SetLDName_L(k, "");
        SetLDName_U(k, "");
    }
    for (int k = 1; k <= 10; ++k)
        SetLDName_P(k, "");
    for (int k = 1; k <= 11; ++k)
        SetLDName_B(k, "");
    for (int k = 1; k <= 16; ++k) {
        SetLDName_D(k, "");
        SetLDName_M(k, "");
        SetLDName_N(k, "");
    }
    for (int k = 1; k <= 18; ++k)
        SetLDName_I(k, "");
    for (int k = 1; k <= 4; ++k)
        SetLDName_X(k, "");
}

void c3318m200::DefaultGeneral()
{
    ResetKeyAction = ThirteenDashes;
    RunKeyAction = ThirteenDashes;
    PgmKeyEnab = 1;
    Password = FactoryPassword();
    ViewKeyScroll = 0;
    PowerUp = 0;
    RetainLLCnt = 4;
    RetainLLTimer = 4;
    RetainLLMemory = 8;
    RetainLLDisplay = 16;
    RS232Baud = 0;
    RS232Parity = 0;
    RS232Handshake = 0;
    RS232TermChar = 0;
    RS485Baud = 0;
    RS485Parity = 0;
    RS485RTUAddr = "000";
    RS485RTUWrite = 0;
}

void c3318m200::DefaultSerialComm()
{
    SerialID = "00";
    BaudRate = 0;
    Parity = 0;
}

void c3318m200::DefaultRunMsgTest()
{
    static const char* const screens[] = {"3031", "3032", "3033", "3034", "3035"};
    static const int sixIndexes[] = {0, 1, 3, 4, 5, 6, 7, 8}; // 6/2, the password, is left out
    DispFormat = 2;
    for (int i = 1; i <= 24; ++i) {
        const char* screen = screens[(i - 1) / 5];
        std::string record;
        if (i <= 8)
            record = TestPatternRecord(i, screen, '5', DigitChar(i - 1), 5, DigitChar(i - 1));
        else if (i <= 16)
            record = TestPatternRecord(i, screen, '6', DigitChar(sixIndexes[i - 9]), 6, DigitChar(i - 8));
        else
            record = TestPatternRecord(i, screen, '7', DigitChar(i - 17), 7, DigitChar(i - 15));
        SetRunMessage(i, record);
    }
}

void c3318m200::DefaultLDMsgTest()
{
    static const char* const screens[] = {"3031", "3032", "3033", "3034", "3035"};
    for (int i = 1; i <= 16; ++i) {
        const char* screen = screens[i <= 15 ? (i - 1) / 3 : 4];
        std::string record;
        if (i <= 8)
            record = TestPatternRecord(i, screen, '2', DigitChar(i - 1), 4, DigitChar(i - 1));
        else
            record = TestPatternRecord(i, screen, '3', DigitChar(i - 9), 5, DigitChar(i - 7));
        SetLD_Display(i, 1, record);
    }
}

void c3318m200::DeleteMessage(std::string_view MsgType, int MsgNum)
{
    if (MsgType == "Run")
        SetRunMessage(MsgNum, BlankMsgRecord());
    else if (MsgType == "LD")
        SetLD_Display(MsgNum, 1, BlankMsgRecord());
    else if (MsgType == "Password")
        PasswordMsg = deletedPasswordMsgRecord();
}

} // namespace km391
