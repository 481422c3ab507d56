#include "ladder/LDFuncPanel.h"

#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "platform/MessageBox.h"
#include "widgets/EntryField.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "widgets/ListIndex.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace km391 {

namespace {

constexpr int FrameLeft = 7140;
constexpr int FrameWidth = 3855;

// A stored list index as a whole number; -1 when the text is none.
int StoredIndex(const std::string& text)
{
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(text);
}

bool IsDigits(const std::string& text, std::size_t size)
{
    return text.size() == size && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr const char* AnalogInputs[] = {"Analog Input 11 (4-20mA)", "Analog Input 12 (0-10V)",
                                        "Analog Input 13 (4-20mA)", "Analog Input 14 (0-10V)"};
constexpr const char* Days[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
constexpr const char* NoDay = "--";

enum TimerUnits { UnitsSeconds = 0, UnitsMinSec = 1, UnitsHourMin = 2 };

} // namespace

LDFuncPanel::LDFuncPanel(c3318m200& document, QWidget* page, std::function<std::string()> key)
    : QObject(page), m_doc(document), m_key(std::move(key))
{
    fraLDFunc = MakeBoldFontFrame(page, QStringLiteral("LD Special Function Parameters"), QStringLiteral("fraLDFunc"));
    const QFont plain = FrameContentFont(fraLDFunc);
    placeFrame(4740, 435);
    fraLDFunc->setMouseTracking(true);
    fraLDFunc->installEventFilter(this);
    fraLDFunc->hide();

    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(fraLDFunc);
        label->setObjectName(QStringLiteral("lblLDFunc%1").arg(i));
        label->setFont(plain);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        lblLDFunc[static_cast<std::size_t>(i)] = label;

        auto* list = MakeDropDownList(fraLDFunc, QStringLiteral("cboLDFunc%1").arg(i));
        list->setFont(plain);
        connect(list, &QComboBox::activated, this, [this, i](int) { cboLDFunc_Click(i); });
        WatchFocusHelp(list, [this, list] { ShowStatusHelp(helpIdOf(list), m_key()); });
        cboLDFunc[static_cast<std::size_t>(i)] = list;
    }
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(fraLDFunc);
        box->setObjectName(QStringLiteral("txtLDFunc%1").arg(i));
        box->setFont(plain);
        box->setMouseTracking(true);
        box->installEventFilter(this);
        txtLDFunc[static_cast<std::size_t>(i)] = box;
        WatchFocusHelp(box, [this, box] { ShowStatusHelp(helpIdOf(box), m_key()); });
    }
    // The entry rules; layouts switch rows 2 and 3 between the functions that use them.
    fields[0] = new EntryField(txtLDFunc[0], NumberRule{"0000", "Counter Preset", "0000", "9999"},
                               [this](const std::string& text) { storeText(0, text); });
    fields[1] = new EntryField(txtLDFunc[1], TimeRule{"HH:MM", "RTC On Time", "12", "59"},
                               [this](const std::string& text) { storeText(1, text); });
    fields[2] = new EntryField(txtLDFunc[2], NumberRule{"00.00", "Timer Preset", "00.00", "99.99"},
                               [this](const std::string& text) { storeText(2, text); });
    fields[3] = new EntryField(txtLDFunc[3], NumberRule{"00", "Comparator Constant", "00", "99"},
                               [this](const std::string& text) { storeText(3, text); });
    for (int i = 0; i < 4; ++i) {
        PlaceTwips(lblLDFunc[static_cast<std::size_t>(i)], 120, 300 + 360 * i, 1035, 195);
        PlaceTwips(txtLDFunc[static_cast<std::size_t>(i)], 1200, 240 + 360 * i, 795, 315);
        PlaceTwips(cboLDFunc[static_cast<std::size_t>(i)], 2040, 240 + 360 * i, i == 3 ? 495 : 1035, 315);
    }
    lblLDFunc[4]->setText(QStringLiteral("Range Type:"));
    PlaceTwips(lblLDFunc[4], 2520, 1140, 1305, 195);
    PlaceTwips(cboLDFunc[4], 2580, 1380, 1455, 315);
    fillList(4, {"Daily Range", "On and Off Days", "Single Day", "Every Day"});
}

LDFuncPanel::~LDFuncPanel() = default;

bool LDFuncPanel::shown() const
{
    return !fraLDFunc->isHidden();
}

LDFuncPanel::Key LDFuncPanel::key() const
{
    const std::string text = m_key ? m_key() : std::string();
    Key k;
    if (text.size() >= 2) {
        k.letter = text[0];
        k.n = text.back() - '0';
    }
    return k;
}

void LDFuncPanel::placeFrame(int twipsTop, int twipsHeight)
{
    fraLDFunc->setGeometry(TabPageRect(FrameLeft, twipsTop, FrameWidth, twipsHeight));
}

void LDFuncPanel::fillList(int index, std::initializer_list<const char*> entries)
{
    QComboBox* list = cboLDFunc[static_cast<std::size_t>(index)];
    list->clear();
    for (const char* entry : entries) {
        list->addItem(QString::fromLatin1(entry));
    }
    list->setCurrentIndex(-1);
}

int LDFuncPanel::listIndex(int index) const
{
    return cboLDFunc[static_cast<std::size_t>(index)]->currentIndex();
}

// ---- Layout ----

void LDFuncPanel::resetRows()
{
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        PlaceTwips(lblLDFunc[k], 120, 300 + 360 * i, 1035, 195);
        txtLDFunc[k]->move(txtLDFunc[k]->x(), Twips(240 + 360 * i));
        PlaceTwips(cboLDFunc[k], 1200, 240 + 360 * i, 1035, 315);
        lblLDFunc[k]->hide();
        txtLDFunc[k]->hide();
        cboLDFunc[k]->hide();
    }
    lblLDFunc[4]->hide();
    cboLDFunc[4]->hide();
}

void LDFuncPanel::setRow(int row, const char* caption, bool list, int width)
{
    const auto k = static_cast<std::size_t>(row);
    lblLDFunc[k]->setText(QString::fromLatin1(caption));
    lblLDFunc[k]->setEnabled(true);
    lblLDFunc[k]->show();
    if (list) {
        cboLDFunc[k]->resize(Twips(width), cboLDFunc[k]->height());
        cboLDFunc[k]->setEnabled(true);
        cboLDFunc[k]->show();
        txtLDFunc[k]->hide();
    } else {
        txtLDFunc[k]->setGeometry(Twips(1200), txtLDFunc[k]->y(), Twips(width), Twips(315));
        txtLDFunc[k]->show();
        cboLDFunc[k]->hide();
    }
}

void LDFuncPanel::LayoutLDFuncPanel(const std::string& Letter, int Part)
{
    if (Letter == m_lastLetter && Part == m_lastPart && !Letter.empty()) {
        fraLDFunc->show();
        return;
    }
    if (Letter != "A" && Letter != "C" && Letter != "D" && Letter != "R" && Letter != "T") {
        fraLDFunc->hide();
        return;
    }
    // The frame stands below the number frame of a contact or the modifier frame of a coil; another
    // part keeps its top.
    const auto frame = [&](int height, int contactTop, int coilTop, const char* caption) {
        if (Part == 1 || Part == 2) {
            placeFrame(Part == 1 ? contactTop : coilTop, height);
        } else {
            fraLDFunc->resize(fraLDFunc->width(), Twips(height));
        }
        fraLDFunc->setTitle(QString::fromLatin1(caption));
    };
    if (Letter == "R") {
        frame(1625, 3420, 3420, "LD RTC");
        PlaceTwips(lblLDFunc[4], 50, 300, 1300, 195);
        PlaceTwips(cboLDFunc[4], 1400, 240, 1800, 315);
        lblLDFunc[0]->setText(QStringLiteral("On Day:"));
        PlaceTwips(lblLDFunc[0], 180, 760, 900, 195);
        PlaceTwips(cboLDFunc[0], 1130, 700, 750, 315);
        lblLDFunc[2]->setText(QStringLiteral("Off Day:"));
        PlaceTwips(lblLDFunc[2], 2280, 760, 700, 195);
        PlaceTwips(cboLDFunc[2], 3030, 700, 750, 315);
        lblLDFunc[1]->setText(QStringLiteral("On Time:"));
        PlaceTwips(lblLDFunc[1], 50, 1220, 700, 195);
        PlaceTwips(txtLDFunc[1], 800, 1160, 550, 315);
        PlaceTwips(cboLDFunc[1], 1400, 1160, 540, 315);
        fillList(1, {"A", "P"});
        lblLDFunc[3]->setText(QStringLiteral("Off Time:"));
        lblLDFunc[3]->setEnabled(true);
        PlaceTwips(lblLDFunc[3], 2000, 1220, 700, 195);
        PlaceTwips(txtLDFunc[3], 2720, 1160, 530, 315);
        txtLDFunc[3]->setEnabled(true);
        PlaceTwips(cboLDFunc[3], 3260, 1160, 540, 315);
        fillList(3, {"A", "P"});
        for (QWidget* w : std::initializer_list<QWidget*>{lblLDFunc[0], lblLDFunc[1], lblLDFunc[2], lblLDFunc[3],
                                                          lblLDFunc[4], cboLDFunc[0], cboLDFunc[1], cboLDFunc[2],
                                                          cboLDFunc[3], cboLDFunc[4], txtLDFunc[1], txtLDFunc[3]}) {
            w->setEnabled(true);
            w->show();
        }
        txtLDFunc[0]->hide();
        txtLDFunc[2]->hide();
        fields[3]->setRule(TimeRule{"HH:MM", "RTC Off Time", "12", "59"});
    } else {
        resetRows();
        if (Letter == "A") {
            frame(1695, 3420, 3420, "LD Comparator");
            setRow(0, "Source 1:", true, 2400);
            fillList(0, {AnalogInputs[0], AnalogInputs[1], AnalogInputs[2], AnalogInputs[3]});
            setRow(1, "Comparison:", true, 600);
            fillList(1, {">=", "<="});
            setRow(2, "Source 2:", true, 2400);
            fillList(2, {AnalogInputs[0], AnalogInputs[1], AnalogInputs[2], AnalogInputs[3], "Constant"});
            setRow(3, "Constant:", false, 500);
            fields[3]->setRule(NumberRule{"00", "Comparator Constant", "00", "99"});
        } else if (Letter == "C") {
            frame(615, 3420, 4020, "LD Counter");
            setRow(0, "Preset:", false, 500);
            if (txtLDFunc[0]->font() != lblLDFunc[0]->font()) {
                txtLDFunc[0]->setFont(lblLDFunc[0]->font());
            }
            txtLDFunc[0]->setEnabled(true);
        } else if (Letter == "D") {
            frame(615, 3900, 4500, "LD Display");
            setRow(0, "Message:", false, 2400);
            QFont courier(QStringLiteral("Courier New"), lblLDFunc[0]->font().pointSize());
            courier.setStyleHint(QFont::TypeWriter);
            txtLDFunc[0]->setFont(courier);
            txtLDFunc[0]->setText(QStringLiteral("123456789012345678901"));
            txtLDFunc[0]->setEnabled(false);
        } else {
            frame(1335, 3420, 4020, "LD Timer");
            setRow(0, "Mode:", true, 1100);
            fillList(0, {"On Delay", "Off Delay", "Flash", "One-shot"});
            setRow(1, "Time Units:", true, 1700);
            fillList(1, {"Seconds", "Minutes:Seconds", "Hours:Minutes"});
            setRow(2, "Preset:", false, 550);
        }
    }
    fraLDFunc->show();
    m_lastLetter = Letter;
    m_lastPart = Part;
}

void LDFuncPanel::SetLDFuncMaxLength(const std::string& Letter)
{
    if (Letter == "A") {
        txtLDFunc[3]->setMaxLength(2);
    } else if (Letter == "C") {
        txtLDFunc[0]->setMaxLength(4);
    } else if (Letter == "D") {
        txtLDFunc[0]->setMaxLength(21);
    } else if (Letter == "R") {
        txtLDFunc[1]->setMaxLength(5);
        txtLDFunc[3]->setMaxLength(5);
    } else if (Letter == "T") {
        txtLDFunc[2]->setMaxLength(5);
    }
}

// ---- Fill ----

void LDFuncPanel::FillLDFuncPanel(const std::string& Letter, const std::string& Number)
{
    if (!IsDigits(Number, Number.size()) || Number.empty() || Number.size() > 2) {
        return;
    }
    const int n = std::stoi(Number);
    SetLDFuncMaxLength(Letter);
    if (Letter == "A" && n >= 1 && n <= 8) {
        ShowListIndex(cboLDFunc[0], StoredIndex(m_doc.LD_Comparator(n, 1)));
        ShowListIndex(cboLDFunc[1], StoredIndex(m_doc.LD_Comparator(n, 2)));
        ShowListIndex(cboLDFunc[2], StoredIndex(m_doc.LD_Comparator(n, 3)));
        txtLDFunc[3]->setText(QString::fromLatin1(m_doc.LD_Comparator(n, 4).c_str()));
        const bool constant = listIndex(2) == 4;
        lblLDFunc[3]->setEnabled(constant);
        txtLDFunc[3]->setEnabled(constant);
    } else if (Letter == "C" && n >= 1 && n <= 8) {
        txtLDFunc[0]->setText(QString::fromLatin1(m_doc.LD_Counter(n, 1).c_str()));
    } else if (Letter == "D" && n >= 1 && n <= 16) {
        txtLDFunc[0]->setText(QString::fromLatin1(MsgDisplayText(m_doc, "LD", n).c_str()));
    } else if (Letter == "T" && n >= 1 && n <= 8) {
        ShowListIndex(cboLDFunc[0], StoredIndex(m_doc.LD_Timer(n, 1)));
        ShowListIndex(cboLDFunc[1], StoredIndex(m_doc.LD_Timer(n, 2)));
        showTimerPreset(n, false);
    } else if (Letter == "R" && n >= 1 && n <= 8) {
        fillClock(n);
    }
}

void LDFuncPanel::fillDayLists()
{
    for (int index : {0, 2}) {
        QComboBox* list = cboLDFunc[static_cast<std::size_t>(index)];
        if (list->count() == 0 || list->itemText(0) != QLatin1String("SU")) {
            fillList(index, {Days[0], Days[1], Days[2], Days[3], Days[4], Days[5], Days[6]});
        }
    }
}

void LDFuncPanel::arrangeClock(int rangeType)
{
    const auto noDay = [this](int index, bool wanted) {
        QComboBox* list = cboLDFunc[static_cast<std::size_t>(index)];
        if (wanted && list->count() < 8) {
            list->addItem(QString::fromLatin1(NoDay));
        } else if (!wanted && list->count() > 7) {
            list->removeItem(7);
        }
    };
    const bool everyDay = rangeType == 3;
    lblLDFunc[0]->setText(rangeType == 0 ? QStringLiteral("From Day:") : rangeType == 1 ? QStringLiteral("On Day:")
                                                                                          : QStringLiteral("On/Off Day:"));
    lblLDFunc[2]->setText(rangeType == 0 ? QStringLiteral("To Day:") : QStringLiteral("Off Day:"));
    lblLDFunc[0]->setVisible(!everyDay);
    cboLDFunc[0]->setVisible(!everyDay);
    lblLDFunc[2]->setVisible(rangeType <= 1);
    cboLDFunc[2]->setVisible(rangeType <= 1);
    noDay(0, everyDay);
    noDay(2, rangeType >= 2);
    const int boxTop = everyDay ? 760 : 1160;
    const int labelTop = everyDay ? 820 : 1220;
    for (int i : {1, 3}) {
        const auto k = static_cast<std::size_t>(i);
        lblLDFunc[k]->move(lblLDFunc[k]->x(), Twips(labelTop));
        txtLDFunc[k]->move(txtLDFunc[k]->x(), Twips(boxTop));
        cboLDFunc[k]->move(cboLDFunc[k]->x(), Twips(boxTop));
        lblLDFunc[k]->show();
        txtLDFunc[k]->show();
        cboLDFunc[k]->show();
    }
    fraLDFunc->resize(fraLDFunc->width(), Twips(everyDay ? 1225 : 1625));
}

void LDFuncPanel::fillClock(int n)
{
    ShowListIndex(cboLDFunc[4], StoredIndex(m_doc.LD_RTC(n, 5)));
    fillDayLists();
    const int range = listIndex(4);
    if (range >= 0) {
        arrangeClock(range);
        ShowListIndex(cboLDFunc[0], range == 3 ? 7 : StoredIndex(m_doc.LD_RTC(n, 1)));
        ShowListIndex(cboLDFunc[2], range >= 2 ? 7 : StoredIndex(m_doc.LD_RTC(n, 3)));
    }
    for (int i : {1, 3}) {
        const std::string t = To12HourText(m_doc.LD_RTC(n, i == 1 ? 2 : 4));
        txtLDFunc[static_cast<std::size_t>(i)]->setText(QString::fromLatin1(t.substr(0, 5).c_str()));
        const char half = t.empty() ? 0 : t.back();
        ShowListIndex(cboLDFunc[static_cast<std::size_t>(i)], half == 'A' ? 0 : half == 'P' ? 1 : -1);
    }
}

void LDFuncPanel::setTimerRule(int units)
{
    if (units == UnitsSeconds) {
        fields[2]->setRule(NumberRule{"00.00", "Timer Preset", "00.00", "99.99"});
    } else {
        fields[2]->setRule(TimeRule{units == UnitsMinSec ? "MM:SS" : "HH:MM", "Timer Preset", "99", "59"});
    }
    txtLDFunc[2]->setMaxLength(5);
}

void LDFuncPanel::showTimerPreset(int n, bool clamp)
{
    const int units = listIndex(1);
    if (units < 0) {
        return;
    }
    setTimerRule(units);
    std::string preset = m_doc.LD_Timer(n, 3);
    preset.resize(4, '0');
    const std::string first = preset.substr(0, 2);
    std::string second = preset.substr(2, 2);
    bool clamped = false;
    // Filling the panel shows the preset as it is stored, seconds or minutes above 59 included; only a
    // change of the units by the user brings them down to 59.
    if (clamp && units != UnitsSeconds && IsDigits(second, 2) && std::stoi(second) > 59) {
        second = "59";
        clamped = true;
        m_doc.SetLD_Timer(n, 3, first + second);
    }
    txtLDFunc[2]->setText(QString::fromLatin1((first + (units == UnitsSeconds ? "." : ":") + second).c_str()));
    if (clamped) {
        const std::string field = units == UnitsMinSec ? "Seconds" : "Minutes";
        MsgBox("Current value for " + field + " is > 59." + CrLf + field + " will be set to 59.",
               MsgOkOnly | MsgExclamation, "Range Error");
    }
}

// ---- Stores ----

void LDFuncPanel::cboLDFunc_Click(int Index)
{
    const Key k = key();
    if (k.n < 1 || k.n > 8 || Index < 0 || Index > 4) {
        return;
    }
    const std::string choice = std::to_string(listIndex(Index));
    if (listIndex(Index) < 0) {
        return;
    }
    if (k.letter == 'A' && Index <= 2) {
        m_doc.SetLD_Comparator(k.n, Index + 1, choice);
        if (Index == 2) {
            const bool constant = listIndex(2) == 4;
            lblLDFunc[3]->setEnabled(constant);
            txtLDFunc[3]->setEnabled(constant);
        }
    } else if (k.letter == 'R') {
        if (Index == 0 || Index == 2) {
            if (listIndex(4) >= 0) {
                m_doc.SetLD_RTC(k.n, Index == 0 ? 1 : 3, choice);
            }
        } else if (Index == 1 || Index == 3) {
            // A or P stores the shown time again, once the time itself passes its check.
            fields[static_cast<std::size_t>(Index)]->commit();
        } else {
            storeRangeType(k.n);
        }
    } else if (k.letter == 'T' && Index <= 1) {
        m_doc.SetLD_Timer(k.n, Index + 1, choice);
        if (Index == 1) {
            showTimerPreset(k.n, true);
        }
    }
}

void LDFuncPanel::storeRangeType(int n)
{
    const int range = listIndex(4);
    m_doc.SetLD_RTC(n, 5, std::to_string(range));
    fillDayLists();
    arrangeClock(range);
    const auto setDay = [&](int list, int field, int day) {
        m_doc.SetLD_RTC(n, field, std::to_string(day));
        ShowListIndex(cboLDFunc[static_cast<std::size_t>(list)], day);
    };
    const int onDay = StoredIndex(m_doc.LD_RTC(n, 1));
    const int offDay = StoredIndex(m_doc.LD_RTC(n, 3));
    if (range == 3) {
        setDay(0, 1, 7);
        setDay(2, 3, 7);
        return;
    }
    if (onDay == 7) {
        setDay(0, 1, 1);
    }
    if (range == 2) {
        setDay(2, 3, 7);
    } else if (offDay == 7) {
        setDay(2, 3, 5);
    }
}

void LDFuncPanel::storeClockTime(int n, int index, const std::string& text)
{
    // The completed text: a command stores the time being typed ("930") as leaving the box would.
    if (text.size() != 5) {
        return;
    }
    const std::string time = To24HourTime(text.substr(0, 2) + text.substr(3, 2), listIndex(index));
    // Only a whole four-digit time is stored (no A/P chosen gives none).
    if (IsDigits(time, 4)) {
        m_doc.SetLD_RTC(n, index == 1 ? 2 : 4, time);
    }
}

void LDFuncPanel::storeText(int index, const std::string& text)
{
    const Key k = key();
    if (k.n < 1 || k.n > 8) {
        return;
    }
    if (k.letter == 'A' && index == 3) {
        m_doc.SetLD_Comparator(k.n, 4, text);
    } else if (k.letter == 'C' && index == 0) {
        m_doc.SetLD_Counter(k.n, 1, text);
    } else if (k.letter == 'R' && (index == 1 || index == 3)) {
        storeClockTime(k.n, index, text);
    } else if (k.letter == 'T' && index == 2 && listIndex(1) >= 0 && text.size() == 5) {
        m_doc.SetLD_Timer(k.n, 3, text.substr(0, 2) + text.substr(3, 2));
    }
}

// ---- Help and pointer ----

int LDFuncPanel::helpIdOf(QWidget* control) const
{
    const Key k = key();
    const auto isList = [&](int i) { return control == cboLDFunc[static_cast<std::size_t>(i)]; };
    const auto isBox = [&](int i) { return control == txtLDFunc[static_cast<std::size_t>(i)]; };
    switch (k.letter) {
    case 'A':
        return isList(0) ? 2000 : isList(1) ? 2001 : isList(2) ? 2002 : isBox(3) ? 2013 : 0;
    case 'C':
        return isBox(0) ? 2110 : 0;
    case 'R':
        return isList(0) ? 2200 : isList(1) ? 2201 : isList(2) ? 2202 : isList(3) ? 2203 : isList(4) ? 2204
             : isBox(1) ? 2211 : isBox(3) ? 2213 : 0;
    case 'T':
        return isList(0) ? 2300 : isList(1) ? 2301 : isBox(2) ? 2312 : 0;
    default:
        return 0;
    }
}

bool LDFuncPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && onPointerArrow) {
        onPointerArrow();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace km391
