// The sdl backend on a real X server (run under tests/fixtures/xvfb/run-with-xvfb): windows
// appear where the layer puts them with the framebuffer's pixels, X input arrives as the layer's
// input at desktop coordinates, and the loop waits and wakes.
#include "backend/sdl/sdl_backend.h"

#include "backend/sdl/desktop_bell.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "pm/win.h"

// After gtest: Xlib's macros (None, Bool...) would clash with its names.
#include <SDL_syswm.h>

#include "backend/sdl/xdnd_link.h"

namespace pm::backend::sdl {
namespace {

using namespace std::chrono_literals;
using Kind = InputEvent::Kind;

constexpr std::int64_t kGuardMs = 5000;   // no test waits longer for what it expects

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The colour of a screen pixel (X coordinates: origin top left) as 0xRRGGBB.
std::uint32_t ScreenPixel(int x, int y) {
    // Named per process: CTest runs the two Xvfb runs of this program side by side.
    const std::string file = ::testing::TempDir() + "sdl_backend_screen-" + std::to_string(::getpid()) + ".png";
    Shell("import -window root " + file);
    const std::string hex =
        Shell("convert " + file + " -format '%[hex:p{" + std::to_string(x) + "," + std::to_string(y) + "}]' info:");
    std::filesystem::remove(file);
    return hex.size() >= 6 ? static_cast<std::uint32_t>(std::stoul(hex.substr(0, 6), nullptr, 16)) : 0xDEADBEEF;
}

void Xdotool(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override { Start(SdlBackend::Presentation::Best); }

    void Start(SdlBackend::Presentation presentation) {
        backend_ = SdlBackend::Create([this](const InputEvent& e) { events_.push_back(e); }, presentation);
        ASSERT_NE(backend_, nullptr) << "needs an X display: run under run-with-xvfb";
        screenHeight_ = backend_->ScreenSize().cy;
    }

    // A shown window filled with `colour`, presented whole, mapped and exposed.
    void ShowFilled(HWND hwnd, const RECTL& rect, std::uint32_t colour, WindowKind kind = WindowKind::Normal) {
        backend_->CreateWindow(hwnd, rect, kind);
        gpi::Surface fb(rect.xRight - rect.xLeft, rect.yTop - rect.yBottom, colour);
        backend_->Present(hwnd, fb, {{0, 0, fb.width, fb.height}});
        backend_->ShowWindow(hwnd, true);
        Settle();
    }

    // Runs the loop until nothing more comes for a moment: lets X map, expose and deliver.
    void Settle() {
        Shell("xdotool sleep 0");   // a round trip through the server for what was sent before
        for (int i = 0; i < 20; ++i) backend_->Wait(backend_->NowMs() + 20);
    }

    // Runs the loop until `done` holds or the guard time has passed.
    template <typename Pred>
    bool LoopUntil(Pred done) {
        const std::int64_t guard = backend_->NowMs() + kGuardMs;
        while (!done()) {
            if (backend_->NowMs() >= guard) return false;
            backend_->Wait(backend_->NowMs() + 50);
        }
        return true;
    }

    const InputEvent* Find(Kind kind, std::size_t from = 0) const {
        for (std::size_t i = from; i < events_.size(); ++i) {
            if (events_[i].kind == kind) return &events_[i];
        }
        return nullptr;
    }

    // Screen (X) coordinates of a desktop point.
    int ScreenY(LONG desktopY) const { return screenHeight_ - 1 - desktopY; }

    unsigned long X11WindowOf(HWND hwnd) const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(backend_->SdlWindowOf(hwnd), &info) ? info.info.x11.window : 0;
    }

    std::unique_ptr<SdlBackend> backend_;
    std::vector<InputEvent> events_;
    LONG screenHeight_ = 0;
};

TEST_F(SdlBackendTest, ScreenSizeIsTheXScreen) {
    const SIZEL size = backend_->ScreenSize();
    EXPECT_EQ(Shell("xdotool getdisplaygeometry"), std::to_string(size.cx) + " " + std::to_string(size.cy) + "\n");
}

// Both ways to the screen: straight to X11, and SDL's window surface (other video drivers).
class SdlBackendPresentationTest : public SdlBackendTest,
                                   public ::testing::WithParamInterface<SdlBackend::Presentation> {
protected:
    void SetUp() override { Start(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Presentations, SdlBackendPresentationTest,
                         ::testing::Values(SdlBackend::Presentation::Best, SdlBackend::Presentation::SdlSurface));

TEST_P(SdlBackendPresentationTest, WindowShowsItsFramebufferWhereTheLayerPutIt) {
    const RECTL rect{100, 100, 300, 250};
    gpi::Surface fb(200, 150, 0x0000FF);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 200; ++x) fb.At(x, y) = 0xFF0000;   // the bottom ten rows red
    }
    backend_->CreateWindow(1, rect, WindowKind::Normal);
    // Xvfb's 24-bit screen takes our pels as they are.
    EXPECT_EQ(backend_->PresentsStraightToX11(1), GetParam() == SdlBackend::Presentation::Best);
    backend_->Present(1, fb, {{0, 0, 200, 150}});
    backend_->ShowWindow(1, true);
    Settle();

    EXPECT_EQ(ScreenPixel(100, ScreenY(249)), 0x0000FFu) << "top-left corner";
    EXPECT_EQ(ScreenPixel(299, ScreenY(100)), 0xFF0000u) << "bottom-right corner";
    EXPECT_EQ(ScreenPixel(150, ScreenY(109)), 0xFF0000u) << "tenth row from the bottom";
    EXPECT_EQ(ScreenPixel(150, ScreenY(110)), 0x0000FFu) << "eleventh row from the bottom";
    EXPECT_NE(ScreenPixel(99, ScreenY(249)), 0x0000FFu) << "left of the window";

    // Only the dirty rectangle reaches the screen, at its bottom-up place.
    fb.At(20, 5) = 0x00FF00;      // inside the dirty rectangle
    fb.At(150, 140) = 0x00FF00;   // outside it
    backend_->Present(1, fb, {{10, 0, 30, 20}});
    Settle();
    EXPECT_EQ(ScreenPixel(120, ScreenY(105)), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(250, ScreenY(240)), 0x0000FFu);

    // Moved and grown: the next present fills the new size.
    backend_->SetWindowRect(1, {50, 50, 350, 250});
    fb.Resize(300, 200, 0x808000);
    backend_->Present(1, fb, {{0, 0, 300, 200}});
    Settle();
    EXPECT_EQ(ScreenPixel(50, ScreenY(249)), 0x808000u);
    EXPECT_EQ(ScreenPixel(349, ScreenY(50)), 0x808000u);

    // Hidden, drawn while hidden, shown again: the screen has what was drawn meanwhile.
    backend_->ShowWindow(1, false);
    Settle();
    EXPECT_NE(ScreenPixel(200, ScreenY(150)), 0x808000u) << "hidden";
    fb.At(150, 100) = 0xFF00FF;
    backend_->Present(1, fb, {{150, 100, 151, 101}});
    backend_->ShowWindow(1, true);
    Settle();
    EXPECT_EQ(ScreenPixel(200, ScreenY(150)), 0xFF00FFu) << "shown again";
}

TEST_F(SdlBackendTest, RestackPutsTheFrontWindowOnTop) {
    ShowFilled(1, {100, 100, 300, 300}, 0xFF0000);
    ShowFilled(2, {200, 200, 400, 400}, 0x00FF00);
    backend_->Restack({1, 2});
    Settle();
    EXPECT_EQ(ScreenPixel(250, ScreenY(250)), 0xFF0000u);
    backend_->Restack({2, 1});
    Settle();
    EXPECT_EQ(ScreenPixel(250, ScreenY(250)), 0x00FF00u);
}

TEST_F(SdlBackendTest, ClicksKeysAndDragsArriveAtDesktopCoordinates) {
    const RECTL rect{100, 100, 300, 250};
    ShowFilled(1, rect, 0x404040);
    backend_->ActivateWindow(1);
    events_.clear();

    // A click 20 pels right of and 30 below the window's top-left corner.
    Xdotool("mousemove 120 " + std::to_string(ScreenY(249) + 30) + " click 1");
    ASSERT_TRUE(LoopUntil([&] {
        return std::count_if(events_.begin(), events_.end(), [](const InputEvent& e) { return e.kind == Kind::Button; }) >= 2;
    }));
    const InputEvent* press = Find(Kind::Button);
    EXPECT_TRUE(press->button.down);
    EXPECT_EQ(press->button.button, 1);
    EXPECT_EQ(press->button.pos.x, 120);
    EXPECT_EQ(press->button.pos.y, 249 - 30);
    EXPECT_FALSE(Find(Kind::Button, static_cast<std::size_t>(press - events_.data()) + 1)->button.down);

    // Typed keys: a character with its text, a virtual key, a Ctrl combination.
    events_.clear();
    Xdotool("key a Left ctrl+c");
    std::vector<KeyChange> downs;
    ASSERT_TRUE(LoopUntil([&] {
        downs.clear();
        for (const InputEvent& e : events_) {
            if (e.kind == Kind::Key && e.key.down && e.key.vkey != VK_CTRL) downs.push_back(e.key);
        }
        return downs.size() >= 3;
    }));
    EXPECT_EQ(downs[0].chr, U'a');
    EXPECT_EQ(downs[0].vkey, 0);
    EXPECT_EQ(downs[1].vkey, VK_LEFT);
    EXPECT_EQ(downs[2].chr, U'c');
    EXPECT_TRUE(downs[2].ctrl);

    // A drag that leaves the window keeps reporting, and its release arrives outside.
    events_.clear();
    const int startY = ScreenY(200);
    Xdotool("mousemove 150 " + std::to_string(startY) + " mousedown 1 mousemove 160 " + std::to_string(startY + 5) +
            " mousemove 400 " + std::to_string(ScreenY(40)) + " mouseup 1");
    const InputEvent* release = nullptr;
    ASSERT_TRUE(LoopUntil([&] {
        for (const InputEvent& e : events_) {
            if (e.kind == Kind::Button && !e.button.down) release = &e;
        }
        return release != nullptr;
    }));
    EXPECT_EQ(release->button.pos.x, 400);
    EXPECT_EQ(release->button.pos.y, 40);
    const bool movedOutside = std::any_of(events_.begin(), events_.end(), [](const InputEvent& e) {
        return e.kind == Kind::PointerMove && e.move.pos.x == 400 && e.move.pos.y == 40;
    });
    EXPECT_TRUE(movedOutside);
}

TEST_F(SdlBackendTest, FileDropsBecomeADropAtThePointerOfTheAbsolutePaths) {
    ShowFilled(1, {100, 100, 300, 250}, 0x404040);
    Xdotool("mousemove 150 " + std::to_string(ScreenY(200)));
    Settle();
    events_.clear();
    auto push = [](Uint32 type, const char* file) {
        SDL_Event e{};
        e.type = type;
        e.drop.file = file ? SDL_strdup(file) : nullptr;
        e.drop.windowID = 0;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    push(SDL_DROPBEGIN, nullptr);
    push(SDL_DROPFILE, "/music/one.mp3");
    push(SDL_DROPFILE, "relative/ignored.mp3");
    push(SDL_DROPFILE, "/music/two words.mp3");
    push(SDL_DROPCOMPLETE, nullptr);
    using What = OutsideDrag::What;
    auto steps = [&] {
        std::vector<OutsideDrag> out;
        for (const InputEvent& e : events_) {
            if (e.kind == Kind::OutsideDrag) out.push_back(e.outside);
        }
        return out;
    };
    ASSERT_TRUE(LoopUntil([&] { return steps().size() == 3; }));
    const std::vector<OutsideDrag> drop = steps();
    EXPECT_EQ(drop[0].what, What::Enter);
    EXPECT_EQ(drop[0].uris, (std::vector<std::string>{"file:///music/one.mp3", "file:///music/two%20words.mp3"}));
    EXPECT_EQ(drop[1].what, What::Over);
    EXPECT_EQ(drop[2].what, What::Drop);
    EXPECT_EQ(drop[2].pos.x, 150);
    EXPECT_EQ(drop[2].pos.y, 200);
}

// Another program's drop target over one of our windows (its XdndProxy pointed at it) that
// reads the dragged list before it decides, as a file manager does: until it has the list it
// says no to each position, twice; afterwards it answers yes or no as set. A drop takes the
// list it read.
class ListReadingTarget {
public:
    ListReadingTarget(unsigned long window, bool takes)
        : link_(XdndLink::Open(*X11Library::Get(), std::getenv("DISPLAY"))), takes_(takes) {
        link_->TakeDropsFor(window);
    }

    void Pump() {
        while (link_->HasEvents()) {
            XEvent event;
            link_->x.NextEvent(link_->display, &event);
            Handle(event);
        }
        link_->Flush();
    }

    bool fetched = false;
    bool left = false;
    std::optional<std::string> dropped;

private:
    void Handle(const XEvent& event) {
        const XdndAtoms& a = link_->atoms;
        if (event.type == SelectionNotify) {
            list_ = link_->BytesProperty(link_->window, event.xselection.property).value_or("");
            fetched = true;
            return;
        }
        if (event.type != ClientMessage) return;
        const XClientMessageEvent& m = event.xclient;
        const auto source = static_cast<Window>(m.data.l[0]);
        if (m.message_type == a.position) {
            if (!list_ && !asked_) {
                asked_ = true;
                link_->x.ConvertSelection(link_->display, a.selection, a.uriList, a.transfer, link_->window,
                                          static_cast<Time>(m.data.l[3]));
            }
            const bool yes = list_ && takes_;
            for (int answers = list_ ? 1 : 2; answers > 0; --answers) {
                link_->Send(source, source, a.status,
                            {static_cast<long>(m.window), yes ? 1 : 0, 0, 0, static_cast<long>(yes ? a.actionCopy : None)});
            }
        } else if (m.message_type == a.drop) {
            dropped = list_;
            link_->Send(source, source, a.finished, {static_cast<long>(m.window), 1, static_cast<long>(a.actionCopy), 0, 0});
        } else if (m.message_type == a.leave) {
            left = true;
        }
    }

    std::unique_ptr<XdndLink> link_;
    bool takes_;
    bool asked_ = false;
    std::optional<std::string> list_;
};

// One position only (the pointer came in and stopped, or was let go at once): the target's
// first no came before it had the list and is not the last word.
TEST_F(SdlBackendTest, ADragOutsideWaitsForATargetThatReadsTheListFirst) {
    struct Case {
        const char* what;
        bool takes;
        bool letGoAtOnce;
    };
    for (const Case c : {Case{"held until it says yes, then let go", true, false},
                         Case{"let go before it answered", true, true},
                         Case{"let go where it says no", false, true}}) {
        SCOPED_TRACE(c.what);
        ShowFilled(1, {100, 100, 300, 250}, 0x404040);
        ListReadingTarget target(X11WindowOf(1), c.takes);
        const std::vector<std::string> uris{"file:///music/one.mp3", "file:///music/two%20words.mp3"};
        ASSERT_TRUE(backend_->OfferDragOutside({200, 175}, uris));
        if (!c.letGoAtOnce) {
            ASSERT_TRUE(LoopUntil([&] {
                target.Pump();
                return backend_->OfferAccepted();
            })) << "asked again once it had the list";
        }
        backend_->EndOffer(true);
        ASSERT_TRUE(LoopUntil([&] {
            target.Pump();
            return target.dropped || target.left;
        }));
        EXPECT_TRUE(target.fetched);
        const std::optional<std::string> list{"file:///music/one.mp3\r\nfile:///music/two%20words.mp3\r\n"};
        EXPECT_EQ(target.dropped, c.takes ? list : std::nullopt);
        EXPECT_EQ(target.left, !c.takes);
        EXPECT_FALSE(backend_->OfferAccepted());
        backend_->DestroyWindow(1);
    }
}

TEST_F(SdlBackendTest, WindowChangesFromOutsideAreReportedOnce) {
    ShowFilled(1, {100, 100, 300, 250}, 0x404040);
    const Uint32 id = SDL_GetWindowID(backend_->SdlWindowOf(1));
    auto push = [id](SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    auto changes = [&] {
        std::vector<WindowChange::What> seen;
        for (const InputEvent& e : events_) {
            if (e.kind == Kind::Window && e.window.hwnd == 1) seen.push_back(e.window.what);
        }
        return seen;
    };
    using W = WindowChange::What;

    events_.clear();
    push(SDL_WINDOWEVENT_MINIMIZED);   // the desktop minimized it
    push(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT_RESTORED);    // and the user restored it
    push(SDL_WINDOWEVENT_CLOSE);       // then closed it from the taskbar
    Settle();
    EXPECT_EQ(changes(), (std::vector<W>{W::Minimized, W::Restored, W::CloseRequested}));

    // The layer's own minimize is not reported back when SDL confirms it.
    events_.clear();
    backend_->MinimizeWindow(1, true);
    push(SDL_WINDOWEVENT_MINIMIZED);
    Settle();
    backend_->MinimizeWindow(1, false);
    push(SDL_WINDOWEVENT_RESTORED);
    Settle();
    EXPECT_EQ(changes(), std::vector<W>{});
}

TEST_F(SdlBackendTest, MovesByTheDesktopAreReportedAndTheLayersOwnAreNot) {
    ShowFilled(1, {100, 100, 300, 250}, 0x3060C0);
    auto moves = [&] {
        std::vector<RECTL> seen;
        for (const InputEvent& e : events_) {
            if (e.kind == Kind::Window && e.window.hwnd == 1 && e.window.what == WindowChange::What::Moved) {
                seen.push_back(e.window.rect);
            }
        }
        return seen;
    };
    auto fields = [](const std::vector<RECTL>& rects) {
        std::vector<std::array<LONG, 4>> out;
        for (const RECTL& r : rects) out.push_back({r.xLeft, r.yBottom, r.xRight, r.yTop});
        return out;
    };
    using Rects = std::vector<std::array<LONG, 4>>;

    // The layer's own moves in quick succession, as a drag makes them.
    events_.clear();
    for (LONG x : {120, 140, 160}) backend_->SetWindowRect(1, {x, 100, x + 200, 250});
    Settle();
    EXPECT_EQ(fields(moves()), Rects{});

    // The desktop moves it, to a new place and then to one the layer used before: both are
    // news, with the window's top-left corner at the place and its size kept.
    const std::string xid = std::to_string(X11WindowOf(1));
    Xdotool("windowmove " + xid + " 500 300");
    ASSERT_TRUE(LoopUntil([&] { return moves().size() == 1; }));
    const RECTL movedTo{500, screenHeight_ - 300 - 150, 700, screenHeight_ - 300};
    EXPECT_EQ(fields(moves()), fields({movedTo}));

    // The layer takes the new place as its own: the window stays there and nothing comes back.
    backend_->SetWindowRect(1, movedTo);
    Settle();
    EXPECT_EQ(moves().size(), 1u);
    EXPECT_EQ(ScreenPixel(500, 300), 0x3060C0u);
    EXPECT_EQ(ScreenPixel(699, 449), 0x3060C0u);

    Xdotool("windowmove " + xid + " 120 " + std::to_string(ScreenY(249)));
    ASSERT_TRUE(LoopUntil([&] { return moves().size() == 2; }));
    EXPECT_EQ(fields({moves()[1]}), fields({{120, 100, 320, 250}}));
}

TEST_F(SdlBackendTest, WaitEndsAtTheDeadlineOrWhenWoken) {
    // The deadline: never early.
    std::int64_t start = backend_->NowMs();
    while (backend_->NowMs() < start + 100) backend_->Wait(start + 100);
    EXPECT_GE(backend_->NowMs(), start + 100);

    // A wake before the wait is kept.
    backend_->Wake();
    start = backend_->NowMs();
    backend_->Wait(start + kGuardMs);
    EXPECT_LT(backend_->NowMs(), start + kGuardMs);

    // A wake from another thread ends a wait without deadline; the guard thread ends it
    // too, late, if the first wake was lost.
    std::atomic<bool> returned{false};
    std::thread waker([&] {
        std::this_thread::sleep_for(50ms);
        backend_->Wake();
        for (int i = 0; i < kGuardMs / 10 && !returned; ++i) std::this_thread::sleep_for(10ms);
        if (!returned) backend_->Wake();
    });
    start = backend_->NowMs();
    backend_->Wait(std::nullopt);
    returned = true;
    waker.join();
    EXPECT_LT(backend_->NowMs(), start + kGuardMs);
}

TEST_F(SdlBackendTest, ClipboardPointersAndBell) {
    backend_->SetClipboardText("Gr\xC3\xBC\xC3\x9F" "e aus dem Player");
    EXPECT_EQ(backend_->ClipboardText(), "Gr\xC3\xBC\xC3\x9F" "e aus dem Player");

    backend_->SetPointerShape(SPTR_ARROW);
    SDL_Cursor* arrow = SDL_GetCursor();
    for (LONG id : {SPTR_TEXT, SPTR_WAIT, SPTR_MOVE, SPTR_SIZEWE, SPTR_ILLEGAL, SPTR_FILE, SPTR_MULTFILE, SPTR_FOLDER}) {
        backend_->SetPointerShape(id);
        EXPECT_NE(SDL_GetCursor(), arrow) << "pointer " << id;
    }
    backend_->SetPointerShape(999);   // unknown: the arrow
    EXPECT_EQ(SDL_GetCursor(), arrow);

    ShowFilled(1, {100, 100, 300, 250}, 0x404040);
    EXPECT_TRUE(RingDesktopBell(backend_->SdlWindowOf(1), 0)) << "an X display has a bell";
}

}  // namespace
}  // namespace pm::backend::sdl

namespace pm::backend::sdl {
namespace {

// These run with a desktop window manager (run-with-xvfb --wm): minimizing and switching
// programs are its work.
class SdlBackendUnderWindowManager : public SdlBackendTest {
protected:
    std::string XWindowOfThisProcess() {
        std::string id = Shell("xdotool search --onlyvisible --pid " + std::to_string(getpid()) + " | head -n1");
        while (!id.empty() && id.back() == '\n') id.pop_back();
        return id;
    }
    std::string WmState(const std::string& xid) { return Shell("xprop -id " + xid + " WM_STATE | grep 'window state'"); }
    std::vector<WindowChange::What> Changes() const {
        std::vector<WindowChange::What> seen;
        for (const InputEvent& e : events_) {
            if (e.kind == Kind::Window && e.window.hwnd == 1) seen.push_back(e.window.what);
        }
        return seen;
    }
    // The X11 window of a backend window, in decimal and as xprop writes it (hexadecimal).
    std::string XidOf(HWND hwnd) const { return std::to_string(X11WindowOf(hwnd)); }
    std::string HexXidOf(HWND hwnd) const {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", X11WindowOf(hwnd));
        return hex;
    }
    std::string FocusedXid() {
        std::string id = Shell("xdotool getwindowfocus");
        while (!id.empty() && id.back() == '\n') id.pop_back();
        return id;
    }
    bool LoopUntilChange(WindowChange::What what) {
        return LoopUntil([&] {
            const auto seen = Changes();
            return std::find(seen.begin(), seen.end(), what) != seen.end();
        });
    }
};
using W = WindowChange::What;

TEST_F(SdlBackendUnderWindowManager, MinimizeIsTheDesktopsAndTheUsersRestoreIsReported) {
    ShowFilled(1, {100, 100, 300, 250}, 0x404040);
    backend_->ActivateWindow(1);
    Settle();
    const std::string xid = XWindowOfThisProcess();
    ASSERT_FALSE(xid.empty());

    // The layer minimizes, and restores as soon as the desktop shows it minimized (SDL may not
    // have heard yet): the desktop ends with the window restored, and neither change comes
    // back as news. (The keyboard leaving and coming back with it may be reported.)
    events_.clear();
    backend_->MinimizeWindow(1, true);
    ASSERT_TRUE(LoopUntil([&] { return WmState(xid).find("Iconic") != std::string::npos; })) << WmState(xid);
    backend_->MinimizeWindow(1, false);
    ASSERT_TRUE(LoopUntil([&] { return WmState(xid).find("Normal") != std::string::npos; })) << WmState(xid);
    Settle();
    auto changes = Changes();
    std::erase_if(changes, [](W w) { return w == W::Activated || w == W::Deactivated; });
    EXPECT_EQ(changes, std::vector<W>{});

    // The user minimizes and restores it on the desktop: the layer hears of both.
    Xdotool("windowminimize " + xid);
    ASSERT_TRUE(LoopUntilChange(W::Minimized));
    Xdotool("windowactivate " + xid);
    ASSERT_TRUE(LoopUntilChange(W::Restored));
}

TEST_F(SdlBackendUnderWindowManager, SwitchingToAnotherProgramAndBackIsReported) {
    ShowFilled(1, {100, 100, 300, 250}, 0x404040);
    backend_->ActivateWindow(1);
    Settle();
    const std::string xid = XWindowOfThisProcess();
    ASSERT_FALSE(xid.empty());
    events_.clear();

    // Another program comes to the front, then the user clicks ours again.
    const std::string other = Shell("xlogo -geometry 100x100+600+100 >/dev/null 2>&1 & echo $!");
    ASSERT_TRUE(LoopUntilChange(W::Deactivated));
    Xdotool("windowactivate " + xid);
    ASSERT_TRUE(LoopUntilChange(W::Activated));
    EXPECT_EQ(Changes(), (std::vector<W>{W::Deactivated, W::Activated}));
    Shell("kill " + other);
}

TEST_F(SdlBackendUnderWindowManager, PopupsAreLeftAloneAndNeverTakeTheKeyboard) {
    ShowFilled(1, {100, 100, 500, 400}, 0x404040);
    backend_->ActivateWindow(1);
    ASSERT_TRUE(LoopUntil([&] { return FocusedXid() == XidOf(1); })) << "focused: " << FocusedXid();
    events_.clear();

    // A menu over the program's window, raised and even activated: the window manager does not
    // frame it, and the keyboard and the activation stay where they were.
    ShowFilled(2, {300, 200, 450, 350}, 0xE0E0E0, WindowKind::Popup);
    backend_->Restack({2, 1});
    backend_->ActivateWindow(2);
    Settle();
    const std::string info = Shell("xwininfo -stats -tree -id " + XidOf(2));
    EXPECT_NE(info.find("Override Redirect State: yes"), std::string::npos) << info;
    EXPECT_NE(info.find("(the root window)"), std::string::npos) << "reparented into a frame: " << info;
    EXPECT_NE(Shell("xprop -id " + XidOf(2) + " _NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_POPUP_MENU"),
              std::string::npos);
    EXPECT_EQ(FocusedXid(), XidOf(1));
    EXPECT_EQ(ScreenPixel(310, ScreenY(210)), 0xE0E0E0u) << "the popup is over the program's window";
    EXPECT_EQ(Find(Kind::Window), nullptr) << "no activation changed";

    // Typing still reaches the program.
    Xdotool("key a");
    EXPECT_TRUE(LoopUntil([&] { return Find(Kind::Key) != nullptr; }));
    backend_->ShowWindow(2, false);
    Settle();
    EXPECT_EQ(FocusedXid(), XidOf(1));
    EXPECT_EQ(Find(Kind::Window), nullptr);
}

TEST_F(SdlBackendUnderWindowManager, TitleIconAndOwnerReachTheWindowManager) {
    ShowFilled(1, {100, 100, 500, 400}, 0x404040);
    backend_->SetWindowTitle(1, "Playlist - Zephtun");
    gpi::Surface icon(16, 16, 0xFF0000);
    icon.At(0, 15) = 0x0000FF;   // the top left pel blue
    backend_->SetWindowIcon(1, icon);
    Settle();
    EXPECT_EQ(Shell("xprop -id " + XidOf(1) + " -notype _NET_WM_NAME"), "_NET_WM_NAME = \"Playlist - Zephtun\"\n");
    backend_->SetWindowTitle(1, "Song title.mp3 - Zephtun");
    Settle();
    EXPECT_EQ(Shell("xprop -id " + XidOf(1) + " -notype _NET_WM_NAME"), "_NET_WM_NAME = \"Song title.mp3 - Zephtun\"\n");
    // Width, height, then opaque ARGB pels from the top left: blue, red.
    EXPECT_EQ(Shell("xprop -id " + XidOf(1) + " -notype 32c _NET_WM_ICON | cut -d, -f1-4"),
              "_NET_WM_ICON = 16, 16, 4278190335, 4294901760\n");

    // A dialog over the window stays over it when the window comes to the front.
    ShowFilled(2, {200, 150, 400, 300}, 0x00FF00);
    backend_->SetWindowOwner(2, 1);
    Settle();
    EXPECT_NE(Shell("xprop -id " + XidOf(2) + " WM_TRANSIENT_FOR").find("window id # " + HexXidOf(1)), std::string::npos);
    Xdotool("windowactivate --sync " + XidOf(1));
    Settle();
    EXPECT_EQ(ScreenPixel(300, ScreenY(200)), 0x00FF00u) << "the owned window went behind its owner";

    // Once it belongs to nothing, it can go behind.
    backend_->SetWindowOwner(2, NULLHANDLE);
    Settle();
    EXPECT_NE(Shell("xprop -id " + XidOf(2) + " WM_TRANSIENT_FOR").find("not found"), std::string::npos);
    Xdotool("windowactivate --sync " + XidOf(2));
    Xdotool("windowactivate --sync " + XidOf(1));
    Settle();
    EXPECT_EQ(ScreenPixel(300, ScreenY(200)), 0x404040u);
}

}  // namespace
}  // namespace pm::backend::sdl
