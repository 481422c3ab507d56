// Sections still to be written add nothing yet.
#include "report/Report.h"

namespace km391 {
void AppendMainCounter(ReportLines&, const c3318m200&) {}
void AppendMainPresets(ReportLines&, const c3318m200&) {}
void AppendTotalAndBatch(ReportLines&, const c3318m200&) {}
void AppendRate(ReportLines&, const c3318m200&) {}
void AppendOutputMode(ReportLines&, const c3318m200&) {}
void AppendInputs(ReportLines&, const c3318m200&) {}
void AppendIOOverview(ReportLines&, const c3318m200&) {}
void AppendMessages(ReportLines&, const c3318m200&, const std::vector<ScreenTableRow>&) {}
void AppendParameterSets(ReportLines&, const c3318m200&) {}
void AppendGeneral(ReportLines&, const c3318m200&) {}
void AppendLDSpecialFunctions(ReportLines&, const c3318m200&) {}
void AppendLDElementNames(ReportLines&, const c3318m200&) {}
} // namespace km391
