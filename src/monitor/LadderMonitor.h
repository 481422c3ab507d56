#pragma once
// The live ladder monitor of a document window: the button cmdMonLD starts and stops it; while it runs
// the poll timer asks the unit for its live status ("QLV") every half second, one poll after the
// other, and the lamps of the eight rungs in view show which contacts and coils are on. Editing, the
// main menus and Send are off while it runs.
//
// Every exchange runs on the user-interface thread; SendAndWait keeps the event loop running, so a
// click on "Stop LD Monitor" can come in the middle of a poll. The stop resets the link, which ends
// the wait at once; a stopped monitor paints nothing.
#include "comm/MonitorLamps.h"
#include "comm/MonitorSettings.h"

#include <QObject>
#include <QPointer>

#include <string>

class QPushButton;
class QScrollBar;
class QTimer;

namespace km391 {

class CommLink;
class LadderDiagramPage;
class frm3318m200;

class LadderMonitor : public QObject {
    Q_OBJECT
public:
    // The page gives its button, its poll timer and its ladder.
    LadderMonitor(LadderDiagramPage& page, QPushButton* button, QTimer* pollTimer);
    ~LadderMonitor() override;

    // Click of cmdMonLD: starts the monitor when the caption holds "Start", stops it otherwise.
    void cmdMonLD_Click();
    // One poll (tick of tmrMonLD).
    void tmrMonLD_Timer();
    void StartMonitor();
    void StopMonitor();
    // Paints the lamps of the rungs from firstRung for one accepted reply (nothing while stopped).
    void MonitorPaintStates(const std::string& StatusReply, int firstRung);
    // The settings poll: reads the unit's timer, counter, comparator and clock settings. False when
    // the control stopped answering (the link has shown its time-out box once; the rest is not asked).
    bool MonitorReadFunctions();

    bool running() const;
    // Polls counted for the settings poll over the window's whole life (0-5).
    int MonTickCount = 0;
    // What the last painting showed.
    const MonitorPage& lastPage() const { return m_lastPage; }

    // The unit's timer, counter, comparator and clock settings as the settings poll read them last in
    // this run (blank before, and for a family whose query failed).
    const MonitorSettings& settings() const { return m_settings; }

private:
    frm3318m200& window() const;
    void stopAfterPortFailure();
    void stopAfterSilence();

    LadderDiagramPage& m_page;
    QPushButton* m_button;
    QTimer* m_timer;
    MonitorPage m_lastPage;
    MonitorSettings m_settings;
};

} // namespace km391
