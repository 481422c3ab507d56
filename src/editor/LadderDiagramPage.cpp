#include "editor/LadderDiagramPage.h"

#include "widgets/FocusHelp.h"
#include "ladder/ElementPanels.h"
#include "ladder/frmElemNames.h"
#include "ladder/modElements.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderIcons.h"
#include "ladder/LadderTools.h"
#include "ladder/LadderWidgets.h"
#include "widgets/PainterCanvas.h"
#include "monitor/DocumentWindowHost.h"
#include "monitor/LadderMonitor.h"
#include "monitor/MonitorGrids.h"
#include "monitor/frmData.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace km391 {

namespace {

// Left edges and sizes follow the layout in twips. Its tops are measured from the top of the tab
// control; the page starts below the tab strip and is a little shorter, so the rows are packed: the tool
// bars at the top, "Auto-Fill Left" under the element bar, the picture right under the two-row wire bar.
constexpr int kBarsTop = 0;
constexpr int kFillLeftTop = LadderToolButtonHeight;
constexpr int kFillLeftHeight = LadderToolButtonHeight;
constexpr int kPictureTop = 2 * LadderToolButtonHeight + 1;
// The monitor button is 1500 twips wide, its right edge at 9960 + 975: wide enough for its longer caption,
// "Stop LD Monitor", to show on one line in the application font.
constexpr int kMonitorButtonWidth = 1500;
constexpr int kMonitorButtonLeft = 9960 + 975 - kMonitorButtonWidth;

} // namespace

LadderDiagramPage::LadderDiagramPage(c3318m200& document, TabHost host, QWidget* parent)
    : DocumentPage(document, std::move(host), parent)
{
    setObjectName(QStringLiteral("LadderDiagramPage"));
    m_canvas = std::make_unique<ImageCanvas>(QSize(Twips(6600), Twips(6160)));
    m_editor = std::make_unique<LadderEditor>(document);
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
    WatchFocusHelp(chkFillLeftMode, 1703);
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

    // A click on the picture takes the keyboard focus from the panels and buttons: the picture is
    // what is being edited, and a key must not trigger a button the user has not touched.
    picLD->setFocusPolicy(Qt::ClickFocus);
    // The status line tells what the chosen tool does, as after a click on its button.
    WatchFocus(picLD, [this] {
        const LadderTools& tools = m_editor->tools();
        int helpId = tools.HelpIdOfBar(BarElem);
        if (helpId == 0 && tools.PressedWireButton() != 0)
            helpId = tools.HelpIdOfBar(BarWire);
        if (helpId == 0)
            helpId = tools.HelpIdOfBar(BarEdit);
        ShowStatusHelp(helpId);
    });
    picLD->onMouse = [this](LadderPicture::MouseAction action, Qt::MouseButton button, Qt::MouseButtons buttons,
                            QPointF ladder) { pictureMouse(static_cast<int>(action), button, buttons, ladder); };
    // The window has one pointer: the picture sets it, the bars and the check box put the arrow back.
    for (LadderToolBar* bar : {tlbElem, tlbWire, tlbEdit}) {
        bar->onMouseMove = [this] { m_editor->setMousePointer(PointerArrow); };
    }
    chkFillLeftMode->setMouseTracking(true);

    panels = new ElementPanels(*m_editor, this);
    m_editor->setPanels(panels);

    // The dialog buttons stand at the foot of the panel column, above the monitor's button.
    constexpr int ButtonHeight = 25;
    const int buttonsTop = picLD->y() + picLD->height() - Twips(555) - 6 - ButtonHeight;
    cmdNames = new QPushButton(QStringLiteral("Element Names"), this);
    cmdNames->setObjectName(QStringLiteral("cmdNames"));
    cmdNames->setGeometry(Twips(7140), buttonsTop, 90, ButtonHeight);
    connect(cmdNames, &QPushButton::clicked, this, [this] { cmdNames_Click(); });
    WatchFocusHelp(cmdNames, 1702);
    cmdLD_Data = new QPushButton(QStringLiteral("Ladder Diagram Data Display"), this);
    cmdLD_Data->setObjectName(QStringLiteral("cmdLD_Data"));
    cmdLD_Data->setGeometry(Twips(7140) + 95, buttonsTop, Twips(3855) - 95, ButtonHeight);
    connect(cmdLD_Data, &QPushButton::clicked, this, [this] { cmdLD_Data_Click(); });
    WatchFocusHelp(cmdLD_Data, 1701);
    for (QPushButton* button : {cmdNames, cmdLD_Data}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }

    tmrName = new QTimer(this);
    tmrName->setObjectName(QStringLiteral("tmrName"));
    tmrName->setSingleShot(true);
    tmrName->setInterval(250);
    connect(tmrName, &QTimer::timeout, this, [this] { m_editor->tmrName_Timer(); });

    // Bottom right, under the dialog buttons and level with the foot of the picture: clear of the
    // element panels while editing and of the monitor grids, which stand above it while monitoring.
    cmdMonLD = new QPushButton(QStringLiteral("Start LD Monitor"), this);
    cmdMonLD->setObjectName(QStringLiteral("cmdMonLD"));
    cmdMonLD->setGeometry(Twips(kMonitorButtonLeft), picLD->y() + picLD->height() - Twips(555),
                          Twips(kMonitorButtonWidth), Twips(555));
    WatchFocusHelp(cmdMonLD, 1704);
    tmrMonLD = new QTimer(this);
    tmrMonLD->setObjectName(QStringLiteral("tmrMonLD"));
    m_monitor = new LadderMonitor(this, *this, cmdMonLD, tmrMonLD, vsbLD);
    m_grids = std::make_unique<MonitorGrids>(this);
    // Over a grid the window shows the standard arrow, whatever tool cursor the picture set.
    for (FlexGrid* grid : {m_grids->grdMonLD_A, m_grids->grdMonLD_C, m_grids->grdMonLD_T, m_grids->grdMonLD_R})
        grid->viewport()->setCursor(Qt::ArrowCursor);
}

LadderDiagramPage::~LadderDiagramPage()
{
    m_editor->setHost(nullptr);
    m_editor->setPanels(nullptr);
}

void LadderDiagramPage::cmdNames_Click()
{
    // The letter of the element being edited, when its type panel shows.
    QString letter;
    if (panels->fraElemType->isVisibleTo(this)) {
        int selected = 9999;
        for (std::size_t i = 0; i < panels->optElemType.size(); ++i) {
            if (panels->optElemType[i]->isChecked()) {
                selected = static_cast<int>(i);
                break;
            }
        }
        letter = QString::fromStdString(ElemTypeLetter(selected, m_editor->CellPart));
    }
    if (host().window)
        host().window->dialogTag() = letter;
    m_editor->setMousePointer(PointerHourglass);
    {
        frmElemNames dialog(document(), letter, dialogParent());
        ShowDialogAt(&dialog, "CenterCenter");
    }
    // Back on the Ladder Diagram tab, with the new names under the symbols; the dialog gave the focus back to
    // the control that had it.
    host().bringTabToFront();
    RedrawLadder();
    m_editor->setMousePointer(PointerArrow);
}

void LadderDiagramPage::cmdLD_Data_Click()
{
    m_editor->setMousePointer(PointerHourglass);
    ShowLadderDataDisplay(monitorWindow());
    m_editor->setMousePointer(PointerArrow);
}

void LadderDiagramPage::InitLadderEditor()
{
    m_editor->InitLadderEditor();
    showTools();
}

void LadderDiagramPage::InitMonitorGrids()
{
    m_grids->InitMonitorGrids();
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
    if (cmdMonLD->text().contains(QLatin1String("Stop")))
        m_monitor->StopMonitor();
    tmrMonLD->stop();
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

DocumentWindowHost& LadderDiagramPage::monitorWindow()
{
    return *host().window;
}

const c3318m200& LadderDiagramPage::monitoredDocument() const
{
    return document();
}

void LadderDiagramPage::SaveBeforeSend()
{
    host().commitField();
    if (MDIForm)
        MDIForm->SaveIfChanged();
}

void LadderDiagramPage::SetMainWindowMonitoring(bool running)
{
    if (MDIForm)
        MDIForm->SetMonitorRunning(running);
}

void LadderDiagramPage::pictureChanged()
{
    if (picLD != nullptr) {
        picLD->update();
    }
}

void LadderDiagramPage::pointerChanged()
{
    setCursor(LadderCursor(m_editor->mousePointer(), QString::fromStdString(m_editor->pointerIcon())));
}

void LadderDiagramPage::toolTipChanged()
{
    picLD->setToolTip(FromAnsi(m_editor->toolTip()));
}

void LadderDiagramPage::startNameTimer()
{
    tmrName->start();
}

namespace {

// The button code the handlers take: 1 left, 2 right, 4 middle, added up for several.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton) {
        code += MouseLeft;
    }
    if (buttons & Qt::RightButton) {
        code += MouseRight;
    }
    if (buttons & Qt::MiddleButton) {
        code += MouseMiddle;
    }
    return code;
}

} // namespace

void LadderDiagramPage::pictureMouse(int action, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF ladder)
{
    const float x = static_cast<float>(ladder.x());
    const float y = static_cast<float>(ladder.y());
    const auto mouseAction = static_cast<LadderPicture::MouseAction>(action);
    switch (mouseAction) {
    case LadderPicture::MouseAction::Press:
        m_editor->MouseDown(buttonCode(button), x, y);
        break;
    case LadderPicture::MouseAction::Move:
        m_editor->MouseMove(buttonCode(buttons), x, y);
        break;
    case LadderPicture::MouseAction::Release:
        m_editor->MouseUp(buttonCode(button), x, y);
        break;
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
    // Over the buttons and the check box the window shows the standard arrow.
    if ((watched == cmdNames || watched == cmdLD_Data || watched == chkFillLeftMode) &&
        event->type() == QEvent::MouseMove)
        m_editor->setMousePointer(PointerArrow);
    return DocumentPage::eventFilter(watched, event);
}

} // namespace km391
