// Sections still to be written add nothing yet.
#include "report/Report.h"

namespace km391 {
void AppendMessages(ReportLines&, const c3318m200&, const std::vector<ScreenTableRow>&) {}
void AppendParameterSets(ReportLines&, const c3318m200&) {}
void AppendGeneral(ReportLines&, const c3318m200&) {}
void AppendLDSpecialFunctions(ReportLines&, const c3318m200&) {}
void AppendLDElementNames(ReportLines&, const c3318m200&) {}
} // namespace km391
