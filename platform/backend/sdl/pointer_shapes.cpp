/*
 * Supplies SDL cursors for pointer ids, making each on first request and caching it in cursors_.
 * For first folds ids without a shape of their own onto the arrow, then MakeCursor either asks SDL
 * for a system shape or has DrawnCursor paint character art into a small surface. SystemCursorOf
 * and MakeCursor must agree: an id that gets no system shape in the first needs a drawing case in
 * the second.
 */
#include "backend/sdl/pointer_shapes.h"

#include <array>
#include <optional>
#include <string_view>

#include "pm/win.h"

namespace pm::backend::sdl {
namespace {

// A sheet of paper with a folded corner; drawn twice for several files.
constexpr std::array<std::string_view, 18> kPage = {
    "#########     ",
    "#.......##    ",
    "#.......#.#   ",
    "#.......#..#  ",
    "#.......####  ",
    "#..........#  ",
    "#.######...#  ",
    "#..........#  ",
    "#.#######..#  ",
    "#..........#  ",
    "#.#####....#  ",
    "#..........#  ",
    "#.#######..#  ",
    "#..........#  ",
    "#.####.....#  ",
    "#..........#  ",
    "#..........#  ",
    "############  ",
};
// Each character is one pixel, coloured by ColourOf; a blank leaves the pixel as it was.
constexpr std::array<std::string_view, 14> kFolder = {
    " #####          ",
    "#yyyyy#         ",
    "#yyyyyy#########",
    "#yyyyyyyyyyyyyy#",
    "################",
    "#yyyyyyyyyyyyyy#",
    "#yyyyyyyyyyyyyy#",
    "#yyyyyyyyyyyyyy#",
    "#yyyyyyyyyyyyyy#",
    "#yyyyyyyyyyyyyy#",
    "#yyyyyyyyyyyyyy#",
    "#yyyyyyyyyyyyyy#",
    "#yyyyyyyyyyyyyy#",
    "################",
};

// Values are ARGB with full alpha, so drawn pixels are opaque; an unknown character gives a fully
// transparent one.
Uint32 ColourOf(char c) {
    switch (c) {
    case '#': return 0xFF000000;
    case '.': return 0xFFFFFFFF;
    case 'y': return 0xFFF0C840;
    default: return 0;
    }
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Draws `art` at each offset (later ones in front) into a transparent 24x24 cursor.
template <std::size_t N>
SDL_Cursor* DrawnCursor(const std::array<std::string_view, N>& art, std::initializer_list<SDL_Point> offsets) {
    constexpr int kSize = 24;
    std::unique_ptr<SDL_Surface, FreeSurface> s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    // Zero alpha everywhere makes the pixels no art covers transparent.
    SDL_FillRect(s.get(), nullptr, 0);
    for (const SDL_Point at : offsets) {
        for (std::size_t row = 0; row < art.size(); ++row) {
            for (std::size_t col = 0; col < art[row].size(); ++col) {
                const int x = at.x + static_cast<int>(col);
                const int y = at.y + static_cast<int>(row);
                // Skipping blanks lets a sheet behind show around the one in front. Only the right
                // and bottom edges are checked, so offsets must not be negative.
                if (art[row][col] == ' ' || x >= kSize || y >= kSize) continue;
                // The pitch counts bytes and may exceed the row's width, so the row is found in
                // bytes before the cast to pixels.
                auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                line[x] = ColourOf(art[row][col]);
            }
        }
    }
    // The hot spot is the top left pixel. SDL keeps no reference to the surface, so it can be
    // freed on return.
    return SDL_CreateColorCursor(s.get(), 0, 0);
}

std::optional<SDL_SystemCursor> SystemCursorOf(LONG id) {
    switch (id) {
    case SPTR_TEXT: return SDL_SYSTEM_CURSOR_IBEAM;
    case SPTR_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case SPTR_SIZE:
    case SPTR_MOVE: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SPTR_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SPTR_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case SPTR_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case SPTR_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case SPTR_ILLEGAL: return SDL_SYSTEM_CURSOR_NO;
    case SPTR_FILE:
    case SPTR_FOLDER:
    case SPTR_MULTFILE: return std::nullopt;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

SDL_Cursor* MakeCursor(LONG id) {
    switch (id) {
    case SPTR_FILE: return DrawnCursor(kPage, {{0, 0}});
    // The rearmost sheet comes first. Its 14x18 art at (6, 5) ends at column 19 and row 22, inside
    // the 24x24 cursor.
    case SPTR_MULTFILE: return DrawnCursor(kPage, {{6, 5}, {3, 2}, {0, 0}});
    case SPTR_FOLDER: return DrawnCursor(kFolder, {{0, 0}});
    // The dereference relies on the cases above catching every id for which SystemCursorOf returns
    // nothing.
    default: return SDL_CreateSystemCursor(*SystemCursorOf(id));
    }
}

}  // namespace

SDL_Cursor* PointerShapes::For(LONG sysPointerId) {
    // Unknown ids share the arrow's slot instead of each adding a cursor. The drawn ids compare
    // unequal, as an empty optional never equals a value.
    const LONG id = SystemCursorOf(sysPointerId) == SDL_SYSTEM_CURSOR_ARROW ? SPTR_ARROW : sysPointerId;
    auto& slot = cursors_[id];
    // A failed attempt leaves the slot empty, so the next request tries again. The map keeps
    // ownership; callers must not free the result.
    if (!slot) slot.reset(MakeCursor(id));
    return slot.get();
}

}  // namespace pm::backend::sdl
