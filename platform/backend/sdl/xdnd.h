// The desktop's drag and drop protocol for the sdl backend on X11: a connection of its own,
// the target side (other programs' drags over our windows) and the source side (our drags
// outside them). Xlib stays out of this header: its macros clash with ordinary names.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"

namespace pm::backend::sdl {

class Xdnd {
public:
    using Sink = std::function<void(const OutsideDrag&)>;
    // Null when `window` is not on X11 or the display cannot be opened again. Other programs'
    // drags go to `sink`; `screenHeight` turns X's root coordinates into desktop ones.
    static std::unique_ptr<Xdnd> For(SDL_Window* window, Sink sink, std::function<LONG()> screenHeight);
    ~Xdnd();
    Xdnd(const Xdnd&) = delete;
    Xdnd& operator=(const Xdnd&) = delete;

    // Drops over this SDL window come to us.
    void TakeDropsFor(SDL_Window* window) const;
    int Fd() const;
    bool HasEvents() const;
    // Handles every event that came, and what is due without one.
    void Pump();
    // Milliseconds until something is due without an event; none when nothing is.
    std::optional<int> DueInMs() const;

    // The Backend calls of the same names.
    void AnswerOutsideDrag(bool accept, USHORT operation);
    void OfferDragOutside(POINTL pos, const std::vector<std::string>& uris);
    bool OfferAccepted() const;
    void EndOffer(bool drop);

private:
    struct Parts;
    explicit Xdnd(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace pm::backend::sdl
