/*
 * Sends a tab's status help to statusHelp when set, otherwise to ShowStatusHelp.
 */
#include "editor/TabHost.h"

#include "widgets/StatusHelp.h"

namespace km391 {

void TabHost::showHelp(int id, const std::string& text) const
{
    if (statusHelp)
        statusHelp(id, text);
    else
        ShowStatusHelp(id, text);
}

} // namespace km391
