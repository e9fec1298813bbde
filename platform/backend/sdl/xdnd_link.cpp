#include "backend/sdl/xdnd_link.h"

#include <atomic>

namespace pm::backend::sdl {
namespace {

// Xlib has one error handler for the whole process, so the display is what tells this connection's
// errors from others.
std::atomic<Display*> g_quietDisplay{nullptr};
XErrorHandler g_previousHandler = nullptr;

// Errors on our drag connection come from windows of other programs that went away between
// two requests; the protocol copes by the peer's messages stopping. Others go on as before.
int QuietOnDragConnection(Display* display, XErrorEvent* error) {
    if (display == g_quietDisplay.load()) return 0;
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

// The names must stand in the order of the XdndAtoms fields, because the braces fill them by
// position. Passing False makes the server create an atom it does not know yet.
XdndAtoms InternAtoms(const X11Library& x, Display* d) {
    auto atom = [&](const char* name) { return x.InternAtom(d, name, False); };
    return {atom("XdndAware"),       atom("XdndProxy"),    atom("XdndEnter"),      atom("XdndPosition"),
            atom("XdndStatus"),      atom("XdndLeave"),    atom("XdndDrop"),       atom("XdndFinished"),
            atom("XdndSelection"),   atom("XdndTypeList"), atom("XdndActionList"), atom("XdndActionCopy"),
            atom("XdndActionMove"),  atom("XdndActionLink"), atom("text/uri-list"), atom("text/plain"),
            atom("text/plain;charset=utf-8"), atom("UTF8_STRING"), atom("TARGETS"), atom("PM_XDND_TRANSFER"),
            atom("INCR")};
}

}  // namespace

std::unique_ptr<XdndLink> XdndLink::Open(const X11Library& x, const char* displayName) {
    Display* display = x.OpenDisplay(displayName);
    if (!display) return nullptr;
    const Window root = DefaultRootWindow(display);
    // Never mapped here: it only has to exist as an address for messages and as the selection's
    // owner.
    const Window window = x.CreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    const XdndAtoms atoms = InternAtoms(x, display);
    // Sources look for both on the window they find, and follow the proxy to ours.
    const long version = kXdndVersion;
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, so the
    // version must be a long.
    x.ChangeProperty(display, window, atoms.aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&version), 1);
    // The window names itself as its proxy. By the protocol, this is how a source tells a live
    // proxy from an id left behind by a program that ended.
    x.ChangeProperty(display, window, atoms.proxy, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&window), 1);
    XErrorHandler before = x.SetErrorHandler(QuietOnDragConnection);
    // At a second Open the handler that comes back is our own; storing it would make
    // QuietOnDragConnection call itself without end.
    if (before != QuietOnDragConnection) g_previousHandler = before;
    g_quietDisplay = display;
    x.Flush(display);
    return std::unique_ptr<XdndLink>(new XdndLink(x, display, window, atoms));
}

XdndLink::XdndLink(const X11Library& lib, Display* d, Window w, const XdndAtoms& a)
    : x(lib), display(d), window(w), root(DefaultRootWindow(d)), atoms(a) {}

XdndLink::~XdndLink() {
    x.DestroyWindow(display, window);
    Display* ours = display;
    // Cleared only if it still names this display, so a link opened later stays quiet.
    g_quietDisplay.compare_exchange_strong(ours, nullptr);
    x.CloseDisplay(display);
}

void XdndLink::TakeDropsFor(Window ourWindow) const {
    const long version = kXdndVersion;
    // Properties live in the server, so this connection can set them on a window that SDL's
    // connection created.
    x.ChangeProperty(display, ourWindow, atoms.aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&version), 1);
    x.ChangeProperty(display, ourWindow, atoms.proxy, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&window), 1);
    x.Flush(display);
}

void XdndLink::Send(Window to, Window about, Atom type, std::array<long, 5> data) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = about;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
    // With an empty event mask the server delivers the event to the client that created `to`.
    x.SendEvent(display, to, False, NoEventMask, &event);
}

std::optional<std::string> XdndLink::BytesProperty(Window w, Atom property, Atom* type) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Up to 4 MB: far more than a list of dragged files takes.
    if (x.GetWindowProperty(display, w, property, 0, 1 << 20, False, AnyPropertyType, &actualType, &format, &count, &after,
                            &data) != Success) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    // Gives bytes only when the property exists, has 8-bit items and was read to its end; a
    // remainder in `after` means nothing is returned rather than a cut list. `type` is still set
    // in those cases, but left alone when the request itself fails.
    if (actualType != None && format == 8 && after == 0) bytes = std::string(reinterpret_cast<const char*>(data), count);
    if (data) x.Free(data);
    if (type) *type = actualType;
    return bytes;
}

std::vector<long> XdndLink::LongsProperty(Window w, Atom property) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Reads up to 1024 items. A vanished window, a missing property or another format gives an
    // empty vector, so callers can test the size alone.
    if (x.GetWindowProperty(display, w, property, 0, 1024, False, AnyPropertyType, &actualType, &format, &count, &after,
                            &data) == Success &&
        format == 32 && data) {
        // Xlib hands 32-bit items as longs.
        const auto* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data) x.Free(data);
    return values;
}

}  // namespace pm::backend::sdl
