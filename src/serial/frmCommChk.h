#pragma once
// The communication check "Check Communication Settings": before a caller talks to the unit it asks
// the unit "QDV" at the PC's settings and, when no unit of series "ZTR" answers there, tries the
// fifteen standard settings (19200, 9600, 4800, 2400, 1200 baud, each with E,7 then O,7 then N,8, one
// stop bit) until one answers. Run for a send that found the unit elsewhere, it loads the document's
// RS-232 baud rate and parity into the unit, so the send goes on at the PC's settings. The dialog
// closes itself a moment after it has finished.
//
// Callers use RunCommunicationCheck; the send and receive dialogs, the manual command window and
// the ladder monitor's start do. What the check runs for is the link's CommMode when it starts
// ("Send", "Receive", anything else); the mode is put back when it closes.
#include "comm/ReplyBook.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;

namespace km391 {

class CommLink;
class c3318m200;

// The result of a check that found no unit (or could not load the settings into it).
inline constexpr const char* CheckNoResponse = "NoResponse";
// The result of a check that found the port unusable: it cannot be opened, or its device went away.
// The port's box has been shown; the caller stops and shows nothing more.
inline constexpr const char* CheckPortFailed = "PortFailed";

// The standard settings in the order they are probed.
const std::vector<std::string>& StandardCommSettings();

// Tests the port first (TestCommPort): a port that cannot be used gives "PortFailed" without the
// dialog. Then shows the check modally, 2500 twips below the main window's top and centred over it,
// with the PC's settings text as its input, and returns its result: the settings text at which the
// unit answered, "NoResponse", or "PortFailed" when the port's device went away during the check or the
// port would not open again for a probe.
// The result is also left in the main window's Tag. document: whose
// RS-232 baud rate and parity a send loads into a unit found elsewhere (default: the current one).
std::string RunCommunicationCheck(CommLink& link, const std::string& pcSettings, const c3318m200* document = nullptr);

class frmCommChk : public QDialog {
    Q_OBJECT
public:
    frmCommChk(CommLink& link, const c3318m200* document, QWidget* parent = nullptr);
    ~frmCommChk() override;

    // The input: the PC's settings text.
    QString Tag;
    // The result once the check has run.
    std::string result() const { return m_result; }

    QLabel* lblCommChk = nullptr;
    QProgressBar* prbCommChk = nullptr;
    QTimer* tmrCloseForm = nullptr;

    // True when a unit of series "ZTR" answers at these settings.
    bool ChkCommSettingMatch(const std::string& ZintarCfgCommSettings);
    // The first standard setting at which the unit answers, or "NoResponse".
    std::string GetZintarCommSettings(const std::string& ZintarCfgCommSettings);

    // The check itself (runs once when the dialog first shows).
    void Form_Activate();

public slots:
    void reject() override;  // the user cannot close the check

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A probe goes out a second after the one before, without waiting for it (ReplyBook::Pace::Probe); a probe that
    // makes sure, and the frames that load the unit's settings, go once the earlier probes its answer may be taken
    // for can no longer be answered, and wait for their reply the unit's pace and a settle time
    // (ReplyBook::Pace::Confirm).
    bool probe(const std::string& settings, ReplyBook::Pace pace);
    // Probes at these settings and returns the settings the unit surely answered at (these, or an earlier
    // probe's whose reply came late), or "NoResponse".
    std::string probeAndMakeSure(const std::string& settings);
    // One exchange of the check; notes a device gone during it (the link has shown the port's box).
    std::string exchange(const std::string& frame, ReplyBook::Pace pace);
    bool LoadUnitCommSettings();
    void unload();

    CommLink& m_link;
    const c3318m200* m_document;
    std::string SavedCommMode;
    std::string m_result = CheckNoResponse;
    bool m_activated = false;
    bool m_portLost = false;
    bool m_answeredUnconfirmed = false;  // the unit answered, at none of the settings its answer may be from
    bool m_unloaded = false;
};

} // namespace km391
