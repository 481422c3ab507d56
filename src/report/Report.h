#pragma once
// The configuration report: every setting of a document as plain text lines, section by section as
// the print dialog chose them, built completely before anything reaches a printer.
//
// Lines are Windows-1252 texts laid out for a fixed-pitch font: every column is made of the characters
// before it (labels carry their own indent and ": "), nothing is padded at print time, and every
// section ends with one empty line. The report has no length limit.
//
// Where a stored code or action character has no text of its own, a cell in the middle of a row
// becomes a placeholder of the cell's width (UnknownCell), so that the cells after it stay under
// their column titles; a value at the end of a line is left out and the label stands alone.
#include "document/c3318m200.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace km391 {

// The thirteen sections of the report, in the order the print dialog passes them.
struct PrintSections {
    bool PrintHSCMainCnt = false;
    bool PrintHSCMainPreset = false;
    bool PrintHSCTotalAndBatch = false;
    bool PrintHSCRate = false;
    bool PrintHSCOutputs = false;
    bool PrintHSCInputs = false;
    bool PrintHSCIOOverview = false;
    bool PrintGeneral = false;
    bool PrintMessages = false;
    bool PrintParaSets = false;
    bool PrintLDSpecFunc = false;
    bool PrintLadderDiagram = false;
    bool PrintLDElementNames = false;

    // Any section of text (every flag but the ladder diagram).
    bool anyReport() const;
    // Any of the HSC sections that come under the "HSC Configuration:" heading (main counter to inputs).
    bool anyHscHeading() const;
    static PrintSections All();
};

// One message row of the screens table of the Messages/Screens tab, as the tab shows it.
struct ScreenTableRow {
    std::string type;  // "Run" or "LD"
    int number = 0;
    std::string text;  // as the table shows it
    int line = 0;      // 1-5
    std::array<bool, 8> screens{};  // screens 1-8
};

// What the report takes from outside the document.
struct ReportContext {
    // The document's file path as the report prints it (shortened and in the report's code page);
    // "" for a document never saved.
    std::string printedPath;
    // The rows of the screens table from its first message row on, as the tab shows them.
    std::vector<ScreenTableRow> screens;
};

// The lines being built; every section appends with append().
class ReportLines {
public:
    void append(std::string line) { m_lines.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return m_lines; }
    std::vector<std::string> take() { return std::move(m_lines); }

private:
    std::vector<std::string> m_lines;
};

// The whole report. Without any text section it is one empty line (the ladder alone then starts on
// the first page under it). A setting that cannot be read raises RuntimeError.
std::vector<std::string> BuildReport(const c3318m200& doc, const PrintSections& sections,
                                     const ReportContext& context);

// ---- Sections ----
void AppendReportHeader(ReportLines& out, const c3318m200& doc, const std::string& printedPath);
void AppendMainCounter(ReportLines& out, const c3318m200& doc);
void AppendMainPresets(ReportLines& out, const c3318m200& doc);
void AppendTotalAndBatch(ReportLines& out, const c3318m200& doc);
void AppendRate(ReportLines& out, const c3318m200& doc);
void AppendOutputMode(ReportLines& out, const c3318m200& doc);
void AppendInputs(ReportLines& out, const c3318m200& doc);
void AppendIOOverview(ReportLines& out, const c3318m200& doc);
void AppendMessages(ReportLines& out, const c3318m200& doc, const std::vector<ScreenTableRow>& screens);
void AppendParameterSets(ReportLines& out, const c3318m200& doc);
void AppendGeneral(ReportLines& out, const c3318m200& doc);
void AppendLDSpecialFunctions(ReportLines& out, const c3318m200& doc);
void AppendLDElementNames(ReportLines& out, const c3318m200& doc);

// ---- Pieces the sections share ----

// How a message prints a variable's display cells and the block character (a bullet), and a byte that
// neither the display nor the printer can show (an inverted question mark).
inline constexpr char MessageVariableMark = '\x95';
inline constexpr char UnshownByteMark = '\xBF';

// Placeholder character of a cell whose stored code has no text.
inline constexpr char UnknownCellChar = '?';
// A cell of width characters standing for an unknown code: the placeholder and blanks.
std::string UnknownCell(int width);
// One action cell: the character and blanks up to width when accepted lists it (exact comparison),
// otherwise UnknownCell(width). A missing character (a short string) is unknown too.
std::string ActionCell(std::string_view actions, int position, std::string_view accepted, int width = 5);
// The text of a code from a table of texts (index = code), or "" when the table has none for it.
std::string CodeText(int code, std::initializer_list<std::string_view> texts);
// Text padded with blanks to at least width characters.
std::string PadRight(std::string text, std::size_t width);

// The next piece of the comments to print, from 1-based position start of text (comments without
// line feeds): at most 70 characters, cut at a carriage return or the last blank before it.
std::string NextCommentLine(std::string_view text, std::size_t start);

} // namespace km391
