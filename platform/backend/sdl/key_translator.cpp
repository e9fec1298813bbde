/*
 * Merges SDL's separate press and text events into single key changes handed to emit_. Feed routes
 * each event: KeyDown either sends a press at once or parks it in pending_, and Text gives the
 * parked press its character. Flush sends a parked press without one and clears dropText_; KeyDown
 * and KeyUp call it first, so changes leave in the order the keys were used. The caller must also
 * flush after the last event of a batch, or a press without text would stay parked.
 */
#include "backend/sdl/key_translator.h"

#include "pm/win.h"

namespace pm::backend::sdl {
namespace {

KeyChange ChangeOf(const SDL_KeyboardEvent& key) {
    KeyChange change;
    change.down = key.type == SDL_KEYDOWN;
    change.repeat = key.repeat != 0;
    const auto scancode = static_cast<int>(key.keysym.scancode);
    // The field is one byte, so larger scan codes are reported as 0 rather than cut to a wrong
    // key's code.
    change.scancode = scancode < 256 ? static_cast<BYTE>(scancode) : 0;
    change.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    change.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    change.alt = (key.keysym.mod & KMOD_ALT) != 0;
    change.vkey = VirtualKeyOf(key.keysym.sym, key.keysym.mod);
    return change;
}

// Decodes one UTF-8 sequence at *p and advances past it; malformed bytes count as Latin-1.
std::uint32_t NextCodePoint(const unsigned char*& p) {
    const unsigned lead = *p++;
    int more = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead < 0x80 || more == 0) return lead;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3 A9
    // gives 3, then 3 * 64 + 0x29 = 0xE9.
    std::uint32_t cp = lead & (0x3Fu >> more);
    // p moves on only after the whole sequence has proved valid; otherwise the following bytes are
    // decoded on their own. The closing NUL fails the test below, so reading never runs past the
    // end.
    const unsigned char* q = p;
    for (int i = 0; i < more; ++i, ++q) {
        if ((*q & 0xC0) != 0x80) return lead;
        cp = (cp << 6) | (*q & 0x3F);
    }
    p = q;
    return cp;
}

}  // namespace

// The 0 for other keys is what makes KeyDown treat them as character keys.
USHORT VirtualKeyOf(SDL_Keycode sym, Uint16 mod) {
    // The function keys' codes are their scan codes with a flag, so each run is contiguous.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<USHORT>(VK_F1 + (sym - SDLK_F1));
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return static_cast<USHORT>(VK_F1 + 12 + (sym - SDLK_F13));
    switch (sym) {
    case SDLK_BACKSPACE: return VK_BACKSPACE;
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? VK_BACKTAB : VK_TAB;
    case SDLK_RETURN: return VK_NEWLINE;
    case SDLK_KP_ENTER: return VK_ENTER;
    case SDLK_ESCAPE: return VK_ESC;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PAGEUP;
    case SDLK_PAGEDOWN: return VK_PAGEDOWN;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return VK_PRINTSCRN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_SCROLLLOCK: return VK_SCRLLOCK;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_CAPSLOCK: return VK_CAPSLOCK;
    case SDLK_PAUSE: return (mod & KMOD_CTRL) ? VK_BREAK : VK_PAUSE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_ALT;
    case SDLK_APPLICATION:
    case SDLK_MENU: return VK_MENU;
    default: return 0;
    }
}

std::uint32_t CharOfVirtualKey(USHORT vkey) {
    switch (vkey) {
    case VK_BACKSPACE: return 8;
    case VK_TAB:
    case VK_BACKTAB: return 9;
    case VK_NEWLINE:
    case VK_ENTER: return 13;
    case VK_ESC: return 27;
    case VK_SPACE: return ' ';
    default: return 0;
    }
}

void KeyTranslator::Feed(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN: KeyDown(event.key); break;
    case SDL_KEYUP: KeyUp(event.key); break;
    case SDL_TEXTINPUT: Text(event.text.text); break;
    default: Flush(); break;
    }
}

void KeyTranslator::Flush() {
    dropText_ = false;
    if (!pending_) return;
    // pending_ is emptied before the call, so a Flush made from inside emit_ cannot send the same
    // press twice.
    const KeyChange press = *pending_;
    pending_.reset();
    emit_(press);
}

void KeyTranslator::KeyDown(const SDL_KeyboardEvent& key) {
    Flush();
    KeyChange change = ChangeOf(key);
    if (change.vkey != 0) {
        change.chr = CharOfVirtualKey(change.vkey);
        // Of the characters CharOfVirtualKey returns only the space reaches 32, and SDL also sends
        // text for it, which would otherwise type a second space.
        dropText_ = change.chr >= ' ';
        emit_(change);
        return;
    }
    const SDL_Keycode sym = key.keysym.sym;
    if ((change.ctrl || change.alt) && sym > ' ' && sym < 0x7F) {
        // SDL types no text for Ctrl combinations; the key code is the unshifted character.
        const bool letter = sym >= 'a' && sym <= 'z';
        // Ctrl+Shift+A arrives as 'a', and 97 - 97 + 65 gives 'A'. Other keys keep their unshifted
        // character even with Shift.
        change.chr = static_cast<std::uint32_t>(letter && change.shift ? sym - 'a' + 'A' : sym);
        dropText_ = true;
        emit_(change);
        return;
    }
    pending_ = change;
}

void KeyTranslator::KeyUp(const SDL_KeyboardEvent& key) {
    Flush();
    emit_(ChangeOf(key));
}

void KeyTranslator::Text(const char* utf8) {
    if (dropText_) {
        dropText_ = false;
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        const std::uint32_t cp = NextCodePoint(p);
        // Only the first character takes over the parked press. If "ab" follows one press, 'a'
        // goes out with the key and 'b' with a blank KeyChange.
        KeyChange change = pending_.value_or(KeyChange{});
        pending_.reset();
        change.chr = cp;
        emit_(change);
    }
}

}  // namespace pm::backend::sdl
