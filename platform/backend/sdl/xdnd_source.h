// A drag of ours outside our windows (we are the XDND source): the program under the pointer
// is offered the file URIs (text/uri-list, and as plain text) with the copy and link actions,
// decides by XdndStatus, and fetches the list through the drag selection after the drop.
// Some programs read the list before they decide (a file manager checks where the files come
// from): they say no until they have it and decide again only at the next position, and may
// answer one position more than once. Such a program is offered the point once more as soon
// as it has fetched the list, and a drop let go where it has not said yes (yet) asks it once
// more and waits a moment for a yes before it is given up, so a pointer let go right after it
// came in is not taken for a refusal.
#pragma once

#include <chrono>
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
    // Dropped there (sent only once the program says it takes it), or given up.
    void End(bool drop);
    // Milliseconds until a drop that waits for the program's yes is given up; none when no
    // drop waits.
    std::optional<int> DropDueInMs() const;
    // Gives up a drop that waited in vain.
    void GiveUpLateDrop();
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
    void AskAgain();
    void Finish(bool drop);
    void LeaveTarget();
    void AnswerRequest(const XSelectionRequestEvent& request);

    const XdndLink& link_;
    std::function<LONG()> screenHeight_;
    bool owning_ = false;
    std::string list_;             // the URIs as text/uri-list
    Window target_ = None;
    Window sendTo_ = None;
    bool accepted_ = false;
    bool awaitingStatus_ = false;  // a position went out and is not answered yet
    std::optional<std::pair<int, int>> position_;   // screen point to send next
    std::optional<std::pair<int, int>> offered_;    // the last point the pointer was at
    bool askedAgain_ = false;      // offered once more at that point after the list was fetched
    std::optional<std::chrono::steady_clock::time_point> dropDue_;   // let go, waiting for a yes until then
    bool dropped_ = false;         // waiting for XdndFinished
};

}  // namespace pm::backend::sdl
