#pragma once
// The desktop's selection (X's primary selection, what a middle click pastes) held by another client of the X server
// than the program: a connection of the test's own, served on a thread of its own, as another program holds it. The
// program asks it for the text as it asks any other program, while its own event loop waits for the answer.
#include <QByteArray>

#include <thread>

namespace km391::test {

class XServerSelection {
public:
    // Takes the selection with text (UTF-8) at once; held until the end, or until another client takes it.
    explicit XServerSelection(QByteArray text);
    ~XServerSelection();
    XServerSelection(const XServerSelection&) = delete;
    XServerSelection& operator=(const XServerSelection&) = delete;

    // Connected to $DISPLAY, and the selection taken.
    bool held() const { return m_held; }

private:
    void serve();

    QByteArray m_text;
    void* m_display = nullptr;
    unsigned long m_window = 0;
    bool m_held = false;
    int m_wake[2] = {-1, -1};  // written to at the end, so that the thread stops waiting
    std::thread m_thread;
};

} // namespace km391::test
