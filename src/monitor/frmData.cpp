#include "monitor/frmData.h"

#include "base/MlString.h"
#include "base/Version.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"
#include "monitor/DataSettingsLists.h"
#include "monitor/DocumentWindowHost.h"
#include "platform/Ansi.h"
#include "widgets/FlexGrid.h"
#include "platform/Settings.h"
#include "widgets/FocusHelp.h"
#include "widgets/Globals.h"
#include "widgets/Twips.h"
#include "widgets/CellLook.h"
#include "platform/ProgramColor.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <string>
#include <vector>

namespace km391 {

namespace {

constexpr const char* SettingsSection = "DisplayFormat";
constexpr const char* SettingsKey = "LDData";

// What a column of an element list shows.
enum class Item {
    TypeName, Input, CoilMod, Symbol, Name,
    Source1, Comparison, Source2, Constant,
    Preset, Message,
    RangeType, OnDay, OnTime, OffDay, OffTime,
    Mode, Units, TimerPreset,
};

struct ColumnSpec {
    Item item;
    const char* header;
};

struct ViewSpec {
    const char* caption;
    char letter;     // 0: every element
    int firstColumn; // ladder columns scanned
    int lastColumn;
    std::vector<ColumnSpec> columns; // after Rung, Pos., ID (element lists) or ID (settings lists)
};

const std::vector<ColumnSpec> SymbolAndName = {{Item::Symbol, "Symbol"}, {Item::Name, "Element Name"}};
std::vector<ColumnSpec> With(std::vector<ColumnSpec> front)
{
    front.insert(front.end(), SymbolAndName.begin(), SymbolAndName.end());
    return front;
}
const std::vector<ColumnSpec> ComparatorColumns = {{Item::Source1, "Source 1"}, {Item::Comparison, "Comparison"},
                                                   {Item::Source2, "Source 2"}, {Item::Constant, "Constant"}};
const std::vector<ColumnSpec> RtcColumns = {{Item::RangeType, "Range Type"}, {Item::OnDay, "On Day"},
                                            {Item::OnTime, "On Time"}, {Item::OffDay, "Off Day"},
                                            {Item::OffTime, "Off Time"}};
const std::vector<ColumnSpec> TimerColumns = {{Item::Mode, "Mode"}, {Item::Units, "Units"},
                                              {Item::TimerPreset, "Preset"}};

const std::vector<ViewSpec>& Views()
{
    static const std::vector<ViewSpec> views = [] {
        const std::vector<ColumnSpec> coilMod = With({{Item::CoilMod, "Coil Modifier"}});
        std::vector<ColumnSpec> timers = {{Item::Input, "Input"}};
        timers.insert(timers.end(), TimerColumns.begin(), TimerColumns.end());
        std::vector<ColumnSpec> all = {{Item::TypeName, "Element Type"}, {Item::Input, "Input"},
                                       {Item::CoilMod, "Coil Modifier"}};
        return std::vector<ViewSpec>{
            {"All Contacts/Coils", 0, 1, 7, With(all)},
            {"A1-8 Comparator Contacts", 'A', 1, 6, With(ComparatorColumns)},
            {"B1-11 Button Contacts", 'B', 1, 6, SymbolAndName},
            {"C1-8 Counter Contacts/Coils", 'C', 1, 7, With({{Item::Input, "Input"}, {Item::Preset, "Preset"}})},
            {"D1-16 Display Contacts/Coils", 'D', 1, 7,
             With({{Item::CoilMod, "Coil Modifier"}, {Item::Message, "Message"}})},
            {"H1-8 HSC Coils", 'H', 7, 7, coilMod},
            {"I1-10,15-18 Input Contacts", 'I', 1, 6, SymbolAndName},
            {"K1-9 Output Contacts/Coils", 'K', 1, 7, coilMod},
            {"L1-9 HSC Latch Coils", 'L', 7, 7, coilMod},
            {"M1-16 Memory Contacts/Coils", 'M', 1, 7, coilMod},
            {"N1-16 Memory Contacts/Coils", 'N', 1, 7, coilMod},
            {"P1-10 Para. Set Contacts/Coils", 'P', 1, 7, coilMod},
            {"R1-8 RTC Contacts", 'R', 1, 6, With(RtcColumns)},
            {"S1-8 Screen Contacts/Coils", 'S', 1, 7, coilMod},
            {"T1-8 Timer Contacts/Coils", 'T', 1, 7, With(timers)},
            {"U1-9 HSC Unlatch Coils", 'U', 7, 7, coilMod},
            {"X1-4 HSC Contacts", 'X', 1, 6, SymbolAndName},
            {"A1-8 Comparator Settings", 'A', 0, 0, ComparatorColumns},
            {"C1-8 Counter Settings", 'C', 0, 0, {{Item::Preset, "Preset"}}},
            {"R1-8 RTC Settings", 'R', 0, 0, RtcColumns},
            {"T1-8 Timer Settings", 'T', 0, 0, TimerColumns},
            {"Used Element Numbers", 0, 0, 0, {}},
        };
    }();
    return views;
}

// Column widths (twips) by header.
int HeaderWidth(const std::string& header)
{
    static const std::map<std::string, int> widths = {
        {"Rung", 500},        {"Pos.", 500},      {"ID", 500},           {"Element Type", 1000},
        {"Input", 900},       {"Coil Modifier", 1000}, {"Symbol", 1000}, {"Element Name", 2400},
        {"Source 1", 1200},   {"Comparison", 1000}, {"Source 2", 1200},  {"Constant", 800},
        {"Preset", 2000},     {"Message", 2400},  {"Range Type", 1600},  {"On Day", 800},
        {"On Time", 800},     {"Off Day", 800},   {"Off Time", 800},     {"Mode", 1200},
        {"Units", 1000},
    };
    const auto found = widths.find(header);
    return found == widths.end() ? 1000 : found->second;
}

// The header as shown: the texts with an id are fetched by it.
std::string HeaderText(const std::string& header, int view)
{
    if (header == "Rung")
        return GetText(1891, "Rung");
    if (view != 0)
        return header;
    if (header == "Element Type")
        return GetText(1894, "Element Type");
    if (header == "Input")
        return GetText(1893, "Input");
    if (header == "Coil Modifier")
        return GetText(141, "Coil Modifier");
    if (header == "Symbol")
        return GetText(1895, "Symbol");
    if (header == "Element Name")
        return GetText(1896, "Element Name");
    return header;
}

// Options 11, 17 and 20 are a little wider than the others' rule, so their captions show whole in
// the application font.
constexpr int OptionWidths[frmData::ViewCount] = {2055, 2475, 2055, 2475, 2475, 2475, 2475, 2355,
                                                  2595, 2535, 2535, 2595, 2355, 2355, 2355, 2595,
                                                  2535, 2235, 2175, 1935, 1755, 2295};
constexpr int ElementListRows = 22;
constexpr int SettingsListRows = 10;
constexpr int DataGridTop = 2460;
constexpr int TitleRowHeight = 350;
constexpr int ScrollBarRoom = 250;

int ElementNumber(const std::string& text)
{
    const int number = DataCode(text);
    return number < 0 ? 0 : number;
}

} // namespace

frmData::frmData(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("Ladder Diagram Data Display"));
    // Fixed border, no control box, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Twips(10500), Twips(7185));

    fraDisplaySel = new QGroupBox(QStringLiteral("Ladder Diagram Data"), this);
    fraDisplaySel->setObjectName(QStringLiteral("fraDisplaySel"));
    PlaceTwips(fraDisplaySel, 60, 60, 7935, 2295);
    for (int i = 0; i < ViewCount; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(ViewCaption(i)), fraDisplaySel);
        option->setObjectName(QStringLiteral("optDisp_%1").arg(i));
        const int column = i < 8 ? 0 : i < 16 ? 1 : 2;
        const int left = column == 0 ? 120 : column == 1 ? 2640 : 5280;
        const int top = 300 + 240 * (i - column * 8);
        PlaceTwips(option, left, top, OptionWidths[i], 240);
        WatchFocusHelp(option, 2400);
        connect(option, &QRadioButton::clicked, this, [this, i] { optDisp_Click(i); });
        optDisp[static_cast<std::size_t>(i)] = option;
    }
    optDisp[0]->setChecked(true);

    grdData = new FlexGrid(ElementListRows, 2, this);
    grdData->setObjectName(QStringLiteral("grdData"));
    grdData->setFixedRows(2);
    grdData->setFixedCols(0);
    grdData->setActsOnClick(true);
    PlaceTwips(grdData, 60, DataGridTop, 10335, 4095);
    grdData->setTextShown(MessageTextShown);
    grdData->setVisible(false);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    PlaceTwips(cmdClose, 9180, 6720, 1215, 375);
    WatchFocusHelp(cmdClose, 5000);
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    // Opening: the remembered view.
    const int view = StoredView();
    optDisp[static_cast<std::size_t>(view)]->setChecked(true);
    optDisp_Click(view);
}

frmData::~frmData() = default;

int frmData::StoredView()
{
    const int view = DataCode(GetSetting(SettingsApp, SettingsSection, SettingsKey, "0"));
    return view >= 0 && view < ViewCount ? view : 0;
}

const char* frmData::ViewCaption(int view)
{
    if (view < 0 || view >= ViewCount)
        return "";
    return Views()[static_cast<std::size_t>(view)].caption;
}

int frmData::DataView() const
{
    for (int i = 0; i < ViewCount; ++i) {
        if (optDisp[static_cast<std::size_t>(i)]->isChecked())
            return i;
    }
    return 0;
}

void frmData::done(int result)
{
    SaveSetting(SettingsApp, SettingsSection, SettingsKey, std::to_string(DataView()));
    QDialog::done(result);
}

const c3318m200* frmData::document() const
{
    return CurrentDocument.get();
}

void frmData::optDisp_Click(int Index)
{
    if (Index < 0 || Index >= ViewCount)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grdData->setVisible(false);
    LayoutDataGrid(Index);
    if (Index < ElementViews) {
        ListElements(Index);
    } else if (Index < ViewUsedNumbers) {
        ListFunctionSettings(Index);
    } else {
        grdData->resize(grdData->width(), Twips(4450));
        if (const c3318m200* doc = document())
            MarkUsedNumbers(*grdData, *doc);
    }
    grdData->setVisible(true);
    QApplication::restoreOverrideCursor();
}

void frmData::LayoutDataGrid(int View)
{
    FlexGrid& grid = *grdData;
    grid.setRedraw(false);
    // Clear at the present size: texts, fonts, and the colours of the data rows.
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setCellText(r, c, QString());
            grid.setCellFontName(r, c, QString());
            if (r >= 2)
                grid.setCellBackColor(r, c, QColor());
        }
    }
    const ViewSpec& view = Views()[static_cast<std::size_t>(View)];
    if (View == ViewUsedNumbers) {
        grid.setRowHeight(1, grid.defaultRowHeight());
        const int width = LayoutUsedNumbers(grid);
        grid.resize(Twips(width), grid.height());
        grid.setRedraw(true);
        return;
    }
    std::vector<std::string> headers;
    if (View < ElementViews) {
        headers = {"Rung", "Pos.", "ID"};
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid.setRows(ElementListRows);
    } else {
        headers = {"ID"};
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setRows(SettingsListRows);
    }
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const ColumnSpec& column : view.columns)
        headers.emplace_back(column.header);
    const QString title = QString::fromLatin1(view.caption);
    grid.setCols(static_cast<int>(headers.size()));
    grid.setRowHeight(0, Twips(TitleRowHeight));
    grid.setMergeRow(0, true);
    grid.setWordWrap(true);
    // Room for a header that wraps onto a second line.
    grid.setRowHeight(1, 2 * grid.defaultRowHeight());
    int width = ScrollBarRoom;
    for (int c = 0; c < grid.cols(); ++c) {
        const std::string& header = headers[static_cast<std::size_t>(c)];
        grid.setColAlignment(c, Qt::AlignCenter);
        grid.setColWidth(c, Twips(HeaderWidth(header)));
        width += HeaderWidth(header);
        grid.setCellFontBold(0, c, true);
        grid.setCellText(0, c, title);
        grid.setCellText(1, c, FromAnsi(HeaderText(header, View)));
    }
    grid.setGeometry(Twips(120), Twips(DataGridTop), Twips(width), 16 * grid.rowHeight(2) + grid.rowHeight(0));
    grid.setRedraw(true);
}

void frmData::ListElements(int View)
{
    const c3318m200* doc = document();
    if (doc == nullptr)
        return;
    const int usedRungs = UsedRungCount(*doc);
    if (usedRungs == 0)
        return;
    const ViewSpec& view = Views()[static_cast<std::size_t>(View)];
    FlexGrid& grid = *grdData;
    grid.setRedraw(false);
    int row = 2;
    for (int rung = 1; rung <= usedRungs; ++rung) {
        for (int col = view.firstColumn; col <= view.lastColumn; ++col) {
            if (!CellHasElement(*doc, col, rung))
                continue;
            const std::string letter = doc->Elements(col, rung, AttrLetter);
            if (view.letter != 0 && letter != std::string(1, view.letter))
                continue;
            if (row > 20)
                grid.setRows(row + 1);
            const std::string number = doc->Elements(col, rung, AttrNumber);
            grid.setCellText(row, 0, QString::number(rung));
            grid.setCellText(row, 1, QString::number(col));
            grid.setCellText(row, 2, FromAnsi(letter + number));
            int gridCol = 3;
            for (const ColumnSpec& column : view.columns) {
                switch (column.item) {
                case Item::TypeName:
                    grid.setCellText(row, gridCol, FromAnsi(doc->Elements(col, rung, AttrTypeName)));
                    break;
                case Item::Symbol:
                    grid.setCellText(row, gridCol, FromAnsi(doc->Elements(col, rung, AttrSymbol)));
                    break;
                case Item::Name:
                    grid.setCellText(row, gridCol, FromAnsi(ElemNameText(*doc, letter, ElementNumber(number))));
                    break;
                case Item::Input:
                    ShowCoilCodeCell(col, rung, gridCol, row, "Input");
                    break;
                case Item::CoilMod:
                    ShowCoilCodeCell(col, rung, gridCol, row, "CoilMod");
                    break;
                case Item::Source1:
                case Item::Comparison:
                case Item::Source2:
                case Item::Constant:
                    ShowComparatorCell(col, rung, gridCol, row);
                    break;
                case Item::Preset:
                    ShowCounterPreset(col, rung, gridCol, row);
                    break;
                case Item::Message:
                    ShowDisplayMessage(col, rung, gridCol, row);
                    break;
                case Item::RangeType:
                case Item::OnDay:
                case Item::OnTime:
                case Item::OffDay:
                case Item::OffTime:
                    ShowRTCCell(col, rung, gridCol, row);
                    break;
                case Item::Mode:
                case Item::Units:
                case Item::TimerPreset:
                    ShowTimerCell(col, rung, gridCol, row);
                    break;
                }
                ++gridCol;
            }
            ++row;
        }
    }
    // Names read from the left, everything else centred.
    for (int c = 1; c < grid.cols(); ++c) {
        const bool name = grid.textMatrix(1, c).contains(QStringLiteral("Name"));
        for (int r = 2; r < grid.rows(); ++r)
            grid.setCellAlignment(r, c, name ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    }
    grid.setTopRow(2);
    grid.setRedraw(true);
}

void frmData::ListFunctionSettings(int View)
{
    const c3318m200* doc = document();
    const char letter = SettingsViewLetter(View);
    if (doc == nullptr || letter == 0)
        return;
    FlexGrid& grid = *grdData;
    grid.setRedraw(false);
    int row = 2;
    for (int n = 1; n <= 8; ++n) {
        if (!ElementUsed(*doc, std::string(1, letter), std::to_string(n)))
            continue;
        grid.setCellText(row, 0, QString(QChar::fromLatin1(letter)) + QString::number(n));
        for (int c = 1; c < grid.cols(); ++c) {
            switch (View) {
            case ViewComparatorSettings:
                ShowComparatorCell(0, n, c, row);
                break;
            case ViewCounterSettings:
                ShowCounterPreset(0, n, c, row);
                break;
            case ViewRtcSettings:
                ShowRTCCell(0, n, c, row);
                break;
            case ViewTimerSettings:
                ShowTimerCell(0, n, c, row);
                break;
            default:
                break;
            }
        }
        ++row;
    }
    grid.setTopRow(2);
    for (int c = 1; c < grid.cols(); ++c) {
        for (int r = 2; r < grid.rows(); ++r)
            grid.setCellAlignment(r, c, Qt::AlignCenter);
    }
    grid.setRedraw(true);
}

int frmData::functionNumber(int LadderColumn, int Y) const
{
    if (LadderColumn == 0)
        return Y;
    const c3318m200* doc = document();
    return doc == nullptr ? 0 : ElementNumber(doc->Elements(LadderColumn, Y, AttrNumber));
}

void frmData::writeCell(int GridRow, int GridColumn, const DataCell& cell)
{
    grdData->setCurrentCell(GridRow, GridColumn);
    switch (cell.look) {
    case DataCell::Look::Untouched:
        break;
    case DataCell::Look::Shaded:
        grdData->setCellBackColor(GridRow, GridColumn, ColorFromRGB(GrayCellBackColor));
        break;
    case DataCell::Look::Text:
        if (cell.courier)
            grdData->setCellFontName(GridRow, GridColumn, QStringLiteral("Courier New"));
        grdData->setText(FromAnsi(cell.text));
        break;
    }
}

void frmData::ShowCoilCodeCell(int LadderColumn, int Rung, int GridColumn, int GridRow, std::string_view Kind)
{
    if (const c3318m200* doc = document())
        writeCell(GridRow, GridColumn, CoilCodeCellText(*doc, LadderColumn, Rung, Kind));
}

void frmData::ShowComparatorCell(int LadderColumn, int Y, int GridColumn, int GridRow)
{
    const c3318m200* doc = document();
    const int item = GridColumn - (LadderColumn == 0 ? 1 : 3);
    if (doc == nullptr || item < 0 || item > 3)
        return;
    writeCell(GridRow, GridColumn,
              ComparatorCellText(*doc, functionNumber(LadderColumn, Y), static_cast<ComparatorItem>(item)));
}

void frmData::ShowCounterPreset(int LadderColumn, int Y, int GridColumn, int GridRow)
{
    if (const c3318m200* doc = document())
        writeCell(GridRow, GridColumn, CounterPresetText(*doc, functionNumber(LadderColumn, Y)));
}

void frmData::ShowRTCCell(int LadderColumn, int Y, int GridColumn, int GridRow)
{
    const c3318m200* doc = document();
    const int item = GridColumn - (LadderColumn == 0 ? 1 : 3);
    if (doc == nullptr || item < 0 || item > 4)
        return;
    writeCell(GridRow, GridColumn, RtcCellText(*doc, functionNumber(LadderColumn, Y), static_cast<RtcItem>(item)));
}

void frmData::ShowTimerCell(int LadderColumn, int Y, int GridColumn, int GridRow)
{
    const c3318m200* doc = document();
    const int item = GridColumn - (LadderColumn == 0 ? 1 : 4);
    if (doc == nullptr || item < 0 || item > 2)
        return;
    writeCell(GridRow, GridColumn,
              TimerCellText(*doc, functionNumber(LadderColumn, Y), static_cast<TimerItem>(item)));
}

void frmData::ShowDisplayMessage(int LadderColumn, int Rung, int GridColumn, int GridRow)
{
    const c3318m200* doc = document();
    if (doc == nullptr || LadderColumn < 1)
        return;
    writeCell(GridRow, GridColumn, DisplayMessageText(*doc, functionNumber(LadderColumn, Rung)));
}

void ShowLadderDataDisplay(DocumentWindowHost& window)
{
    frmData dialog(&window.hostWidget());
    window.ShowDialogAt(&dialog, "CenterCenter");
}

} // namespace km391
