/*
 * Draws a framebuffer on an X window through a private copy of its pixels. For checks the window
 * and visual and creates the graphics context; Update brings the copy up to date and puts the
 * changed parts on the window; Refresh puts all of it again. The XImage points straight into the
 * copy's pixels, so Describe must run each time the copy is replaced.
 */
#include "backend/sdl/x11_presenter.h"

#include <SDL_syswm.h>

#include <cstring>

#include "backend/sdl/x11_library.h"
#include "backend/sdl/x11_window_of.h"

namespace pm::backend::sdl {

struct X11Presenter::Impl {
    const X11Library* x = nullptr;
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    gpi::Surface copy;
    XImage image{};

    ~Impl() {
        // The context was made on SDL's display, so the presenter has to go before SDL closes that
        // connection.
        if (gc) x->FreeGC(display, gc);
    }

    void Put(const SDL_Rect& r) {
        // Source and destination offsets are the same, because the copy and the window share one
        // top-left origin.
        x->PutImage(display, window, gc, &image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
    }

    // The image describes `copy` as it is: 32 bits a pel, 0x00RRGGBB in the machine's order.
    void Describe() {
        image = {};
        image.width = copy.width;
        image.height = copy.height;
        image.format = ZPixmap;
        image.data = reinterpret_cast<char*>(copy.pixels.data());
        image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
        image.bitmap_unit = 32;
        image.bitmap_bit_order = image.byte_order;
        image.bitmap_pad = 32;
        image.depth = 24;
        // Rows have no padding: a copy 640 pels wide has 2560 bytes a line.
        image.bytes_per_line = copy.width * 4;
        image.bits_per_pixel = 32;
        image.red_mask = 0xFF0000;
        image.green_mask = 0x00FF00;
        image.blue_mask = 0x0000FF;
        // XInitImage fills in the image's function table from the fields above, so it comes last.
        x->InitImage(&image);
    }
};

std::unique_ptr<X11Presenter> X11Presenter::For(SDL_Window* window) {
    Display* display = nullptr;
    const ::Window xwindow = X11WindowOf(window, &display);
    const X11Library* x = X11Library::Get();
    // `display` is still null when no X window was found, so this test must come before any X
    // call.
    if (!x || xwindow == 0) return nullptr;
    // DirectColor (Xvfb's default) takes the same pels through its colour ramps, as SDL's own
    // presentation does.
    XWindowAttributes attrs{};
    if (!x->GetWindowAttributes(display, xwindow, &attrs) || attrs.depth != 24 ||
        !attrs.visual || (attrs.visual->c_class != TrueColor && attrs.visual->c_class != DirectColor) ||
        attrs.visual->red_mask != 0xFF0000 || attrs.visual->green_mask != 0x00FF00 || attrs.visual->blue_mask != 0x0000FF) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->x = x;
    impl->display = display;
    impl->window = xwindow;
    impl->gc = x->CreateGC(impl->display, impl->window, 0, nullptr);
    if (!impl->gc) return nullptr;
    // The copy is still empty here; the first Update with a real size replaces it and describes it
    // again.
    impl->Describe();
    return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(impl)));
}

X11Presenter::X11Presenter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, since unique_ptr needs its full type to delete it.
X11Presenter::~X11Presenter() = default;

void X11Presenter::Update(const gpi::Surface& framebuffer, const std::vector<SDL_Rect>& rects, bool show) {
    Impl& m = *impl_;
    const bool resized = m.copy.width != framebuffer.width || m.copy.height != framebuffer.height;
    if (resized) {
        m.copy = framebuffer;
        m.Describe();
    } else {
        for (const SDL_Rect& r : rects) {
            for (int row = r.y; row < r.y + r.h; ++row) {
                // Index of the row's first pel: in a framebuffer 640 wide, row 2 and x 10 give
                // 1290. Nothing is clipped, so the rectangles must lie inside the framebuffer.
                const std::size_t at = static_cast<std::size_t>(row) * framebuffer.width + r.x;
                std::memcpy(&m.copy.pixels[at], &framebuffer.pixels[at], static_cast<std::size_t>(r.w) * 4);
            }
        }
    }
    // The copy is current even when nothing is shown, so a later Refresh draws the right pixels.
    if (!show) return;
    if (resized) {
        Refresh();
        return;
    }
    for (const SDL_Rect& r : rects) m.Put(r);
    m.x->Flush(m.display);
}

void X11Presenter::Refresh() {
    Impl& m = *impl_;
    if (m.copy.width == 0 || m.copy.height == 0) return;
    m.Put({0, 0, m.copy.width, m.copy.height});
    m.x->Flush(m.display);
}

}  // namespace pm::backend::sdl
