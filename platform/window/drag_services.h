// What the window manager offers the drag calls (platform/drag) beyond the public API: which
// button is held, other programs' drags over our windows, and carrying a drag of ours out to
// other programs through the backend. Each call takes the layer's lock itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/outside_drag.h"

namespace pm::win {

// The mouse button now held (1 left, 2 right, 3 middle; the lowest when several are), 0 none.
int HeldButton();

// Another program's drag over our windows, as the backend reports it; runs on the UI thread
// that takes input. Without a handler such drags are refused.
using OutsideDragHandler = std::function<void(const backend::OutsideDrag&)>;
void SetOutsideDragHandler(OutsideDragHandler handler);
// Tells the program that drags what the window under the pointer answered (Backend::AnswerOutsideDrag).
void AnswerOutsideDrag(bool accept, USHORT operation);

// A drag of ours outside our windows (Backend::OfferDragOutside, OfferAccepted, EndOffer).
bool OfferDragOutside(POINTL pos, const std::vector<std::string>& uris);
bool OfferAccepted();
void EndOffer(bool drop);

}  // namespace pm::win
