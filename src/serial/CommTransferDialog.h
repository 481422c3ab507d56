#pragma once
// What the send and the receive dialog share: the section boxes ("Sections to Send" or "Sections to
// Receive"), the Send or Receive and Close buttons, the progress bar along the bottom, the
// fixed-border frame without a control box, Esc as Close, and the link to the unit through which
// their runs talk.
#include "comm/TransferRuns.h"
#include "comm/UnitIdentity.h"
#include "widgets/WaitCursor.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace km391 {

class CommLink;

// What the Send and Receive dialogs ask of the document window, which is built above them. The file
// commands set these; an empty entry means there is no document window.
struct TransferDocumentHooks {
    // The caption of the document window ("" without one).
    std::function<std::string()> Caption;
    // Send's Close button marks the document window (its Tag becomes "2").
    std::function<void()> SendClosed;
    // Makes the hidden window of the received CurrentDocument with its caption, which names its backup
    // copies from the first on; a failure throws as the window's making does. False: no window was made.
    std::function<bool(const std::string& caption)> CreateReceivedWindow;
    // Shows the received document's window.
    std::function<void()> ShowReceivedWindow;
    // Receive dropped its document (a failed or abandoned receive): no document window is current.
    std::function<void()> DocumentDropped;
};
TransferDocumentHooks& TransferDocument();

// The box of a transfer the unit did not answer: "Communication Send Failure" or "Communication Receive Failure",
// with what to check. The monitor's start shows the send's when its check finds no unit.
void ShowTransferFailure(TransferDirection direction);

// A run's way to the unit: the link's SendAndWait and port, a progress bar (0-1000; none: the
// progress goes nowhere) and the program's message boxes.
class LinkTransferChannel : public TransferChannel {
public:
    explicit LinkTransferChannel(CommLink& link, QProgressBar* bar = nullptr) : m_link(link), m_bar(bar) {}
    std::string SendAndWait(const std::string& frame) override;
    std::string SendOnceQuietly(const std::string& frame) override;
    void SetPortSettings(const std::string& settings) override;
    void UpdateProgress(int totalCount, int incremNum) override;
    void ProgressToMaximum() override;
    void ShowFailure(const std::string& text, const std::string& title) override;
    bool NothingIsStillComing() override;

private:
    CommLink& m_link;
    QProgressBar* m_bar;
};

class CommTransferDialog : public QDialog {
    Q_OBJECT
public:
    QGroupBox* fraSendSection = nullptr;
    QGroupBox* fraHSC = nullptr;
    QCheckBox* chkHSC = nullptr;
    QGroupBox* fraLD = nullptr;
    QCheckBox* chkLDAll = nullptr;
    std::array<QCheckBox*, LadderBoxCount> chkLD{};
    std::array<QPushButton*, 2> cmdSelect{};  // 0 "Unselect All", 1 "Select All"
    QLabel* lblCurrControl = nullptr;
    QLabel* lblPortCaption = nullptr;
    QLabel* lblPort = nullptr;
    QPushButton* cmdTransfer = nullptr;  // cmdSend or cmdReceive
    QPushButton* cmdClose = nullptr;
    QProgressBar* prbTransfer = nullptr;  // prbSend or prbReceive
    // The serial address: hidden and never shown; it holds UnitAddress ("00").
    QLabel* lblSerID = nullptr;
    QLineEdit* txtSerID = nullptr;

    void chkLDAll_Click();
    void cmdSelect_Click(int index);

    // The sections the boxes stand for.
    TransferSections Sections() const;
    bool NothingSelected() const;

public slots:
    void reject() override;  // Esc: Close, while it is enabled

protected:
    CommLink& link() { return m_link; }
    // Builds the dialog of the direction ("Send" or "Receive", with their captions, names and help)
    // and puts the link into that mode.
    CommTransferDialog(CommLink& link, TransferDirection direction, QWidget* parent);

    // The first steps of a try: false after the "No items" box, or when the Run-mode warning was
    // answered No.
    bool SelectionConfirmed();
    // The try's communication check (document: see RunCommunicationCheck): true when the unit answered.
    // Otherwise the try ends, with the transfer failure box when nothing answered; a port that could not
    // be used has had its own box, and nothing more is shown.
    bool UnitAnswersCheck(const std::string& settings, const c3318m200* document = nullptr);

    void closeEvent(QCloseEvent* event) override;

    // Both buttons on or off; the bar to 0 with them when the try is over.
    void SetButtonsEnabled(bool enabled);
    void EndTry();
    // The unload step: the link reset, the status line cleared, the dialog closed.
    void Unload();

    QLabel* lblModel = nullptr;  // lblSendModel or lblReceiveModel

    virtual void cmdClose_Click() = 0;
    virtual void cmdTransfer_Click() = 0;

private:
    // The dialog, one step per part: the control and the port above, the sections' frame with its
    // two frames, the buttons and the bar; then the handlers and the status-line help.
    QGridLayout* buildHead(const QString& verb);
    void buildSectionsFrame(const QString& title);
    void buildHscFrame();
    void buildLadderFrame();
    QHBoxLayout* buildButtonsAndBar(const QString& verb);
    void connectHandlers(int transferHelpId);

    CommLink& m_link;
    TransferDirection m_direction;
    bool m_unloaded = false;
};

} // namespace km391
