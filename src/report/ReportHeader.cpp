// The report's header: file, model and the document's summary with its comments wrapped.
#include "report/Report.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Zintar.h"

namespace km391 {
namespace {
constexpr long kCommentWidth = 70;
} // namespace

std::string NextCommentLine(std::string_view text, std::size_t start)
{
    const long from = static_cast<long>(start);
    const long length = static_cast<long>(text.size());
    const long cr = InStr(text, "\r", from);
    if (cr == 0) {
        // The last paragraph: the rest, or the next 70 characters cut without regard to blanks.
        const long left = length - from + 1;
        if (left <= 0)
            return {};
        return Mid(text, from, left <= kCommentWidth ? left : kCommentWidth);
    }
    if (cr == from)
        return " ";  // an empty line; the blank moves past its carriage return
    if (cr - from < kCommentWidth)
        return Mid(text, from, cr - from + 1);
    for (long p = from + kCommentWidth - 1; p >= from; --p)
        if (text[static_cast<std::size_t>(p - 1)] == ' ')
            return Mid(text, from, p - from + 1);
    return Mid(text, from, kCommentWidth);
}

void AppendReportHeader(ReportLines& out, const c3318m200& doc, const std::string& printedPath)
{
    out.append(GetText(917, "Filename: ") + printedPath);
    out.append({});
    out.append(GetText(918, "Model: 3318M-200"));
    out.append(GetText(919, "Application: ") + doc.Application);
    out.append(GetText(920, "By: ") + doc.By);
    out.append(GetText(921, "For: ") + doc.For_);
    out.append(GetText(922, "Date: ") + doc.MakeDate);
    if (!doc.AppComments.empty()) {
        out.append(GetText(161, "Comments:"));
        const std::string text = RemoveChar(doc.AppComments, '\n');
        std::size_t position = 1;
        do {
            const std::string piece = NextCommentLine(text, position);
            position += piece.size();
            out.append("  " + RemoveChar(piece, '\r'));
        } while (position <= text.size());
    }
    out.append({});
}

} // namespace km391
