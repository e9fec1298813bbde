/*
 * Carries one outside drag at a time from its entry to its drop or departure. Enter builds an
 * OutsideDrop from the URIs, Over and Drop go through its DropTargets, and both report the outcome
 * with AnswerOutsideDrag. An Over or Drop without a current drag is answered with a refusal.
 */
#include "drag/outside_drop.h"

#include <memory>

#include "drag/drop_targets.h"
#include "drag/file_items.h"
#include "window/drag_services.h"

namespace pm::drag {
namespace {

using What = backend::OutsideDrag::What;

// One drag from outside: the drag information our windows are shown (this side's share of
// it) and the windows it passes.
class OutsideDrop {
public:
    explicit OutsideDrop(const std::vector<std::string>& uris) : info_(DraginfoOfUris(uris)) {
        if (info_) targets_ = std::make_unique<DropTargets>(info_);
    }
    ~OutsideDrop() {
        // Destroying the targets may send DM_DRAGLEAVE with the drag information, so this has to
        // come before the share is freed.
        targets_.reset();
        if (info_) DrgFreeDraginfo(info_);
    }
    OutsideDrop(const OutsideDrop&) = delete;
    OutsideDrop& operator=(const OutsideDrop&) = delete;

    void Over(POINTL p) {
        if (targets_) targets_->Over(p);
        Answer();
    }

    void Drop(POINTL p) {
        // Read before the drop, since DropTargets::Drop clears its target and Takes would then be
        // false.
        const bool taken = targets_ && targets_->Takes();
        const USHORT operation = taken ? targets_->Operation() : 0;
        if (targets_) targets_->Drop(p);
        win::AnswerOutsideDrag(taken, operation);
    }

private:
    void Answer() const {
        const bool takes = targets_ && targets_->Takes();
        win::AnswerOutsideDrag(takes, takes ? targets_->Operation() : 0);
    }

    PDRAGINFO info_;
    std::unique_ptr<DropTargets> targets_;
};

void Handle(std::unique_ptr<OutsideDrop>& current, const backend::OutsideDrag& drag) {
    switch (drag.what) {
    case What::Enter: current = std::make_unique<OutsideDrop>(drag.uris); break;
    case What::Over:
        if (current) {
            current->Over(drag.pos);
        } else {
            win::AnswerOutsideDrag(false, 0);
        }
        break;
    case What::Drop:
        if (current) {
            // Taken from `current` first: the drop may run a nested loop that sees the next drag.
            const std::unique_ptr<OutsideDrop> dropped = std::move(current);
            dropped->Drop(drag.pos);
        } else {
            win::AnswerOutsideDrag(false, 0);
        }
        break;
    case What::Leave: current.reset(); break;
    }
}

}  // namespace

void TakeOutsideDrags() {
    // A captured unique_ptr would make the lambda impossible to copy; through the shared_ptr,
    // copies of the handler work on the same current drag.
    win::SetOutsideDragHandler([current = std::make_shared<std::unique_ptr<OutsideDrop>>()](const backend::OutsideDrag& drag) {
        Handle(*current, drag);
    });
}

}  // namespace pm::drag
