/*
 * Passes drag calls to the backend under the layer's lock; without a backend, offering and asking
 * for acceptance give false, while answering and ending an offer do nothing.
 */
#include "window/drag_services.h"

#include "window/layer_lock.h"
#include "window/state.h"

namespace pm::win {

void AnswerOutsideDrag(bool accept, USHORT operation) {
    LayerLock lock;
    if (auto* backend = TheBackend()) backend->AnswerOutsideDrag(accept, operation);
}

bool OfferDragOutside(POINTL pos, const std::vector<std::string>& uris) {
    LayerLock lock;
    auto* backend = TheBackend();
    return backend && backend->OfferDragOutside(pos, uris);
}

bool OfferAccepted() {
    LayerLock lock;
    auto* backend = TheBackend();
    return backend && backend->OfferAccepted();
}

void EndOffer(bool drop) {
    LayerLock lock;
    if (auto* backend = TheBackend()) backend->EndOffer(drop);
}

}  // namespace pm::win
