/*
 * Ties one drag connection to its two sides and shares the events between them. For opens the link
 * and builds Parts on it; Fd, HasEvents and DueInMs tell a caller when Pump has work. Pump shows
 * each event to the target side first and to the source side if the target did not take it.
 */
#include "backend/sdl/xdnd.h"

#include "backend/sdl/x11_window_of.h"
#include "backend/sdl/xdnd_link.h"
#include "backend/sdl/xdnd_source.h"
#include "backend/sdl/xdnd_target.h"

namespace pm::backend::sdl {

struct Xdnd::Parts {
    Parts(std::unique_ptr<XdndLink> l, Sink sink, const std::function<LONG()>& screenHeight)
        : link(std::move(l)), target(*link, std::move(sink), screenHeight), source(*link, screenHeight) {}
    // Declared first, so it is built before the two sides that use it and destroyed after them.
    std::unique_ptr<XdndLink> link;
    XdndTarget target;
    XdndSource source;
};

std::unique_ptr<Xdnd> Xdnd::For(SDL_Window* window, Sink sink, std::function<LONG()> screenHeight) {
    Display* sdlDisplay = nullptr;
    const X11Library* x = X11Library::Get();
    if (!x || X11WindowOf(window, &sdlDisplay) == None) return nullptr;
    // DisplayString reads the name stored in SDL's Display, so the second connection goes to the
    // same server.
    auto link = XdndLink::Open(*x, DisplayString(sdlDisplay));
    if (!link) return nullptr;
    return std::unique_ptr<Xdnd>(new Xdnd(std::make_unique<Parts>(std::move(link), std::move(sink), screenHeight)));
}

Xdnd::Xdnd(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
Xdnd::~Xdnd() = default;

void Xdnd::TakeDropsFor(SDL_Window* window) const {
    if (const Window w = X11WindowOf(window); w != None) parts_->link->TakeDropsFor(w);
}

int Xdnd::Fd() const { return parts_->link->Fd(); }
bool Xdnd::HasEvents() const { return parts_->link->HasEvents(); }

void Xdnd::Pump() {
    const XdndLink& link = *parts_->link;
    // NextEvent would block on an empty queue, hence the test before each call.
    while (link.HasEvents()) {
        XEvent event;
        link.x.NextEvent(link.display, &event);
        if (!parts_->target.Handle(event)) parts_->source.Handle(event);
    }
    // Needed even when no event came, as the end of a drop's wait does not produce one.
    parts_->source.GiveUpLateDrop();
    link.Flush();
}

std::optional<int> Xdnd::DueInMs() const { return parts_->source.DropDueInMs(); }

void Xdnd::AnswerOutsideDrag(bool accept, USHORT operation) { parts_->target.Answer(accept, operation); }
void Xdnd::OfferDragOutside(POINTL pos, const std::vector<std::string>& uris) { parts_->source.Offer(pos, uris); }
bool Xdnd::OfferAccepted() const { return parts_->source.Accepted(); }
void Xdnd::EndOffer(bool drop) { parts_->source.End(drop); }

}  // namespace pm::backend::sdl
