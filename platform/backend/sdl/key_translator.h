// Turns SDL's keyboard events into the layer's key changes.
//
// SDL reports a printable key twice: the key press, then the text it typed. The layer wants
// one change carrying both the key and its character, so a press of a character key waits
// for its text and the two go out together. Virtual keys (arrows, Enter, F-keys...) and
// Ctrl/Alt combinations go out at the press, with the character the layer expects of them;
// text SDL still types for them is dropped. Text that comes without a press (an input method
// or a compose sequence) goes out as characters alone.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

#include "backend/backend.h"

namespace pm::backend::sdl {

class KeyTranslator {
public:
    using Emit = std::function<void(const KeyChange&)>;
    explicit KeyTranslator(Emit emit) : emit_(std::move(emit)) {}

    // SDL_KEYDOWN, SDL_KEYUP and SDL_TEXTINPUT; every other event only ends a pending press.
    void Feed(const SDL_Event& event);
    // End of a batch of events: a press whose text never came goes out as it is.
    void Flush();

private:
    void KeyDown(const SDL_KeyboardEvent& key);
    void KeyUp(const SDL_KeyboardEvent& key);
    void Text(const char* utf8);

    Emit emit_;
    std::optional<KeyChange> pending_;   // a character key's press waiting for its text
    bool dropText_ = false;              // the press just sent out also types text: drop it
};

// The VK_ code of a key, 0 for a character key. Shift+Tab is VK_BACKTAB, Ctrl+Pause VK_BREAK.
USHORT VirtualKeyOf(SDL_Keycode sym, Uint16 mod);
// The character a virtual key types (Enter 13, Tab 9, Space 32 ...), 0 for none.
std::uint32_t CharOfVirtualKey(USHORT vkey);

}  // namespace pm::backend::sdl
