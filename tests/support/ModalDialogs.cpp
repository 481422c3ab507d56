#include "support/ModalDialogs.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <string>

namespace km391::test {
namespace {

// How many modal windows a close goes through before it gives up: a window that opens another as it closes (a box
// asking) is closed in its turn, one that keeps opening more is not followed for ever.
constexpr int MostClosed = 100;

std::string Named(const QWidget& window)
{
    return std::string(window.metaObject()->className()) + " \"" + window.windowTitle().toStdString() + '"';
}

void Close(QWidget& modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
    else
        modal.close();
    if (modal.isVisible())
        modal.hide();  // it refused: hidden, a dialog's own event loop ends all the same
}

// Closes the dialog and every modal window that stands above it.
void CloseWithWhatStandsAbove(const QPointer<QWidget>& dialog)
{
    for (int closed = 0; closed < MostClosed && dialog && dialog->isVisible(); ++closed) {
        QWidget* top = QApplication::activeModalWidget();
        Close(top != nullptr ? *top : *dialog);
    }
}

} // namespace

void CloseModalWindows()
{
    for (int closed = 0; closed < MostClosed; ++closed) {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr)
            return;
        Close(*top);
    }
}

bool WhileModalIsOpenOf(const std::function<void()>& open, const std::function<bool(QWidget*)>& isTheDialog,
                        const std::function<void(QWidget&)>& act)
{
    bool shown = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || !isTheDialog(modal))
            return;
        poll.stop();
        shown = true;
        const QPointer<QWidget> dialog(modal);
        const std::string name = Named(*modal);
        act(*modal);
        const auto closed = [&dialog] { return !dialog || !dialog->isVisible(); };
        if (closed() || (!::testing::Test::HasFailure() && QTest::qWaitFor(closed, HangLimitMs)))
            return;
        if (!::testing::Test::HasFailure())
            ADD_FAILURE() << name << " stood open after the test's steps";
        CloseWithWhatStandsAbove(dialog);
    });
    poll.start();
    open();
    poll.stop();
    return shown;
}

bool WhileFileDialogIsOpen(const std::function<void()>& open, const std::function<void(QFileDialog&)>& act)
{
    return WhileModalIsOpen<QFileDialog>(open, [&act](QFileDialog& dialog) {
        QLineEdit* name = FileNameBox(&dialog);
        ASSERT_TRUE(name != nullptr && ShowActive(&dialog) &&
                    QTest::qWaitFor([name] { return QApplication::focusWidget() == name; }, HangLimitMs))
            << "the file dialog's name box never took the focus";
        act(dialog);
    });
}

struct ModalWindowWatch::State {
    QTimer look;
    QPointer<QWidget> modal;  // the innermost modal window when last looked
    QElapsedTimer since;      // since it has been the innermost
};

ModalWindowWatch::ModalWindowWatch() : m_state(std::make_unique<State>())
{
    // A look a second: the limit is a hang's, not a measure.
    m_state->look.setInterval(1000);
    QObject::connect(&m_state->look, &QTimer::timeout, [state = m_state.get()] {
        QWidget* top = QApplication::activeModalWidget();
        if (top != state->modal) {
            state->modal = top;
            state->since.start();
            return;
        }
        if (top == nullptr || !state->since.hasExpired(HangLimitMs))
            return;
        ADD_FAILURE() << Named(*top) << " stood open for " << HangLimitMs
                      << " ms: it is closed with every modal window, so that the test ends";
        state->modal = nullptr;
        CloseModalWindows();
    });
}

ModalWindowWatch::~ModalWindowWatch() = default;

void ModalWindowWatch::OnTestStart(const ::testing::TestInfo&)
{
    m_state->modal = nullptr;
    m_state->look.start();
}

void ModalWindowWatch::OnTestEnd(const ::testing::TestInfo&)
{
    m_state->look.stop();
}

} // namespace km391::test
