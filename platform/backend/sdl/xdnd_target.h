// Another program drags over our windows (we are the XDND target): its messages become the
// layer's outside-drag input, and the layer's answers go back as XdndStatus and XdndFinished.
// The URI list is fetched at the first position, before the layer is asked, so our windows
// see the items while the pointer moves.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/sdl/xdnd_link.h"

namespace pm::backend::sdl {

class XdndTarget {
public:
    using Sink = std::function<void(const OutsideDrag&)>;
    // `screenHeight` turns X's root coordinates into desktop ones.
    XdndTarget(const XdndLink& link, Sink sink, std::function<LONG()> screenHeight)
        : link_(link), sink_(std::move(sink)), screenHeight_(std::move(screenHeight)) {}

    // One event of the drag connection; false when it is none of the target's.
    bool Handle(const XEvent& event);
    // The layer's answer to the oldest Over or Drop it was given.
    void Answer(bool accept, USHORT operation);

private:
    struct Source {
        Window window = None;     // the program's window that drags
        Window addressed = None;  // the window its messages name as ours
        bool offersLink = false;                  // in its action list or asked for at the last position
        bool offersUris = false;
        bool asked = false;                       // the URI list was requested
        std::optional<std::vector<std::string>> uris;
        bool entered = false;                     // the layer got Enter
        std::optional<POINTL> waitingPos;         // a position that waits for the list
        std::optional<Time> waitingDrop;          // a drop that waits for the list
        POINTL lastPos{};
    };
    struct Awaited {
        Window source, addressed;
        bool drop;
        bool offersLink;
    };

    void OnEnter(const XClientMessageEvent& m);
    void OnPosition(const XClientMessageEvent& m);
    void OnDrop(const XClientMessageEvent& m);
    void OnLeave();
    void OnSelection(const XSelectionEvent& e);
    void Over(POINTL pos);
    void Drop();
    void Refuse(Window to, Window about, bool drop) const;
    Atom ActionOf(USHORT operation, bool offersLink) const;
    void Deliver(OutsideDrag::What what, POINTL pos = {}, std::vector<std::string> uris = {});

    const XdndLink& link_;
    Sink sink_;
    std::function<LONG()> screenHeight_;
    std::optional<Source> source_;
    std::deque<Awaited> awaited_;
};

}  // namespace pm::backend::sdl
