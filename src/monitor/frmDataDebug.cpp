#include "monitor/frmDataDebug.h"

#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/LadderCells.h"
#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "report/Report.h"
#include "widgets/EntryField.h"
#include "widgets/Globals.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

namespace km391 {

namespace {

const std::string DumpEnd = "----------" + CrLf;

std::string Num(int value)
{
    return std::to_string(value);
}

// A fixed-lines dump: heading, then label + value per line.
struct DumpBuilder {
    std::string text;
    DumpBuilder& line(const std::string& s)
    {
        text += s;
        text += CrLf;
        return *this;
    }
    std::string end()
    {
        text += DumpEnd;
        return text;
    }
};

QPointer<frmDataDebug> s_openWindow;

} // namespace

std::string DumpMainCounter(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("HSC Main Counter:")
        .line("        Count Input Mode: " + Num(doc.CountInputMode))
        .line("              Resolution: " + Num(doc.CntResolution))
        .line("  Main/Total/Batch Reset: " + Num(doc.CntResetInput))
        .line("                Count DP: " + Num(doc.CountDP))
        .line("             Count Scale: " + doc.CountScale)
        .line("            Auto-Recycle: " + Num(doc.AutoRecycle));
    return b.end();
}

std::string DumpMainPresets(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("HSC Main Presets:")
        .line("                     Preset Max: " + doc.PresetMax)
        .line("                   Final Preset: " + Num(doc.FinalPreset))
        .line("      Preset Active After Reset: " + Num(doc.PresetAfterReset))
        .line("  Preset After Para. Set Change: " + Num(doc.PresetOnPSChange));
    for (int k = 1; k <= 5; ++k)
        b.line("  Main Preset Action " + Num(k) + ": " + doc.MainPresetAction(k));
    b.line("        Prewarn Action: " + doc.MainPresetAction(6));
    return b.end();
}

std::string DumpTotalBatch(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("HSC Total and Batch:")
        .line("           Total Mode: " + Num(doc.TotalMode))
        .line("  Total Preset Enable: " + Num(doc.TotalPresetEnab))
        .line("  Total Preset Action: " + doc.TotalPresetAction)
        .line("           Batch Mode: " + Num(doc.BatchMode))
        .line("  Batch Preset Enable: " + Num(doc.BatchPresetEnab))
        .line("  Batch Preset Action: " + doc.BatchPresetAction);
    return b.end();
}

std::string DumpRate(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("HSC Rate:")
        .line("           Rate Mode: " + Num(doc.RateMode))
        .line("  Rate Preset Enable: " + Num(doc.RatePresetEnab))
        .line("             Rate DP: " + Num(doc.RateDP))
        .line("          Rate Scale: " + doc.RateScale)
        .line("         Rate Update: " + doc.RateUpdate)
        .line("           Rate Zero: " + doc.RateZero)
        .line("    RH Preset Action: " + doc.RHPresetAction)
        .line("    RL Preset Action: " + doc.RLPresetAction);
    return b.end();
}

std::string DumpOutputs(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("HSC Outputs:").line("  Control Outputs:");
    for (int k = 1; k <= 7; ++k)
        b.line("    " + Num(k) + ":  " + "Enable: " + Num(doc.OutputEnab(k)) + "  " + "Timeout: " + doc.OutputTime(k));
    b.line("  Analog Outputs:");
    for (int a = 1; a <= 2; ++a) {
        b.line("    " + Num(a + 7) + ":" + "         Mode: " + Num(doc.AOMode(a)) + "  " +
               "            Time: " + doc.AOTimeout(a) + "  " + "           On Value: " + doc.AOOnValue(a));
        b.line("          Off Value: " + doc.AOOffValue(a) + "  " + "      PW Value: " + doc.AOPWValue(a) + "  " +
               "        Ramp Up Time: " + doc.AORampUp(a));
        b.line("     Ramp Down Time: " + doc.AORampDown(a) + "  " + "       Offset: " + doc.AOOffset(a) + "  " +
               "     Full Scale: " + doc.AOFullScale(a));
    }
    return b.end();
}

std::string DumpInputs(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("HSC Inputs:");
    for (int n = 1; n <= 10; ++n)
        b.line(std::string(n < 10 ? " " : "") + " Input " + Num(n) + ": " + doc.InputAction(n));
    return b.end();
}

std::string DumpGeneral(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("General:")
        .line("                Power Up: " + Num(doc.PowerUp))
        .line("       Retain LL Counter: " + Num(doc.RetainLLCnt))
        .line("         Retain LL Timer: " + Num(doc.RetainLLTimer))
        .line("        Retain LL Memory: " + Num(doc.RetainLLMemory))
        .line("       Retain LL Display: " + Num(doc.RetainLLDisplay))
        .line("              PgmKeyEnab: " + Num(doc.PgmKeyEnab))
        .line(std::string("                Password: ") + MaskedPassword)
        .line("        Reset Key Action: " + doc.ResetKeyAction)
        .line("          Run Key Action: " + doc.RunKeyAction)
        .line("  View Key Screen Scroll: " + Num(doc.ViewKeyScroll))
        .line("");
    return b.end();
}

std::string DumpLadderFunctions(const c3318m200& doc)
{
    DumpBuilder b;
    b.line("LD Functions:").line("  LD Comparators:");
    for (int i = 1; i <= 8; ++i)
        b.line("    " + Num(i) + ":" + " Source 1: " + doc.LD_Comparator(i, 1) + "    Comparison: " +
               doc.LD_Comparator(i, 2) + "    Source 2: " + doc.LD_Comparator(i, 3) + "    Constant: " +
               doc.LD_Comparator(i, 4));
    b.line("  LD Counters:");
    for (int i = 1; i <= 8; ++i)
        b.line("    " + Num(i) + ":" + " Preset: " + doc.LD_Counter(i, 1));
    b.line("  LD RTC's:");
    for (int i = 1; i <= 8; ++i)
        b.line("    " + Num(i) + ":" + " Range Type: " + doc.LD_RTC(i, 5) + "    On Day: " + doc.LD_RTC(i, 1) +
               "    On Time: " + doc.LD_RTC(i, 2) + "    Off Day: " + doc.LD_RTC(i, 3) + "    Off Time: " +
               doc.LD_RTC(i, 4));
    b.line("  LD Timers:");
    for (int i = 1; i <= 8; ++i)
        b.line("    " + Num(i) + ":" + " Mode: " + doc.LD_Timer(i, 1) + "    Units: " + doc.LD_Timer(i, 2) +
               "      Preset: " + doc.LD_Timer(i, 3));
    return b.end();
}

std::string DumpParameterSet(const c3318m200& doc, int paraSetIndex)
{
    DumpBuilder b;
    b.line("Parameter Sets:").line("        PS Sets Max Used: " + Num(doc.ParaSetsMaxUsed));
    if (paraSetIndex < 0 || paraSetIndex > 9)
        return b.end(); // no set chosen: nothing to list
    const int s = paraSetIndex + 1;
    b.line("   Parameter Set " + Num(s) + ":").line("                     Value     PS Select ");
    struct Row {
        const char* label;
        std::string value;
        int blanks;
    };
    const Row rows[] = {
        {"           Preset 1: ", doc.Preset1(s), 8},      {"           Preset 2: ", doc.Preset2(s), 8},
        {"           Preset 3: ", doc.Preset3(s), 8},      {"           Preset 4: ", doc.Preset4(s), 8},
        {"           Preset 5: ", doc.Preset5(s), 8},      {"            Prewarn: ", doc.Prewarn(s), 9},
        {"       Batch Preset: ", doc.BatchPreset(s), 8},  {"       Total Preset: ", doc.TotalPreset(s), 6},
        {"    Main Cnt Offset: ", doc.MainCntOffset(s), 8}, {"       Total Offset: ", doc.TotalOffset(s), 6},
        {"      Rate High Alm: ", doc.RHPreset(s), 9},     {"       Rate Low Alm: ", doc.RLPreset(s), 9},
    };
    int k = 1;
    for (const Row& row : rows)
        b.line(row.label + row.value + std::string(static_cast<std::size_t>(row.blanks), ' ') +
               Num(doc.ParaSetSel(k++)));
    return b.end();
}

std::string DumpCurrentMessage(const c3318m200& doc, int msgRange, int msgRow)
{
    DumpBuilder b;
    b.line("Messages:").line("  Display Format: " + Num(doc.DispFormat));
    int base = 0;
    if (msgRange == 1 || msgRange == 4)
        base = 8;
    else if (msgRange == 2)
        base = 16;
    const int n = base + (msgRow >= 0 && msgRow <= 7 ? msgRow : 0) + 1;
    std::string kind;
    std::string label;
    if (msgRange >= 0 && msgRange <= 2) {
        kind = "Run";
        label = "  Run Msg " + Num(n) + ": ";
    } else if (msgRange == 3 || msgRange == 4) {
        kind = "LD";
        label = "  LD Msg " + Num(n) + ": ";
    } else if (msgRange == 5) {
        kind = "Password";
        label = "  Password:";
    }
    std::string text;
    std::string vars;
    if (!kind.empty()) {
        // A record the codec cannot read shows its fault in place of the text.
        text = MsgTextShown(doc, kind, n);
        try {
            vars = MsgVarList(doc, kind, n);
        } catch (const RuntimeError&) {
            vars.clear();
        }
    }
    b.line(label).line("      Msg Text: " + text);
    if (kind == "Run" || kind == "LD") {
        const std::string record = kind == "Run" ? doc.RunMessage(n) : doc.LD_Display(n, 1);
        b.line("      Line No.: " + MsgLineChar(record)).line("       Msg Hex: " + record);
    } else if (kind == "Password") {
        b.line("       Msg Hex: " + doc.PasswordMsg);
    }
    std::string ascii = "     Msg ASCII:       ";
    for (std::size_t i = 0; i < 21; ++i) {
        if (i < text.size())
            ascii += text[i];
        ascii += ' ';
    }
    b.line(ascii);
    const std::size_t count = vars.size() / 6;
    if (count == 0) {
        b.line("     Variables: None");
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string d = vars.substr(6 * i, 6);
            b.line("    Variable " + Num(static_cast<int>(i + 1)) + ":")
                .line("          ID: " + d)
                .line("      Length: " + Num(VarWidth(d)))
                .line("        Name: " + VarName(d));
        }
    }
    return b.end();
}

std::string LadderDumpHeading(int first, int last)
{
    return "Ladder Diagram (Rungs " + Num(first) + " to " + Num(last) + "):" + CrLf;
}

std::string DumpLadderRungs(const c3318m200& doc, int first, int last)
{
    std::string text;
    text += std::string(52, ' ') + "       -LET-  -NUM-   -WIRE/-- ---WIRE---" + CrLf;
    text += std::string("-X- --Y-- --SYMBOL--   ---ELEMTYPE---  ---NAME---   ") +
            "-CID-  -HEX-  -HEX-   -M0DIFY- ---NAME---" + CrLf;
    for (int y = std::max(first, 1); y <= std::min(last, LadderRungs); ++y) {
        for (int x = 1; x <= LadderColumns; ++x) {
            auto field = [&](int attr) { return doc.Elements(x, y, attr); };
            text += PadRight(" " + Num(x) + "   ", 5) + PadRight(Num(y), 5) + PadRight(field(AttrSymbol), 13) +
                    PadRight(field(AttrTypeName), 16) + PadRight(field(AttrSpare), 14) +
                    PadRight(field(AttrLetter) + field(AttrNumber), 7) + PadRight(field(AttrLetterCode), 7) +
                    PadRight(field(AttrNumberCode), 10) + PadRight(field(AttrWireCode), 6) + field(AttrWireName) +
                    CrLf;
        }
    }
    text += DumpEnd;
    return text;
}

// ---- The window ----

frmDataDebug::frmDataDebug(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDataDebug"));
    setWindowTitle(QStringLiteral("Data Debug"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    resize(Twips(11280), Twips(4710));

    struct ButtonSpec {
        int index;
        const char* caption;
        int left;
        int width;
    };
    static constexpr ButtonSpec buttons[] = {
        {3, "Main Cnt", 0, 795}, {4, "Main Presets", 840, 1095}, {5, "Tot/Batch", 1980, 915},
        {6, "Rate", 2940, 495},  {7, "Outs", 3480, 555},         {8, "Inputs", 4080, 615},
        {0, "Curr Msg", 4740, 855}, {2, "Curr PS", 5640, 735},   {9, "Gen", 6420, 555},
        {1, "LD", 7140, 375},    {10, "LD Func", 9060, 855},
    };
    for (const ButtonSpec& def : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(def.caption), this);
        button->setObjectName(QStringLiteral("cmdDispVar_%1").arg(def.index));
        PlaceTwips(button, def.left, 60, def.width, 315);
        const int index = def.index;
        connect(button, &QPushButton::clicked, this, [this, index] { cmdDispVar_Click(index); });
        cmdDispVar[static_cast<std::size_t>(def.index)] = button;
    }
    const int rungLefts[2] = {7560, 8340};
    const char* rungTexts[2] = {"001", "002"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(QString::fromLatin1(rungTexts[i]), this);
        box->setObjectName(QStringLiteral("txtRung_%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(3);
        PlaceTwips(box, rungLefts[i], 60, 495, 315);
        new EntryField(box, NumberRule{"000", "Ladder Dump Rung", "001", "100"});
        txtRung[static_cast<std::size_t>(i)] = box;
    }
    lblTo = new QLabel(QStringLiteral("to"), this);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    lblTo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceTwips(lblTo, 8040, 120, 315, 195);

    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    PlaceTwips(cmdClear, 10020, 60, 735, 315);
    connect(cmdClear, &QPushButton::clicked, this, &frmDataDebug::cmdClear_Click);

    txtData = new QPlainTextEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setReadOnly(true);
    txtData->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    txtData->setFont(courier);
    PlaceTwips(txtData, 60, 480, 11115, 4215);
}

frmDataDebug::~frmDataDebug() = default;

void frmDataDebug::cmdClear_Click()
{
    m_log.clear();
    m_limitReported = false;
    showLog();
}

void frmDataDebug::AppendLog(const std::string& text)
{
    QString added = FromAnsi(text);
    QString log = m_log + added;
    if (log.size() > LogLimit) {
        // Drop whole lines from the start until the rest fits.
        const qsizetype excess = log.size() - LogLimit;
        const qsizetype lineEnd = log.indexOf(QStringLiteral("\r\n"), std::max<qsizetype>(excess - 2, 0));
        log.remove(0, lineEnd < 0 ? log.size() : lineEnd + 2);
        if (!m_limitReported) {
            m_limitReported = true;
            MsgBox("The Data Debug Log text box has reached its" + CrLf +
                       "character limit. The oldest lines will be removed.",
                   MsgOkOnly, "Data Debug Log");
        }
    }
    m_log = log;
    showLog();
}

void frmDataDebug::showLog()
{
    QString shown = m_log;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtData->setPlainText(shown);
    txtData->moveCursor(QTextCursor::End);
    txtData->ensureCursorVisible();
}

void frmDataDebug::cmdDispVar_Click(int Index)
{
    const c3318m200* doc = CurrentDocument.get();
    if (doc == nullptr)
        return;
    const DataDebugSelection selection = SelectionSource ? SelectionSource() : DataDebugSelection{};
    const int msgRange = selection.msgRange;
    const int msgRow = selection.msgRow;
    const int paraSet = selection.paraSet;
    switch (Index) {
    case 0:
        AppendLog(DumpCurrentMessage(*doc, msgRange, msgRow));
        break;
    case 1: {
        bool firstOk = false;
        bool lastOk = false;
        const int first = txtRung[0]->text().toInt(&firstOk);
        const int last = txtRung[1]->text().toInt(&lastOk);
        if (!firstOk || !lastOk || first < 1 || last > LadderRungs) {
            // Not reached through the boxes' checks; a safe range only.
            return;
        }
        if (first > last) {
            MsgBox("Beginning Rung # is greater than ending Rung #", MsgOkOnly, "Rung Range Error");
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        AppendLog(LadderDumpHeading(first, last));
        AppendLog(DumpLadderRungs(*doc, first, last));
        QApplication::restoreOverrideCursor();
        break;
    }
    case 2:
        AppendLog(DumpParameterSet(*doc, paraSet));
        break;
    case 3:
        AppendLog(DumpMainCounter(*doc));
        break;
    case 4:
        AppendLog(DumpMainPresets(*doc));
        break;
    case 5:
        AppendLog(DumpTotalBatch(*doc));
        break;
    case 6:
        AppendLog(DumpRate(*doc));
        break;
    case 7:
        AppendLog(DumpOutputs(*doc));
        break;
    case 8:
        AppendLog(DumpInputs(*doc));
        break;
    case 9:
        AppendLog(DumpGeneral(*doc));
        break;
    case 10:
        AppendLog(DumpLadderFunctions(*doc));
        break;
    default:
        break;
    }
}

void frmDataDebug::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QRect log = txtData->geometry();
    if (height() > Twips(1500))
        log.setHeight(height() - Twips(800));
    if (width() > Twips(10600))
        log.setWidth(width() - Twips(300));
    txtData->setGeometry(log);
}

frmDataDebug* OpenDataDebug()
{
    return s_openWindow.data();
}

frmDataDebug* ShowDataDebug(QWidget& mainWindow)
{
    if (!s_openWindow) {
        s_openWindow = new frmDataDebug(&mainWindow);
        const QRect frame = mainWindow.frameGeometry();
        s_openWindow->move(frame.left() + (frame.width() - s_openWindow->frameGeometry().width()) / 2 + Twips(200),
                           frame.top() + Twips(1300));
    }
    s_openWindow->show();
    s_openWindow->raise();
    s_openWindow->activateWindow();
    return s_openWindow.data();
}

} // namespace km391
