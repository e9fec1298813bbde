// The system pointers as SDL cursors: SDL's own shapes where it has one, small drawn ones for
// the drag pointers (file, several files, folder) it lacks. Made on first use, kept until the
// backend goes.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "pm/types.h"

namespace pm::backend::sdl {

class PointerShapes {
public:
    // The cursor for an SPTR_ id (the arrow for an unknown id); null when SDL cannot make one.
    SDL_Cursor* For(LONG sysPointerId);

private:
    struct FreeCursor {
        void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
    };
    std::map<LONG, std::unique_ptr<SDL_Cursor, FreeCursor>> cursors_;
};

}  // namespace pm::backend::sdl
