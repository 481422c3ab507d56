#include "serial/frmCommChk.h"

#include "base/MlString.h"
#include "comm/CommFrame.h"
#include "comm/CommReply.h"
#include "comm/RecordSupport.h"
#include "comm/RecordsCommSettings.h"
#include "document/c3318m200.h"
#include "platform/Timing.h"
#include "serial/CommLink.h"
#include "widgets/DialogPlacement.h"
#include "widgets/Globals.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace km391 {
namespace {
constexpr int CheckBarMaximum = 1000;
constexpr int ProbeStep = 66;
constexpr int CheckTopTwips = 2500;
// The scan runs again once when an answer came that no setting confirmed.
constexpr int ScanPasses = 2;

std::string QdvFrame()
{
    return BuildCommFrame(UnitAddress, "QDV");
}

// The answer of a unit of series "ZTR": "A" and the series code, exactly.
bool AnsweredByZintar(const std::string& reply)
{
    return reply.compare(0, 4, "AZTR") == 0;
}
} // namespace

const std::vector<std::string>& StandardCommSettings()
{
    static const std::vector<std::string> settings = [] {
        std::vector<std::string> list;
        for (const char* baud : {"19200", "9600", "4800", "2400", "1200"})
            for (const char* framing : {",E,7,1", ",O,7,1", ",N,8,1"})
                list.push_back(std::string(baud) + framing);
        return list;
    }();
    return settings;
}

std::string RunCommunicationCheck(CommLink& link, const std::string& pcSettings, const c3318m200* document)
{
    if (!document)
        document = CurrentDocument.get();
    std::string result = CheckPortFailed;
    link.StartCounting();
    if (link.TestCommPort()) {
        frmCommChk check(link, document, MDIForm);
        check.Tag = QString::fromLatin1(pcSettings.c_str());
        ExecOverMainWindow(check, CheckTopTwips);
        result = check.result();
    }
    if (MDIForm)
        MDIForm->Tag = QString::fromLatin1(result.c_str());
    return result;
}

frmCommChk::frmCommChk(CommLink& link, const c3318m200* document, QWidget* parent)
    : QDialog(parent), m_link(link), m_document(document)
{
    SetSerialDialogFrame(*this, "frmCommChk", "Check Communication Settings");

    lblCommChk = new QLabel(QStringLiteral("Comm Check"), this);
    lblCommChk->setObjectName(QStringLiteral("lblCommChk"));
    lblCommChk->setAlignment(Qt::AlignCenter);
    prbCommChk = new QProgressBar(this);
    prbCommChk->setObjectName(QStringLiteral("prbCommChk"));
    prbCommChk->setRange(0, CheckBarMaximum);
    prbCommChk->setValue(0);
    prbCommChk->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCommChk);
    layout->addWidget(prbCommChk);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblCommChk->setMinimumWidth(Twips(4800));

    tmrCloseForm = new QTimer(this);
    tmrCloseForm->setObjectName(QStringLiteral("tmrCloseForm"));
    tmrCloseForm->setSingleShot(true);
    tmrCloseForm->setInterval(Intervals().commCheckCloseMs);
    connect(tmrCloseForm, &QTimer::timeout, this, [this] {
        tmrCloseForm->stop();
        unload();
        accept();
    });

    // Load: the link ends an unanswered probe after one reply time-out, without resending and
    // without a box, and the boxes for checksum, parity and unknown replies stay silent.
    SavedCommMode = m_link.state().CommMode;
    QuietComm = true;
    m_link.setCommMode(CommModes::CheckSettings);
}

frmCommChk::~frmCommChk()
{
    unload();
}

void frmCommChk::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    QuietComm = false;
    m_link.setCommMode(SavedCommMode);
}

void frmCommChk::reject()
{
    // No control box, no Esc: the check closes itself.
}

void frmCommChk::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded)
        event->ignore();
}

void frmCommChk::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, &frmCommChk::Form_Activate);
    }
}

void frmCommChk::Form_Activate()
{
    const std::string input = Tag.toStdString();
    if (ChkCommSettingMatch(input)) {
        lblCommChk->setText(QString::fromStdString(GetText(1294, "RS-232 Communication Settings Match.")));
        m_result = input;
    } else if (!m_portLost) {
        lblCommChk->setText(
            QString::fromStdString(GetText(1856, "Checking RS-232 Communication Settings.  Please Wait.")));
        std::string found = GetZintarCommSettings(input);
        if (found != CheckNoResponse) {
            if (SavedCommMode == CommModes::Send) {
                if (!LoadUnitCommSettings())
                    found = CheckNoResponse;
            } else if (SavedCommMode == CommModes::Receive) {
                m_link.port().setSettings(found);
            }
        }
        m_result = found;
    }
    // A device gone during the check ends it; the port's box has said so.
    if (m_portLost)
        m_result = CheckPortFailed;
    tmrCloseForm->start();
}

std::string frmCommChk::exchange(const std::string& frame, ReplyBook::Pace pace)
{
    const std::string reply = m_link.SendAndWaitAt(frame, pace);
    if (m_link.state().LastEnd == ExchangeEnd::PortLost)
        m_portLost = true;
    return reply;
}

bool frmCommChk::probe(const std::string& settings, ReplyBook::Pace pace)
{
    if (m_portLost)
        return false;
    m_link.port().setSettings(settings);
    // A port closed since the last probe (its device went away between two probes, a refusal reset the
    // link) opens as every use of the port does: a device gone, or a port that will not open, ends the
    // check with the port's box.
    if (!m_link.OpenCommPort()) {
        m_portLost = true;
        return false;
    }
    m_link.setCommMode(CommModes::CheckSettings);  // a refusal on the way has reset the link
    return AnsweredByZintar(exchange(QdvFrame(), pace));
}

// A probe goes out a second after the one before, while that one's reply may still come: an answer then may be
// the earlier probe's, at its settings. Where the probes it may be the answer of went at more than one setting,
// a setting is taken only once a probe at it is answered within the unit's pace and the settle after it: the newest
// first. That probe waits until the earlier probes the answer may be from can no longer be answered (the unit
// answers only at its own settings, and a late reply of one of them would be taken for its answer); a wait that
// keeps a reply with its frame. An answer that can only come from one setting costs nothing more.
std::string frmCommChk::probeAndMakeSure(const std::string& settings)
{
    if (!probe(settings, ReplyBook::Pace::Probe))
        return CheckNoResponse;
    std::vector<std::string> candidates;
    const std::vector<std::string>& mayBeFrom = m_link.state().AnswerMayBeFrom;
    for (auto write = mayBeFrom.rbegin(); write != mayBeFrom.rend(); ++write)
        if (std::find(candidates.begin(), candidates.end(), *write) == candidates.end())
            candidates.push_back(*write);
    if (candidates.size() == 1)
        return candidates.front();
    for (const std::string& candidate : candidates) {
        if (probe(candidate, ReplyBook::Pace::Confirm))
            return candidate;
        if (m_portLost)
            break;
    }
    m_answeredUnconfirmed = true;
    return CheckNoResponse;
}

bool frmCommChk::ChkCommSettingMatch(const std::string& ZintarCfgCommSettings)
{
    // An answer that proves to come from other settings (an earlier probe's, late) leaves the finding to the scan.
    if (probeAndMakeSure(ZintarCfgCommSettings) != ZintarCfgCommSettings)
        return false;
    prbCommChk->setValue(CheckBarMaximum);
    return true;
}

// A unit whose answer came too late to tell the setting it came from (none of those it may be from answered
// again) is on the line: the scan runs once more, on a line that has settled.
std::string frmCommChk::GetZintarCommSettings(const std::string& /*ZintarCfgCommSettings*/)
{
    for (int pass = 0; pass < ScanPasses && !m_portLost; ++pass) {
        m_answeredUnconfirmed = false;
        if (pass > 0)
            prbCommChk->setValue(0);  // the scan again: the bar shows its way anew
        for (const std::string& settings : StandardCommSettings()) {
            prbCommChk->setValue(std::min(CheckBarMaximum, prbCommChk->value() + ProbeStep));
            const std::string found = probeAndMakeSure(settings);
            if (found != CheckNoResponse) {
                prbCommChk->setValue(CheckBarMaximum);
                return found;
            }
            if (m_portLost)
                break;  // no more probes at a device that is not there
        }
        if (!m_answeredUnconfirmed)
            break;
    }
    prbCommChk->setValue(CheckBarMaximum);
    return CheckNoResponse;
}

// The unit answers at other settings than the PC's: it gets the document's baud rate and parity with
// its own other settings, and the PC meets it again at the PC's settings. Every reply must be an
// acknowledgement; the first one that is not ends the procedure as a failure.
bool frmCommChk::LoadUnitCommSettings()
{
    if (!m_document || m_document->RS232Baud > 4 || m_document->RS232Parity > 2)
        return false;
    // Each goes as a frame that makes sure (comm/ReplyBook.h): the unit has just shown it may answer late.
    auto acknowledged = [this](const std::string& command, std::string* reply = nullptr) {
        const std::string answer = exchange(BuildCommFrame(UnitAddress, command), ReplyBook::Pace::Confirm);
        if (reply)
            *reply = answer;
        return IsAcknowledgement(answer);
    };
    std::string reply;
    if (!acknowledged(std::string(CommSettingsQuery), &reply))
        return false;
    const std::string_view record = AcknowledgementData(reply);
    if (record.size() != static_cast<std::size_t>(CommSettingsRecordLength) || !record::AllDigits(record))
        return false;
    const std::string command = std::string(CommSettingsLoad) + static_cast<char>('0' + m_document->RS232Baud) +
                                static_cast<char>('0' + m_document->RS232Parity) + std::string(record.substr(2));
    if (!acknowledged("EPM") || !acknowledged(command))
        return false;
    m_link.port().setSettings(Tag.toStdString());
    return acknowledged("XPM");
}

} // namespace km391
