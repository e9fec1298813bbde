// A drag of ours outside our windows (we are the XDND source): the program under the pointer
// is offered the file URIs (text/uri-list, and as plain text) with the copy and link actions,
// decides by XdndStatus, and fetches the list through the drag selection after the drop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pm/types.h"
#include "backend/sdl/xdnd_link.h"

namespace pm::backend::sdl {

class XdndSource {
public:
    XdndSource(const XdndLink& link, std::function<LONG()> screenHeight)
        : link_(link), screenHeight_(std::move(screenHeight)) {}

    // The pointer is at `pos` (desktop) outside our windows, dragging `uris`.
    void Offer(POINTL pos, const std::vector<std::string>& uris);
    bool Accepted() const { return target_ != None && accepted_; }
    // Dropped there (sent only where the program said it takes it), or given up.
    void End(bool drop);
    // One event of the drag connection; false when it is none of the source's.
    bool Handle(const XEvent& event);

private:
    struct Target {
        Window window = None;   // the window under the pointer that takes XDND
        Window sendTo = None;   // it, or its proxy
        long version = 0;
    };
    Target FindTarget(int x, int y) const;
    void Own(const std::vector<std::string>& uris);
    void Disown();
    void SendPosition();
    void LeaveTarget();
    void AnswerRequest(const XSelectionRequestEvent& request) const;

    const XdndLink& link_;
    std::function<LONG()> screenHeight_;
    bool owning_ = false;
    std::string list_;             // the URIs as text/uri-list
    Window target_ = None;
    Window sendTo_ = None;
    bool accepted_ = false;
    bool awaitingStatus_ = false;  // a position went out and is not answered yet
    std::optional<std::pair<int, int>> position_;   // screen point to send next
    bool dropped_ = false;         // waiting for XdndFinished
};

}  // namespace pm::backend::sdl
