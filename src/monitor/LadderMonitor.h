#pragma once
// The live ladder monitor of a document window: the button cmdMonLD starts and stops it; while it runs
// the poll timer asks the unit for its live status ("QLV") every half second, one poll after the
// other, and the lamps of the eight rungs in view show which contacts and coils are on. Editing, the
// main menus and Send are off while it runs.
//
// Every exchange runs on the user-interface thread; SendAndWait keeps the event loop running, so a
// click on "Stop LD Monitor" can come in the middle of a poll. The stop resets the link, which ends
// the wait at once; a stopped monitor paints nothing.
//
// A poll that the unit fails (no reply, a refusal, replies that cannot be read) or a port that will
// not open stops the monitor after the link's box and one box of its own; asking on would bring the
// same box back every half second.
//
// The ladder tab that runs the monitor hands over what it needs of the tab and of the windows above
// (LadderMonitorHost); the monitor sees nothing else of them.
#include "comm/MonitorSettings.h"

#include <QObject>
#include <QPointer>

#include <string>

class QPushButton;
class QScrollBar;
class QTimer;

namespace km391 {

class CommLink;
enum class ExchangeEnd;
class DocumentWindowHost;
class MonitorGrids;
class c3318m200;

// What the monitor asks of the ladder tab that runs it, and through it of the windows above
// (LadderDiagramPage is one).
class LadderMonitorHost {
public:
    virtual ~LadderMonitorHost() = default;
    // The document window the tab is on: the start dialog stands over it and answers in its Tag, where
    // a cancelled send leaves "2" as well.
    virtual DocumentWindowHost& monitorWindow() = 0;
    // The document whose ladder the lamps show.
    virtual const c3318m200& monitoredDocument() const = 0;
    // Before the program is sent: the field being edited committed, the document saved when changed.
    virtual void SaveBeforeSend() = 0;
    // The main window's menus and Send off (true) while the monitor runs, on again (false).
    virtual void SetMainWindowMonitoring(bool running) = 0;
    // Start (true): editing off, no current cell; stop (false): editing and vsbLD on. Both redraw the
    // rungs.
    virtual void SetMonitorMode(bool running) = 0;
    // One element's state lamp at its element anchor (x, y) on the picture.
    virtual void DrawMonitorLamp(int x, int y, bool state, bool isNC) = 0;
    // The value grids beside the ladder.
    virtual MonitorGrids& grids() = 0;
};

class LadderMonitor : public QObject {
    Q_OBJECT
public:
    // The tab (parent) gives what it does for the monitor, its button, its poll timer and its scroll
    // bar (vsbLD: its value + 1 is the first rung painted; it is off during a poll).
    LadderMonitor(QObject* parent, LadderMonitorHost& host, QPushButton* button, QTimer* pollTimer,
                  QScrollBar* vsbLD);
    ~LadderMonitor() override;

    // Click of cmdMonLD: starts the monitor when the caption holds "Start", stops it otherwise; while the start
    // runs (the caption reads "Stop LD Monitor" from the click on), stops the start.
    void cmdMonLD_Click();
    // One poll (tick of tmrMonLD).
    void tmrMonLD_Timer();
    void StartMonitor();
    void StopMonitor();
    // Paints the lamps of the rungs from firstRung for one accepted reply (nothing while stopped).
    void MonitorPaintStates(const std::string& StatusReply, int firstRung);
    // The settings poll: reads the unit's timer, counter, comparator and clock settings. False when
    // the control stopped answering, refused a query or gave replies that could not be read, or the port
    // would not open (the link has shown its box once; the rest is not asked). The caller has tested the
    // port.
    bool MonitorReadFunctions();

    bool running() const;
    // Every sixth poll runs the settings poll first: the one that finds MonTickCount at its last value.
    static constexpr int TicksPerSettingsPoll = 6;
    // Polls counted for the settings poll over the window's whole life (0 to TicksPerSettingsPoll - 1).
    int MonTickCount = 0;
    // The unit's timer, counter, comparator and clock settings as the settings poll read them last in
    // this run (blank before, and for a family whose acknowledged reply could not be taken; a query
    // that fails ends the run).
    const MonitorSettings& settings() const { return m_settings; }

private:
    // Stops after a poll that the link has reported failed, and says why.
    void stopAfterPollFailure();
    // Stops after a failure that has had its box (the port's device gone: PortLost), and says why.
    void stopAfter(ExchangeEnd end);
    // The button's two captions, each set here alone.
    void showStartCaption();
    void showStopCaption();

    LadderMonitorHost& m_host;
    QPushButton* m_button;
    QTimer* m_timer;
    QScrollBar* m_vsbLD;
    MonitorSettings m_settings;
    bool m_starting = false;       // the start runs (its check, dialogs and exchanges)
    bool m_startStopped = false;   // the monitor was stopped while it ran
};

} // namespace km391
