#include "editor/LadderDiagramPage.h"

#include "editor/frm3318m200.h"
#include "ladder/LadderGeometry.h"
#include "ladder/LadderWidgets.h"
#include "ladder/PainterCanvas.h"
#include "shell/StatusHelp.h"
#include "shell/frmAbout.h"

#include <QCheckBox>
#include <QEvent>
#include <QScrollBar>

namespace km391 {

namespace {

// Left edges and sizes follow the layout in twips. Its tops are measured from the top of the tab
// control; the page starts below the tab strip and is a little shorter, so the rows are packed: the tool
// bars at the top, "Auto-Fill Left" under the element bar, the picture right under the two-row wire bar.
constexpr int kBarsTop = 0;
constexpr int kFillLeftTop = LadderToolButtonHeight;
constexpr int kFillLeftHeight = LadderToolButtonHeight;
constexpr int kPictureTop = 2 * LadderToolButtonHeight + 1;

} // namespace

LadderDiagramPage::LadderDiagramPage(frm3318m200& window, QWidget* parent) : DocumentPage(window, parent)
{
    setObjectName(QStringLiteral("LadderDiagramPage"));
    m_canvas = std::make_unique<ImageCanvas>(QSize(Twips(6600), Twips(6160)));
    m_editor = std::make_unique<LadderEditor>(document());
    m_editor->setCanvas(m_canvas.get());
    m_editor->setHost(this);

    tlbElem = new LadderToolBar(BarElem, 3, this);
    tlbElem->setObjectName(QStringLiteral("tlbElem"));
    tlbElem->move(Twips(180), kBarsTop);
    tlbWire = new LadderToolBar(BarWire, 8, this);
    tlbWire->setObjectName(QStringLiteral("tlbWire"));
    tlbWire->move(Twips(1560), kBarsTop);
    tlbEdit = new LadderToolBar(BarEdit, 5, this);
    tlbEdit->setObjectName(QStringLiteral("tlbEdit"));
    tlbEdit->move(Twips(4440), kBarsTop);
    for (LadderToolBar* bar : {tlbElem, tlbWire, tlbEdit}) {
        const int barIndex = bar->bar();
        bar->onButtonClick = [this, barIndex](int index) { toolButtonClick(barIndex, index); };
    }

    chkFillLeftMode = new QCheckBox(QStringLiteral("Auto-Fill Left"), this);
    chkFillLeftMode->setObjectName(QStringLiteral("chkFillLeftMode"));
    chkFillLeftMode->setGeometry(Twips(120), kFillLeftTop, Twips(1275), kFillLeftHeight);
    chkFillLeftMode->setChecked(true);
    chkFillLeftMode->installEventFilter(this);
    connect(chkFillLeftMode, &QCheckBox::toggled, this, [this](bool checked) { m_editor->fillLeftChecked = checked; });

    picLD = new LadderPicture(*m_canvas, this);
    picLD->setObjectName(QStringLiteral("picLD"));
    picLD->move(Twips(60), kPictureTop);

    vsbLD = new QScrollBar(Qt::Vertical, this);
    vsbLD->setObjectName(QStringLiteral("vsbLD"));
    vsbLD->setRange(0, LadderMaxTopRung);
    vsbLD->setSingleStep(1);
    vsbLD->setPageStep(LadderVisibleRows);
    vsbLD->setGeometry(picLD->x() + picLD->width() + Twips(50), picLD->y(), vsbLD->sizeHint().width(),
                       picLD->height());
    connect(vsbLD, &QScrollBar::valueChanged, this, [this](int value) { vsbLD_Change(value); });
}

LadderDiagramPage::~LadderDiagramPage()
{
    m_editor->setHost(nullptr);
}

void LadderDiagramPage::InitLadderEditor()
{
    m_editor->InitLadderEditor();
    showTools();
}

void LadderDiagramPage::InitMonitorGrids()
{
}

void LadderDiagramPage::RedrawLadder()
{
    m_editor->setTopRung(vsbLD->value());
    m_editor->Redraw();
}

void LadderDiagramPage::vsbLD_Change(int value)
{
    m_editor->setTopRung(value);
    m_editor->Redraw();
}

void LadderDiagramPage::BeforeTabStops()
{
}

void LadderDiagramPage::TabSelected()
{
    m_editor->TabSelected();
    showTools();
}

void LadderDiagramPage::UnloadPage()
{
}

void LadderDiagramPage::SetMonitorMode(bool running)
{
    for (LadderToolBar* bar : {tlbElem, tlbWire, tlbEdit}) {
        bar->setEnabled(!running);
    }
    if (running) {
        m_editor->panels().hideElementPanels(PartNone);
        m_editor->CurrentCol = 0;
        m_editor->CurrentRung = 0;
    } else {
        vsbLD->setEnabled(true);
    }
    RedrawLadder();
}

void LadderDiagramPage::DrawMonitorLamp(int x, int y, bool state, bool isNC)
{
    km391::DrawMonitorLamp(m_editor->drawContext(), x, y, state, isNC);
    picLD->update();
}

void LadderDiagramPage::pictureChanged()
{
    if (picLD != nullptr) {
        picLD->update();
    }
}

void LadderDiagramPage::showTools()
{
    const LadderTools& tools = m_editor->tools();
    for (LadderToolBar* bar : {tlbElem, tlbWire, tlbEdit}) {
        bar->showPressed(tools);
    }
    chkFillLeftMode->setVisible(tools.fillLeftVisible());
}

void LadderDiagramPage::toolButtonClick(int bar, int index)
{
    const int helpId = m_editor->ToolButtonClick(bar, index);
    showTools();
    if (helpId != 0) {
        ShowStatusHelp(helpId);
    }
}

bool LadderDiagramPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chkFillLeftMode) {
        if (event->type() == QEvent::FocusIn) {
            ShowStatusHelp(1703);
        } else if (event->type() == QEvent::FocusOut) {
            ShowStatusHelp(0);
        }
    }
    return DocumentPage::eventFilter(watched, event);
}

} // namespace km391
