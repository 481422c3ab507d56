#pragma once
// The X server's own pointer and keyboard, driven through its XTest extension on a connection of the test's own:
// what they do reaches the program as a user's mouse and keys do, through the X server and Qt's reading of it,
// also while Qt runs an event loop of its own that Qt's test events never reach (a drag's).
#include <QPoint>

namespace km391::test {

class XServerInput {
public:
    XServerInput();  // connects to $DISPLAY
    ~XServerInput();
    XServerInput(const XServerInput&) = delete;
    XServerInput& operator=(const XServerInput&) = delete;

    // Connected, to a server with XTest.
    bool ready() const { return m_display != nullptr; }

    // Each is sent to the server at once.
    void moveTo(QPoint global);
    // A button by its X number (1 left, 2 middle, 3 right, 8 back, 9 forward), pressed or let go.
    void button(int number, bool down);
    void leftButton(bool down) { button(1, down); }
    // A key by its X name ("z", "Escape", "Control_L"), pressed or let go.
    void key(const char* name, bool down);
    // A key pressed and let go, with Ctrl held when ctrl is true.
    void tap(const char* name, bool ctrl = false);

private:
    void* m_display = nullptr;
};

} // namespace km391::test
