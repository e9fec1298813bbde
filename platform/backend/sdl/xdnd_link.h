// The backend's own X connection for the desktop's drag and drop protocol (XDND, version 5):
// one unmapped window that stands in for all our windows (they name it as their XdndProxy) and
// owns the drag selection when we drag out. SDL's connection never sees these messages, so
// SDL neither answers them nor takes our selection requests for its clipboard.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/x11_library.h"

namespace pm::backend::sdl {

struct XdndAtoms {
    Atom aware, proxy, enter, position, status, leave, drop, finished, selection, typeList, actionList;
    Atom actionCopy, actionMove, actionLink, uriList, textPlain, textPlainUtf8, utf8String, targets, transfer, incr;
};

constexpr long kXdndVersion = 5;

class XdndLink {
public:
    // Null when the display cannot be opened. Errors on this connection (a window that went
    // away under us) are ignored instead of ending the program.
    static std::unique_ptr<XdndLink> Open(const X11Library& x, const char* displayName);
    ~XdndLink();
    XdndLink(const XdndLink&) = delete;
    XdndLink& operator=(const XdndLink&) = delete;

    const X11Library& x;
    Display* const display;
    const Window window;   // ours
    const Window root;
    const XdndAtoms atoms;

    int Fd() const { return x.ConnectionFd(display); }
    bool HasEvents() const { return x.EventsQueued(display, QueuedAfterReading) > 0; }
    void Flush() const { x.Flush(display); }

    // Our window becomes the one that takes drops for `ourWindow`, a window of SDL's.
    void TakeDropsFor(Window ourWindow) const;
    // An XDND message (format 32) to `to`, naming `about` in its window field: the target's
    // window in messages to a target, the source's own in messages to a source.
    void Send(Window to, Window about, Atom type, std::array<long, 5> data) const;
    // A property whole (8-bit items as bytes, 32-bit items as longs); nothing when missing.
    std::optional<std::string> BytesProperty(Window w, Atom property, Atom* type = nullptr) const;
    std::vector<long> LongsProperty(Window w, Atom property) const;

private:
    XdndLink(const X11Library& x, Display* display, Window window, const XdndAtoms& atoms);
};

}  // namespace pm::backend::sdl
