#pragma once
// Modal windows in the tests. A command that opens a modal dialog waits in it until the test's steps close it; a step
// that fails and returns early would leave it standing, and the command, and the test with it, would never end. The
// helpers here close what a test's steps leave open, and a watch over every test of a program ends one whose modal
// window stands longer than test::HangLimitMs with a failure.
//
//   test::WhileFileDialogIsOpen([&] { result = QtFileDialogs().open(request); },
//                               [&](QFileDialog& dialog) { ASSERT_TRUE(...); test::EnterFileName(&dialog, name); });
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QFileDialog;

namespace km391::test {

// Closes every modal window, the innermost first, each as its Esc does (a dialog's reject), else as its close box does,
// else hidden: each command waiting in one returns.
void CloseModalWindows();

// The Dialog-free part of WhileModalIsOpen: isTheDialog tells the dialog among the modal windows.
bool WhileModalIsOpenOf(const std::function<void()>& open, const std::function<bool(QWidget*)>& isTheDialog,
                        const std::function<void(QWidget&)>& act);

// Runs `open` (a key or a click that opens a modal dialog and waits in it) and, once the modal dialog, a `Dialog`,
// shows, runs `act` on it, which ends it as the user does. True when the dialog came. The dialog is looked for at each
// turn of the event loop that the modal dialog runs, so `act` sees it as the user does. What `act` leaves open (a
// check failed and returned) is closed, with every modal window above it: at once when the test has failed, else once
// it has not closed by test::HangLimitMs, with a failure.
template <class Dialog>
bool WhileModalIsOpen(const std::function<void()>& open, const std::function<void(Dialog&)>& act)
{
    return WhileModalIsOpenOf(
        open, [](QWidget* modal) { return qobject_cast<Dialog*>(modal) != nullptr; },
        [&act](QWidget& dialog) { act(static_cast<Dialog&>(dialog)); });
}

// The same with Qt's own file dialog (the Qt dialogs installed), which `act` meets as the user does: the active window,
// with the focus in its name box. A dialog that never takes it fails the test and is closed.
bool WhileFileDialogIsOpen(const std::function<void()>& open, const std::function<void(QFileDialog&)>& act);

// The watch over every test of a program (the Qt programs' main installs it): a modal window that stands
// test::HangLimitMs, whatever opened it, is closed with every modal window above it, and its test fails.
class ModalWindowWatch : public ::testing::EmptyTestEventListener {
public:
    ModalWindowWatch();
    ~ModalWindowWatch() override;
    ModalWindowWatch(const ModalWindowWatch&) = delete;
    ModalWindowWatch& operator=(const ModalWindowWatch&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace km391::test
