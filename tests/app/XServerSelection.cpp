#include "XServerSelection.h"

// Xlib's headers define names (None, Bool, Status) that Qt's use: they stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace km391::test {
namespace {

Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

// Answers one request for the selection: the list of its forms, or the text as UTF-8 or Latin-1 (the text is
// ASCII); any other form is refused.
void Answer(Display* display, const XSelectionRequestEvent& request, const QByteArray& text)
{
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom plain = XInternAtom(display, "TEXT", False);
    // A client of the oldest kind names no property: the answer goes into the one named by the form.
    const Atom property = request.property != None ? request.property : request.target;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    if (request.target == targets) {
        std::array<Atom, 4> forms = {targets, utf8, XA_STRING, plain};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(forms.data()), static_cast<int>(forms.size()));
        reply.property = property;
    } else if (request.target == utf8 || request.target == XA_STRING || request.target == plain) {
        const Atom type = request.target == utf8 ? utf8 : XA_STRING;
        XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.constData()), static_cast<int>(text.size()));
        reply.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

} // namespace

XServerSelection::XServerSelection(QByteArray text) : m_text(std::move(text))
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    m_display = display;
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XA_PRIMARY, m_window, CurrentTime);
    m_held = XGetSelectionOwner(display, XA_PRIMARY) == m_window;
    if (!m_held || pipe(m_wake) != 0) {
        m_held = false;
        return;
    }
    // From here on only the thread uses the connection, until it has stopped.
    m_thread = std::thread([this] { serve(); });
}

XServerSelection::~XServerSelection()
{
    if (m_thread.joinable()) {
        const char stop = 0;
        (void)!write(m_wake[1], &stop, 1);
        m_thread.join();
    }
    for (const int end : m_wake) {
        if (end >= 0)
            close(end);
    }
    if (m_display != nullptr) {
        XDestroyWindow(Of(m_display), m_window);
        XCloseDisplay(Of(m_display));
    }
}

void XServerSelection::serve()
{
    Display* display = Of(m_display);
    std::array<pollfd, 2> waits = {{{ConnectionNumber(display), POLLIN, 0}, {m_wake[0], POLLIN, 0}}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                Answer(display, event.xselectionrequest, m_text);
        }
        if (poll(waits.data(), waits.size(), -1) < 0)
            continue;
        if ((waits[1].revents & POLLIN) != 0)
            return;
    }
}

} // namespace km391::test
