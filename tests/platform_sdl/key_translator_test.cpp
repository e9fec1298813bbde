// The keyboard translation: SDL's key presses and typed text in, the layer's key changes out.
#include "backend/sdl/key_translator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pm/win.h"

namespace pm::backend::sdl {
namespace {

// Builds a key event from zeroed memory, so fields not set here are 0. The modifiers are those the
// event itself carries; nothing tracks them from one event to the next, so each case must state
// them for every press and release.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    // Derived from the type, so that the pressed state can't contradict the kind of event.
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event Down(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE, bool repeat = false) {
    return Key(SDL_KEYDOWN, sym, sc, mod, repeat);
}
SDL_Event Up(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYUP, sym, sc, mod); }
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds; as the event was zeroed, the text stays
    // terminated even when it is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}
// Stands for any event that is neither a key nor text, to show what such an event does to a press
// still waiting for its text.
SDL_Event Other() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    return e;
}

// A key change as one readable line, so a mismatch shows what differs.
std::string Describe(const KeyChange& k) {
    char line[96];
    // Virtual key and character are in hex, the scancode in decimal, and the modifiers in the
    // fixed order S, C, A. A shifted "a" reads "down vk=00 chr=0041 sc=4 S"; the expected strings
    // must keep this form exactly.
    std::snprintf(line, sizeof line, "%s%s vk=%02X chr=%04X sc=%u%s%s%s", k.down ? "down" : "up", k.repeat ? "+rep" : "",
                  k.vkey, static_cast<unsigned>(k.chr), k.scancode, k.shift ? " S" : "", k.ctrl ? " C" : "", k.alt ? " A" : "");
    return line;
}

struct Case {
    const char* name;
    // Given to the translator in this order, as one batch.
    std::vector<SDL_Event> events;   // followed by the end of the batch
    std::vector<std::string> expected;
};

// Short names for the table; their values appear in the expected lines as sc=4, sc=6 and sc=8.
const SDL_Scancode A = SDL_SCANCODE_A, C = SDL_SCANCODE_C, E = SDL_SCANCODE_E;

// A character key's press waits for the text that follows it, and both become one change. A
// further press, another event or the end of the batch sends the waiting press out with chr=0000,
// and text arriving after that becomes a change of its own with sc=0. Keys that already carry
// their character, such as space or an Alt combination, drop the text right behind them. Text is
// decoded from UTF-8: C3 A9 gives 3 * 64 + 0x29 = 0xE9, and a text of two characters gives two
// changes.
const Case kCases[] = {
    {"character key: press and text become one change", {Down('a', A), Text("a"), Up('a', A)},
     {"down vk=00 chr=0061 sc=4", "up vk=00 chr=0000 sc=4"}},
    {"shifted character", {Down('a', A, KMOD_LSHIFT), Text("A")}, {"down vk=00 chr=0041 sc=4 S"}},
    {"auto-repeat", {Down('a', A, KMOD_NONE, true), Text("a")}, {"down+rep vk=00 chr=0061 sc=4"}},
    {"ctrl combination types no text but carries its character", {Down('c', C, KMOD_LCTRL)},
     {"down vk=00 chr=0063 sc=6 C"}},
    {"ctrl+shift letter is the capital", {Down('c', C, KMOD_LCTRL | KMOD_LSHIFT)}, {"down vk=00 chr=0043 sc=6 S C"}},
    {"alt combination: the text SDL still types is dropped", {Down('x', SDL_SCANCODE_X, KMOD_LALT), Text("x")},
     {"down vk=00 chr=0078 sc=27 A"}},
    {"space is a virtual key with its character, text dropped", {Down(SDLK_SPACE, SDL_SCANCODE_SPACE), Text(" ")},
     {"down vk=10 chr=0020 sc=44"}},
    {"enter keys", {Down(SDLK_RETURN, SDL_SCANCODE_RETURN), Down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)},
     {"down vk=08 chr=000D sc=40", "down vk=1E chr=000D sc=88"}},
    {"tab and shift+tab", {Down(SDLK_TAB, SDL_SCANCODE_TAB), Down(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RSHIFT)},
     {"down vk=06 chr=0009 sc=43", "down vk=07 chr=0009 sc=43 S"}},
    {"escape and backspace", {Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)},
     {"down vk=0F chr=001B sc=41", "down vk=05 chr=0008 sc=42"}},
    {"navigation keys type nothing",
     {Down(SDLK_LEFT, SDL_SCANCODE_LEFT), Down(SDLK_DELETE, SDL_SCANCODE_DELETE), Down(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN)},
     {"down vk=15 chr=0000 sc=80", "down vk=1B chr=0000 sc=76", "down vk=12 chr=0000 sc=78"}},
    {"function keys", {Down(SDLK_F1, SDL_SCANCODE_F1), Down(SDLK_F12, SDL_SCANCODE_F12), Down(SDLK_F13, SDL_SCANCODE_F13)},
     {"down vk=20 chr=0000 sc=58", "down vk=2B chr=0000 sc=69", "down vk=2C chr=0000 sc=104"}},
    {"ctrl+pause is break", {Down(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL)}, {"down vk=04 chr=0000 sc=72 C"}},
    {"shift key itself", {Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)},
     {"down vk=09 chr=0000 sc=225 S", "up vk=09 chr=0000 sc=225"}},
    {"dead key: its press goes out alone, the composed character with the next key",
     {Down(SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE), Down('e', E), Text("\xC3\xA9")},
     {"down vk=00 chr=0000 sc=52", "down vk=00 chr=00E9 sc=8"}},
    {"text without a press (input method)", {Text("\xE6\x97\xA5\xE6\x9C\xAC")},
     {"down vk=00 chr=65E5 sc=0", "down vk=00 chr=672C sc=0"}},
    {"a press whose text never comes ends with the batch", {Down('a', A)}, {"down vk=00 chr=0000 sc=4"}},
    {"another event ends a pending press", {Down('a', A), Other(), Text("a")},
     {"down vk=00 chr=0000 sc=4", "down vk=00 chr=0061 sc=0"}},
    {"a byte that is not UTF-8 reads as Latin-1", {Text("\xE9")}, {"down vk=00 chr=00E9 sc=0"}},
    {"text dropping stops at the next event", {Down(SDLK_SPACE, SDL_SCANCODE_SPACE), Other(), Text(" ")},
     {"down vk=10 chr=0020 sc=44", "down vk=00 chr=0020 sc=0"}},
};

TEST(KeyTranslator, TurnsSdlKeyboardEventsIntoKeyChanges) {
    for (const Case& c : kCases) {
        std::vector<std::string> seen;
        // A new translator for each case, so that no waiting press or text dropping carries over.
        // The callback writes to seen by reference, so seen is declared first and outlives it.
        KeyTranslator keys([&](const KeyChange& k) { seen.push_back(Describe(k)); });
        for (const SDL_Event& e : c.events) keys.Feed(e);
        // Ends the batch and must come before the comparison: a last press without text, as in the
        // case of a lone "a", is reported only here.
        keys.Flush();
        // Compares the whole list, so a missing, extra or misplaced change fails the case.
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace pm::backend::sdl
