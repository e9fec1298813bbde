// The test hooks of pm/drag_testing.h on top of the headless backend.
#include "backend/headless/headless_backend.h"
#include "pm/drag_testing.h"
#include "window/layer_lock.h"
#include "window/state.h"

namespace pm::testing {
namespace {

using What = backend::OutsideDrag::What;

// Wraps one step of an outside drag in an input event and passes it to backend::DeliverInput. The
// list of uris is moved into the event; only Enter supplies one, so the other steps carry an empty
// list.
void Deliver(What what, POINTL pos, std::vector<std::string> uris = {}) {
    backend::InputEvent e;
    e.kind = backend::InputEvent::Kind::OutsideDrag;
    e.outside = {what, pos, std::move(uris)};
    backend::DeliverInput(e);
}

// The running headless backend; tests that call these run on one.
backend::HeadlessBackend& Screen() {
    // The lock covers the lookup alone and is released on return, before callers use the
    // reference. Casting to a reference means a backend of another type throws std::bad_cast.
    win::LayerLock lock;
    return dynamic_cast<backend::HeadlessBackend&>(*win::TheBackend());
}

}  // namespace

void OutsideDragEnter(LONG x, LONG y, const std::vector<std::string>& uris) { Deliver(What::Enter, {x, y}, uris); }
void OutsideDragMove(LONG x, LONG y) { Deliver(What::Over, {x, y}); }
void OutsideDrop(LONG x, LONG y) { Deliver(What::Drop, {x, y}); }
void OutsideDragLeave() { Deliver(What::Leave, {}); }

std::vector<OutsideAnswer> OutsideAnswers() {
    std::vector<OutsideAnswer> answers;
    for (const auto& a : Screen().OutsideAnswers()) answers.push_back({a.accept, a.operation});
    return answers;
}

OutsideOffer LastOutsideOffer() {
    // One copy is taken so that all four fields come from the same offer.
    const backend::HeadlessBackend::Offer offer = Screen().LastOffer();
    return {offer.uris, offer.pos, offer.active, offer.dropped};
}

void SetOutsideAccepts(bool accepts) { Screen().SetOutsideAccepts(accepts); }

}  // namespace pm::testing
