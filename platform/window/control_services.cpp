// The rest of what controls/common/window_services.h offers the controls: frames and their
// flags, the clipboard, presenting now, and the parts of the areas below that controls use.
#include <memory>
#include <mutex>
#include <unordered_map>

#include "controls/common/window_services.h"
#include "gpi/window_ps.h"
#include "os/mask.h"
#include "resources/presparams.h"
#include "resources/registry.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// The scratch pel each measuring PS draws into, kept until the PS goes.
struct MeasuringSurfaces {
    // Guards byPs alone and is separate from the layer lock, which the measuring functions here do
    // not take.
    std::mutex mutex;
    // Held by pointer so that a surface keeps its address when the map grows; the PS was given
    // that address as its target.
    std::unordered_map<HPS, std::unique_ptr<gpi::Surface>> byPs;
};
// Created on first use; C++ makes this initialization happen once even when several threads arrive
// together.
MeasuringSurfaces& Measuring() {
    static MeasuringSurfaces surfaces;
    return surfaces;
}

}  // namespace

void PresentNow() {
    LayerLock lock;
    PresentDirty();
}

HWND CreateFrameWindow(ULONG frameFlags, HWND hwndParent, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                       ULONG id) {
    return CreateWindowWithFrameFlags(frameFlags, hwndParent, WC_FRAME, pszName, flStyle, x, y, cx, cy, NULLHANDLE,
                                      HWND_TOP, id, nullptr, nullptr);
}

// Gives 0 for an unknown handle and for a window that is not a frame, the same as for a frame
// without flags.
ULONG FrameFlagsOf(HWND frame) {
    LayerLock lock;
    const Window* w = Find(frame);
    return w && w->IsFrame() ? w->frameFlags : 0;
}

void ShowFrameIcon(HWND frame, HMODULE module, ULONG id) {
    LayerLock lock;
    const Window* w = Find(frame);
    // Only a window directly on the desktop gets an icon; for others the call does nothing.
    if (!w || w->parent != TheDesktop().window.get()) return;
    const gpi::Surface* icon = res::FindIcon(module, id);
    // Still under the layer lock, which is held from the lookup of the window to the use of the
    // icon. Without a backend or a matching icon nothing changes.
    if (auto* b = TheBackend(); b && icon) b->SetWindowIcon(frame, *icon);
}

// Without a backend the result is an empty text, which a caller cannot tell from an empty
// clipboard.
std::string ClipboardText() {
    LayerLock lock;
    auto* backend = TheBackend();
    return backend ? backend->ClipboardText() : std::string();
}

void SetClipboardText(std::string_view utf8) {
    LayerLock lock;
    if (auto* backend = TheBackend()) backend->SetClipboardText(std::string(utf8));
}

const MenuTemplate* FindMenuTemplate(HMODULE module, ULONG id) { return res::FindMenu(module, id); }
const AccelTableTemplate* FindAccelTableTemplate(HMODULE module, ULONG id) { return res::FindAccelTable(module, id); }
const DialogTemplate* FindDialogTemplate(HMODULE module, ULONG id) { return res::FindDialog(module, id); }
std::vector<BYTE> PackPresParams(std::span<const PresParamTemplate> params) { return res::PackPresParams(params); }

HPS CreateMeasuringPS(const std::string& fontNameSize) {
    // One pel is enough, since the PS is there for measuring text and not for showing it.
    auto scratch = std::make_unique<gpi::Surface>(1, 1);
    gpi::WindowPSParams params;
    params.target = scratch.get();
    params.fontNameSize = fontNameSize;
    const HPS hps = gpi::CreateWindowPS(params);
    // On failure the scratch surface is freed on return and the map has not been touched.
    if (!hps) return NULLHANDLE;
    std::lock_guard lock(Measuring().mutex);
    // Moving the pointer hands the surface to the map without moving the surface itself, so the PS
    // target stays valid. Each PS must be given back through DestroyMeasuringPS, which removes the
    // entry.
    Measuring().byPs[hps] = std::move(scratch);
    return hps;
}

void DestroyMeasuringPS(HPS hps) {
    if (!hps) return;
    // The PS goes first because it still refers to the surface; erasing the entry first would
    // leave it with a target that no longer exists.
    gpi::DestroyWindowPS(hps);
    std::lock_guard lock(Measuring().mutex);
    Measuring().byPs.erase(hps);
}

bool FileMaskMatches(std::string_view mask, std::string_view name) { return os::MaskMatches(mask, name); }

}  // namespace pm::win
