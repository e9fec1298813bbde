// One dialog with every control kind, filled in by keys and clicks as a person fills it, and
// read back through the dialog calls: the focus order across the kinds, the radio group, the
// list, the slider and its notification, the default button, Apply and Escape.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "dialog_fixture.h"
#include "dialog_ids.h"
#include "pm/button.h"
#include "pm/combobox.h"
#include "pm/entryfield.h"
#include "pm/listbox.h"
#include "pm/slider.h"

namespace pm::test {
namespace {

// What the dialog's controls held, read through the dialog calls.
struct Choices {
    std::string title, genre, song, priorityText;
    LONG genreIndex = LIT_NONE, songIndex = LIT_NONE, scroll = -1, priority = -1;
    bool mono = false, downsample = false;
    bool operator==(const Choices&) const = default;
};

void PrintTo(const Choices& c, std::ostream* os) {
    *os << "{title \"" << c.title << "\", genre \"" << c.genre << "\" (" << c.genreIndex << "), mono " << c.mono
        << ", 22 kHz " << c.downsample << ", scroll " << c.scroll << ", song \"" << c.song << "\" (" << c.songIndex
        << "), priority " << c.priority << " \"" << c.priorityText << "\"}";
}

// The priority as a settings page shows it: a class and a level within the class.
std::string PriorityText(LONG position) {
    static const char* const kClasses[] = {"Idle", "Normal", "Foreground", "Time critical"};
    return std::string(kClasses[position / 32]) + " + " + std::to_string(position % 32);
}

LONG Selection(HWND dialog, ULONG id) {
    return LONGFROMMR(WinSendDlgItemMsg(dialog, id, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr));
}

std::string ItemText(HWND dialog, ULONG id) {
    char buffer[64] = "";
    const LONG length = WinQueryDlgItemText(dialog, id, sizeof buffer, buffer);
    return {buffer, static_cast<std::size_t>(length)};
}

Choices ReadChoices(HWND dialog) {
    Choices c;
    c.title = ItemText(dialog, kEcTitleField);
    c.genre = ItemText(dialog, kEcGenreCombo);
    c.genreIndex = Selection(dialog, kEcGenreCombo);
    c.mono = SHORT1FROMMR(WinSendDlgItemMsg(dialog, kEcMonoBox, BM_QUERYCHECK, nullptr, nullptr)) != 0;
    c.downsample = SHORT1FROMMR(WinSendDlgItemMsg(dialog, kEcDownsampleBox, BM_QUERYCHECK, nullptr, nullptr)) != 0;
    c.scroll = LONGFROMMR(WinSendDlgItemMsg(dialog, kEcFileNameRadio, BM_QUERYCHECKINDEX, nullptr, nullptr));
    c.songIndex = Selection(dialog, kEcSongList);
    if (c.songIndex != LIT_NONE) {
        char buffer[64] = "";
        const LONG length = LONGFROMMR(WinSendDlgItemMsg(dialog, kEcSongList, LM_QUERYITEMTEXT,
                                                         MPFROM2SHORT(static_cast<USHORT>(c.songIndex), sizeof buffer), MPFROMP(buffer)));
        c.song.assign(buffer, static_cast<std::size_t>(length));
    }
    c.priority = LONGFROMMR(WinSendDlgItemMsg(dialog, kEcPrioritySlider, SLM_QUERYSLIDERINFO,
                                              MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), nullptr));
    c.priorityText = ItemText(dialog, kEcPriorityText);
    return c;
}

// What one run of the dialog left: the choices at each Apply and at OK, and the result.
struct Outcome {
    std::vector<Choices> applied;
    std::optional<Choices> ok;
    std::atomic<ULONG> result = 0;   // set by the UI thread when WinDlgBox returns
};
Outcome* g_outcome = nullptr;

constexpr LONG kStartPriority = 40;
constexpr LONG kLastPriority = 127;   // the slider has 128 positions
const char* const kSongs[] = {"01 Intro.mp3", "02 Morning Light.mp3", "03 Café Nocturne.mp3", "04 Long Road Home.mp3",
                              "05 Blue Moon.mp3", "06 Outro.mp3"};

MRESULT EveryControlDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        for (const char* g : {"Rock", "Jazz", "Blues", "Pop", "Ambient"}) {
            WinSendDlgItemMsg(hwnd, kEcGenreCombo, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_SORTASCENDING)), MPFROMP(g));
        }
        WinSendDlgItemMsg(hwnd, kEcGenreCombo, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("None"));
        for (const char* song : kSongs) {
            WinSendDlgItemMsg(hwnd, kEcSongList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(song));
        }
        WinSendDlgItemMsg(hwnd, kEcTitleField, EM_SETTEXTLIMIT, MPFROMSHORT(30), nullptr);
        WinSendDlgItemMsg(hwnd, kEcFileNameRadio, BM_SETCHECK, MPFROMSHORT(1), nullptr);
        WinSendDlgItemMsg(hwnd, kEcPrioritySlider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
                          MPFROMLONG(kStartPriority));
        WinSetDlgItemText(hwnd, kEcPriorityText, PriorityText(kStartPriority).c_str());
        return MRFROMLONG(FALSE);
    case WM_CONTROL:
        Events().Add(Control(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)));
        if (SHORT1FROMMP(mp1) == kEcPrioritySlider) WinSetDlgItemText(hwnd, kEcPriorityText, PriorityText(LONGFROMMP(mp2)).c_str());
        return nullptr;
    case WM_COMMAND:
        Events().Add(Command(SHORT1FROMMP(mp1)));
        if (SHORT1FROMMP(mp1) == kEcApplyButton) {
            g_outcome->applied.push_back(ReadChoices(hwnd));
            return nullptr;   // Apply keeps the dialog open
        }
        if (SHORT1FROMMP(mp1) == DID_OK) g_outcome->ok = ReadChoices(hwnd);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

class EveryControl : public DialogTest {
protected:
    void SetUp() override {
        g_outcome = &outcome;
        StartOnUi([this] {
            outcome.result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, EveryControlDlgProc, NULLHANDLE, kEveryControlDialog, nullptr);
        });
        Idle();
        dialog = WinQueryActiveWindow(HWND_DESKTOP);
        ASSERT_EQ(WinQueryWindowUShort(dialog, QWS_ID), kEveryControlDialog);
        Events().Take();
    }
    // The UI thread writes `outcome` until the dialog is gone.
    void TearDown() override { StopUi(); }

    HWND Item(ULONG id) const { return WinWindowFromID(dialog, id); }
    // The dialog item that holds the focus (a combo box for its entry field).
    ULONG FocusId() const {
        HWND focus = WinQueryFocus(HWND_DESKTOP);
        while (focus && WinQueryWindow(focus, QW_PARENT) != dialog) focus = WinQueryWindow(focus, QW_PARENT);
        return focus ? WinQueryWindowUShort(focus, QWS_ID) : 0;
    }
    void Space() {
        desktop.Key(VK_SPACE, ' ');
        Idle();
    }
    // The slider's arm at a position, in its window: the scale is centred in the window, and
    // SMA_RANGEVALUE tells its length and the arm's offset.
    POINTL ArmAt(std::optional<LONG> position = std::nullopt) const {
        const HWND slider = Item(kEcPrioritySlider);
        SWP swp;
        WinQueryWindowPos(slider, &swp);
        const MRESULT range = WinSendMsg(slider, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE), nullptr);
        const LONG length = SHORT2FROMMP(range);
        const LONG offset = position ? std::lround(static_cast<double>(*position) * length / kLastPriority) : SHORT1FROMMP(range);
        return {(swp.cx - length) / 2 + offset, swp.cy / 2};
    }

    Outcome outcome;
    HWND dialog = NULLHANDLE;
};

TEST_F(EveryControl, FilledByKeysAndClicksAndReadBackThroughTheDialog) {
    ASSERT_EQ(FocusId(), kEcTitleField);
    desktop.Type("Blue Moon");
    Idle();

    // The genre from the dropped list; Enter chooses there and does not press OK.
    Key(VK_TAB);
    ASSERT_EQ(FocusId(), kEcGenreCombo);
    Key(VK_DOWN, KC_ALT);
    for (int i = 0; i < 4; ++i) Key(VK_DOWN);   // None, Ambient, Blues, Jazz
    Key(VK_NEWLINE);
    EXPECT_FALSE(BOOLFROMMP(WinSendMsg(Item(kEcGenreCombo), CBM_ISLISTSHOWING, nullptr, nullptr)));
    EXPECT_TRUE(WinIsWindowVisible(dialog));

    // Check boxes by the space bar: one checked, one checked and unchecked again.
    Key(VK_TAB);
    ASSERT_EQ(FocusId(), kEcMonoBox);
    Events().Take();   // what the text fields told
    Space();
    Key(VK_TAB);
    ASSERT_EQ(FocusId(), kEcDownsampleBox);
    Space();
    Space();
    EXPECT_EQ(Events().Take(), (std::vector<Event>{Control(kEcMonoBox, BN_CLICKED), Control(kEcDownsampleBox, BN_CLICKED),
                                                   Control(kEcDownsampleBox, BN_CLICKED)}));

    // The radio group by the arrows, which check what they reach.
    Key(VK_TAB);
    ASSERT_EQ(FocusId(), kEcFileNameRadio);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_UP);
    EXPECT_EQ(FocusId(), kEcTagRadio);

    // A song by a click, then one up by a key.
    Key(VK_TAB);
    ASSERT_EQ(FocusId(), kEcSongList);
    const POINTL fifth = ListRowPoint(Item(kEcSongList), 4);
    desktop.Click(fifth.x, fifth.y);
    Idle();
    Key(VK_UP);

    // The slider by keys, by dragging its arm and by a click on the shaft beside it.
    Key(VK_TAB);
    ASSERT_EQ(FocusId(), kEcPrioritySlider);
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(ReadChoices(dialog).priorityText, PriorityText(2));
    Key(VK_END);
    EXPECT_EQ(ReadChoices(dialog).priorityText, PriorityText(kLastPriority));
    const HWND slider = Item(kEcPrioritySlider);
    const POINTL from = ArmAt(), to = ArmAt(70);
    desktop.Drag(OnDesktop(slider, from.x, from.y), OnDesktop(slider, to.x, to.y));
    Idle();
    EXPECT_EQ(ReadChoices(dialog).priorityText, PriorityText(70));
    ClickAt(slider, ArmAt(60).x, ArmAt().y);   // left of the arm: one step towards the pointer
    const std::vector<Event> slid = Events().TakeOf(kEcPrioritySlider);
    ASSERT_FALSE(slid.empty());
    EXPECT_EQ(slid.back(), Control(kEcPrioritySlider, SLN_CHANGE));
    EXPECT_NE(std::find(slid.begin(), slid.end(), Control(kEcPrioritySlider, SLN_SLIDERTRACK)), slid.end());

    const Choices filled{.title = "Blue Moon",
                         .genre = "Jazz",
                         .song = kSongs[3],
                         .priorityText = PriorityText(69),
                         .genreIndex = 3,
                         .songIndex = 3,
                         .scroll = 1,
                         .priority = 69,
                         .mono = true,
                         .downsample = false};
    EXPECT_EQ(ReadChoices(dialog), filled);
    ASSERT_TRUE(desktop.CaptureWindow(dialog, CapturePath("dialog_every_control")));

    // Back with Shift+Tab: into the radio group at its checked button.
    Key(VK_TAB, KC_SHIFT);
    EXPECT_EQ(FocusId(), kEcSongList);
    Key(VK_TAB, KC_SHIFT);
    EXPECT_EQ(FocusId(), kEcTagRadio);
    // On through the push buttons; Apply by the space bar keeps the dialog open.
    const ULONG onwards[] = {kEcSongList, kEcPrioritySlider, DID_OK, DID_CANCEL, kEcApplyButton};
    for (const ULONG id : onwards) {
        Key(VK_TAB);
        EXPECT_EQ(FocusId(), id);
    }
    Space();
    EXPECT_EQ(outcome.applied, std::vector<Choices>{filled});
    EXPECT_EQ(outcome.result, 0u);

    // Enter in the title field presses the default button.
    Click(Item(kEcTitleField));
    Key(VK_END);
    desktop.Type("!");
    Key(VK_NEWLINE);
    EXPECT_EQ(outcome.result, DID_OK);
    Choices done = filled;
    done.title = "Blue Moon!";
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(*outcome.ok, done);
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, dialog));
}

TEST_F(EveryControl, EscapeCancelsWithoutTheChoicesBeingRead) {
    desktop.Type("Changed");
    Key(VK_TAB);
    Key(VK_TAB);
    Space();   // Mono
    Key(VK_ESC);
    EXPECT_EQ(outcome.result, DID_CANCEL);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.applied.empty());
    EXPECT_EQ(Events().TakeOf(DID_CANCEL), std::vector<Event>{Command(DID_CANCEL)});
}

}  // namespace
}  // namespace pm::test
