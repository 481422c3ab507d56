#include "editor/GeneralPage.h"

#include "editor/GeneralTab.h"
#include "editor/LadderDiagramPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/ParameterSetsPage.h"
#include "editor/SummaryInfoPage.h"
#include "editor/frm3318m200.h"
#include "messages/MessagesScreensTab.h"

#include <QVBoxLayout>

namespace km391 {

GeneralPage::GeneralPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("GeneralPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    general = new GeneralTab(this);
    layout->addWidget(general);

    general->setDocumentSource([&window] { return &window.document(); });
    GeneralTab::Seams& seams = general->seams();
    seams.storesAllowed = [&window] { return window.isVisible() && !window.loading(); };
    seams.loadMessages = [&window] { window.pageMessages->LoadMessages(); };
    seams.loadParaSets = [&window] { window.pageParaSets->LoadParameterSets(); };
    seams.redrawLadder = [&window] { window.pageLadder->RedrawLadder(); };
    seams.loadSummary = [&window] { window.pageSummary->LoadSummary(); };
    seams.setViewKey = [&window](int viewKeyScroll) { window.pageMessages->messages->SetViewKey(viewKeyScroll); };
    seams.refreshScreens = [&window] { window.pageMessages->messages->RefreshScreens(); };
}

void GeneralPage::LoadGeneral()
{
    general->LoadGeneral();
}

void GeneralPage::RefreshHighlight()
{
    general->RefreshHighlight();
}

} // namespace km391
