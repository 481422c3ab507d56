/*
 * Assembles the report's text lines from the section flags and supplies small helpers for
 * fixed-width cells. BuildReport creates one ReportLines and passes it to each chosen section in
 * turn, so the order of the calls is the order on paper.
 */
#include "report/Report.h"

#include "base/MlString.h"
#include "base/Strings.h"

namespace km391 {

bool PrintSections::anyReport() const
{
    return anyHscHeading() || PrintHSCIOOverview || PrintGeneral || PrintMessages || PrintParaSets
           || PrintLDSpecFunc || PrintLDElementNames;
}

bool PrintSections::anyHscHeading() const
{
    return PrintHSCMainCnt || PrintHSCMainPreset || PrintHSCTotalAndBatch || PrintHSCRate || PrintHSCOutputs
           || PrintHSCInputs;
}

PrintSections PrintSections::All()
{
    // The values fill the flags in the order of their declaration; a flag added to the struct
    // without a value here would stay false.
    return {true, true, true, true, true, true, true, true, true, true, true, true, true};
}

std::string UnknownCell(int width)
{
    // A width of zero or less still gives one character, so the placeholder always has a place.
    // Width 5 gives a question mark and four blanks.
    std::string cell(static_cast<std::size_t>(width > 0 ? width : 1), ' ');
    cell[0] = UnknownCellChar;
    return cell;
}

std::string ActionCell(std::string_view actions, int position, std::string_view accepted, int width)
{
    const std::string c = Mid(actions, position, 1);
    // The empty test must come first, since c[0] is the character looked up.
    if (c.empty() || accepted.find(c[0]) == std::string_view::npos)
        return UnknownCell(width);
    return PadRight(c, static_cast<std::size_t>(width));
}

std::string CodeText(int code, std::initializer_list<std::string_view> texts)
{
    // With two texts, codes 0 and 1 are found, while -1 and 2 give an empty string.
    if (code < 0 || static_cast<std::size_t>(code) >= texts.size())
        return {};
    return std::string(texts.begin()[code]);
}

std::string PadRight(std::string text, std::size_t width)
{
    // Longer text is kept whole rather than cut, so it pushes the cells after it to the right.
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::vector<std::string> BuildReport(const c3318m200& doc, const PrintSections& s, const ReportContext& context)
{
    ReportLines out;
    if (!s.anyReport()) {
        out.append({});
        return out.take();
    }
    AppendReportHeader(out, doc, context.printedPath);
    if (s.anyHscHeading()) {
        out.append(GetText(923, "HSC Configuration:"));
        out.append({});
    }
    if (s.PrintHSCMainCnt)
        AppendMainCounter(out, doc);
    if (s.PrintHSCMainPreset)
        AppendMainPresets(out, doc);
    if (s.PrintHSCTotalAndBatch)
        AppendTotalAndBatch(out, doc);
    if (s.PrintHSCRate)
        AppendRate(out, doc);
    if (s.PrintHSCOutputs)
        AppendOutputMode(out, doc);
    if (s.PrintHSCInputs)
        AppendInputs(out, doc);
    if (s.PrintHSCIOOverview)
        AppendIOOverview(out, doc);
    if (s.PrintMessages)
        AppendMessages(out, doc, context.screens);
    if (s.PrintParaSets)
        AppendParameterSets(out, doc);
    // The general settings follow the parameter sets although their flag comes earlier.
    if (s.PrintGeneral)
        AppendGeneral(out, doc);
    if (s.PrintLDSpecFunc)
        AppendLDSpecialFunctions(out, doc);
    if (s.PrintLDElementNames)
        AppendLDElementNames(out, doc);
    // Moves the lines out, so nothing may be appended to or read from out afterwards.
    return out.take();
}

} // namespace km391
