/*
 * Opens a private Xlib connection and sends pointer and keyboard events through XTest. The senders
 * pass the stored display on without checking it, so ready() must be true before any of them is
 * called. Each ends in XSync, which returns only once the server has processed the event.
 */
#include "XServerInput.h"

// Xlib's headers define names (None, Bool, KeyPress) that Qt's use: they stay in this file.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace km391::test {
namespace {

Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

XServerInput::XServerInput()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Without XTest the connection is closed again and m_display stays null, so ready() is false
    // and the destructor has nothing to close.
    if (XTestQueryExtension(display, &event, &error, &major, &minor) == 0) {
        XCloseDisplay(display);
        return;
    }
    m_display = display;
}

XServerInput::~XServerInput()
{
    if (m_display != nullptr)
        XCloseDisplay(Of(m_display));
}

void XServerInput::moveTo(QPoint global)
{
    XTestFakeMotionEvent(Of(m_display), -1, global.x(), global.y(), CurrentTime);
    XSync(Of(m_display), False);
}

void XServerInput::button(int number, bool down)
{
    XTestFakeButtonEvent(Of(m_display), static_cast<unsigned int>(number), down ? True : False, CurrentTime);
    XSync(Of(m_display), False);
}

void XServerInput::key(const char* name, bool down)
{
    const KeyCode code = XKeysymToKeycode(Of(m_display), XStringToKeysym(name));
    XTestFakeKeyEvent(Of(m_display), code, down ? True : False, CurrentTime);
    XSync(Of(m_display), False);
}

void XServerInput::tap(const char* name, bool ctrl)
{
    // Ctrl goes down before the key and up after it, so the whole keystroke lies within the
    // modifier.
    if (ctrl)
        key("Control_L", true);
    key(name, true);
    key(name, false);
    if (ctrl)
        key("Control_L", false);
}

} // namespace km391::test
