// The settings notebook through its real controls: opening, turning, the rules of each page,
// and what reaches the settings and the player when it closes.
#include <array>
#include <cstring>

#include "host/dialog_ids.h"
#include "host/orders.h"
#include "host/reports.h"
#include "host/resource_ids.h"
#include "pm/dialog.h"
#include "pm/listbox.h"
#include "pm/slider.h"
#include "window_fixture.h"

namespace settings_window_test {
namespace {

using SettingsNotebook = SettingsWindowTest;

// Where the settings file, written with empty song and playlist folders, holds the notebook's
// values.
constexpr std::size_t kPriorityOffset = 64;
constexpr std::size_t kBuffersOffset = 68;
constexpr std::size_t kAutoplayOffset = 79;
constexpr std::size_t kMonoOffset = 80;
constexpr std::size_t kScrollTypeOffset = 85;

// Copies the bytes because an offset such as 85 is not aligned for a 32-bit read. The caller
// checks the file's size first; nothing is checked here.
std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);  // little-endian, as this machine
    return value;
}

TEST_F(SettingsNotebook, OpensOnceAtItsFirstSizeAndReopensAtTheSavedPlaceWithTheSameTabs) {
    Setting().NotebookX = 150;
    Setting().NotebookY = 120;
    OpenNotebook();
    const HWND frame = Book()->Frame;
    // A size in dialog units, mapped to pels below, so the expected size follows the system font
    // instead of being fixed.
    POINTL firstSize{230, 95};
    ASSERT_TRUE(WinMapDlgPoints(HWND_DESKTOP, &firstSize, 1, TRUE));
    const SWP opened = Position(frame);
    EXPECT_EQ(opened.x, 150);
    EXPECT_EQ(opened.y, 120);
    EXPECT_EQ(opened.cx, firstSize.x);
    EXPECT_EQ(opened.cy, firstSize.y);
    EXPECT_TRUE(WinIsWindowVisible(frame));
    EXPECT_EQ(WindowText(frame), "Settings");
    EXPECT_EQ(WinQueryWindowUShort(frame, QWS_ID), 1001);
    EXPECT_NE(Page(kAudioPage), NULLHANDLE);
    // Pages are made when they are first shown, so only the Audio page exists after opening.
    for (const NotebookPageIndex later : {kDecoderPage, kMiscPage, kScrollPage}) EXPECT_EQ(Page(later), NULLHANDLE);
    CaptureTop(frame, "first_open");

    // A second command while the notebook is open keeps the same window instead of making another.
    OpenNotebook();
    EXPECT_EQ(Book()->Frame, frame);
    CloseNotebook();
    EXPECT_EQ(Book(), nullptr);
    // Closing stores the size, which the second opening then uses in place of the first size.
    EXPECT_EQ(Setting().NotebookCx, opened.cx);
    EXPECT_EQ(Setting().NotebookCy, opened.cy);

    OpenNotebook();
    const SWP reopened = Position(Book()->Frame);
    EXPECT_EQ(reopened.x, 150);
    EXPECT_EQ(reopened.cx, opened.cx);
    EXPECT_EQ(reopened.cy, opened.cy);
    // The same picture, tabs and all.
    CaptureTop(Book()->Frame, "reopened");
    // Compares the two captures byte for byte, so a tab drawn differently on reopening fails even
    // where position and size agree.
    EXPECT_EQ(testhost::ReadBytes(CapturePath("reopened")), testhost::ReadBytes(CapturePath("first_open")));
}

TEST_F(SettingsNotebook, OpensByItsKeyAndFromTheMenu) {
    // The screen's keys go to the active window, so the player's frame has to be active before F2
    // is pressed.
    WinSetActiveWindow(HWND_DESKTOP, Frame());
    Screen().Key(VK_F2);
    Idle();
    ASSERT_NE(Book(), nullptr);
    CloseNotebook();

    // The menu runs a loop of its own on the front end's thread: the command is posted.
    WinPostMsg(Client(), WM_COMMAND, MPFROMSHORT(CMD_MENU), nullptr);
    Idle();
    Screen().Key(0, 's');  // the menu item's mnemonic
    Idle();
    EXPECT_NE(Book(), nullptr);
}

// List positions count from 0 but stored devices from 1: the third name, at position 2, is stored
// as 3. A checked default box stores 0 whatever was there before, and an empty list without the
// default stores -1.
TEST_F(SettingsNotebook, TheAudioPageStoresTheChosenDevice) {
    enum class Action { None, UncheckDefaultAndPickThird };
    struct Case {
        const char* what;
        bool names;
        bool defaultDevice;
        std::int32_t stored;
        Action action;
        // The position selected when the page is filled. A stored device beyond the list falls
        // back to the first name: 7 with three names selects position 0, which closing then stores
        // as 1.
        SHORT selectedAtLoad;
        std::int32_t applied;
    };
    // The first case runs before the player has reported any device.
    const std::array<Case, 4> cases{{
        {"no names, default unchecked", false, false, 0, Action::None, LIT_NONE, -1},
        {"default checked", true, true, 2, Action::None, 0, 0},
        {"the third name chosen", true, true, 0, Action::UncheckDefaultAndPickThird, 0, 3},
        {"a stored device beyond the list", true, false, 7, Action::None, 0, 1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one player, so the names are posted only while it still counts no
        // devices; posting them for each case would lengthen the list. The names are literals, so
        // their pointers stay valid until the posted messages are handled.
        if (c.names && Host().Item<std::int32_t>(OrdDeviceCount) == 0) {
            Host().Post(GUIM_DEVCOUNT, MPFROMLONG(0));
            for (const char* name : {"Built-in audio", "USB headset", "HDMI output"}) Host().Post(GUIM_DEVNAME, MPFROMP(name));
            Idle();
        }
        Setting().DefaultDevice = c.defaultDevice;
        Setting().AudioDevice = c.stored;
        OpenNotebook();
        const HWND list = Control(kAudioPage, kDeviceList);
        EXPECT_EQ(WinIsWindowEnabled(list), !c.defaultDevice);
        EXPECT_EQ(Checked(kAudioPage, kDefaultDeviceBox), c.defaultDevice);
        // LIT_NONE is -1 but comes back as the unsigned 65535; the cast to SHORT makes the two
        // comparable.
        EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr))),
                  c.selectedAtLoad);
        // The default box is cleared first because the list takes no input while disabled. Two
        // presses of Down then go from position 0 to 2.
        if (c.action == Action::UncheckDefaultAndPickThird) {
            Click(kAudioPage, kDefaultDeviceBox);
            EXPECT_TRUE(WinIsWindowEnabled(list));
            KeyTo(list, VK_DOWN, 2);
        }
        CloseNotebook();
        EXPECT_EQ(Setting().AudioDevice, c.applied);
        // The default stays on only where it was on and the case did not clear it.
        EXPECT_EQ(Setting().DefaultDevice, c.action == Action::None && c.defaultDevice);
    }
}

// Four buffers are below the page's least value, 8, and the setting is raised as soon as the page
// is shown, before anything is applied. The text counts 60 kB for each buffer: 8 give 480 kB and
// 10 give 600 kB.
TEST_F(SettingsNotebook, TheDecoderPageRaisesFewBuffersShowsTheSliderValuesAndAppliesThem) {
    Setting().Buffers = 4;
    Setting().AutoBuffers = false;
    Setting().AutoPriority = false;
    OpenNotebook();
    ClickTab(kDecoderPage);
    ASSERT_NE(Page(kDecoderPage), NULLHANDLE);
    EXPECT_EQ(Setting().Buffers, 8);
    EXPECT_EQ(WindowText(Control(kDecoderPage, kBuffersText)), "8 (480 kB)");
    EXPECT_EQ(WindowText(Control(kDecoderPage, kPriorityText)), "Idle + 0");

    const HWND slider = Control(kDecoderPage, kPrioritySlider);
    // Each priority class spans 32 slider positions: 31 steps from 0 end at "Idle + 31" and the
    // next one starts "Normal + 0". The last position, 127, is 3 * 32 + 31, shown as "Time
    // critical + 31".
    KeyTo(slider, VK_RIGHT, 31);
    EXPECT_EQ(WindowText(Control(kDecoderPage, kPriorityText)), "Idle + 31");
    KeyTo(slider, VK_RIGHT);
    EXPECT_EQ(WindowText(Control(kDecoderPage, kPriorityText)), "Normal + 0");
    KeyTo(slider, VK_END);
    EXPECT_EQ(WindowText(Control(kDecoderPage, kPriorityText)), "Time critical + 31");
    KeyTo(Control(kDecoderPage, kBuffersSlider), VK_RIGHT, 2);
    EXPECT_EQ(WindowText(Control(kDecoderPage, kBuffersText)), "10 (600 kB)");

    // The automatic box takes the slider and its text out of use.
    Click(kDecoderPage, kAutoPriorityBox);
    EXPECT_FALSE(WinIsWindowEnabled(slider));
    EXPECT_FALSE(WinIsWindowEnabled(Control(kDecoderPage, kPriorityText)));
    CaptureTop(Book()->Frame, "decoder_page");

    // Drops earlier orders, so the counts below cover only what closing sends.
    Host().ClearOrders();
    CloseNotebook();
    EXPECT_TRUE(Setting().AutoPriority);
    // The slider's value is stored although the automatic box is checked; only the order to the
    // player carries the automatic value instead. Clearing the box later can therefore bring the
    // chosen priority back.
    EXPECT_EQ(Setting().Priority, 127);
    EXPECT_EQ(Setting().Buffers, 10);
    ASSERT_EQ(OrdersOf(msgPriority).size(), 1u);
    EXPECT_EQ(OrdersOf(msgPriority)[0].value, kAutomaticValue);
    ASSERT_EQ(OrdersOf(msgBuffers).size(), 1u);
    EXPECT_EQ(OrdersOf(msgBuffers)[0].value, 10);
}

// Nothing is changed by hand here: showing the page raises 4 buffers to 8, and closing must send
// that value on so that the player and the settings agree.
TEST_F(SettingsNotebook, OpeningTheDecoderPageAloneAppliesTheRaisedBuffers) {
    Setting().Buffers = 4;
    Setting().AutoBuffers = false;
    OpenNotebook();
    ClickTab(kDecoderPage);
    Host().ClearOrders();
    CloseNotebook();
    EXPECT_EQ(Setting().Buffers, 8);
    ASSERT_EQ(OrdersOf(msgBuffers).size(), 1u);
    EXPECT_EQ(OrdersOf(msgBuffers)[0].value, 8);
}

// Closing applies only pages that were shown. The 4 buffers, too few for the Decoder page, stay as
// they are because that page never gets to raise them.
TEST_F(SettingsNotebook, PagesNeverShownChangeNothing) {
    Setting().Buffers = 4;
    OpenNotebook();
    Host().ClearOrders();
    CloseNotebook();
    EXPECT_EQ(Setting().Buffers, 4);
    EXPECT_TRUE(Setting().Autoplay);
    EXPECT_EQ(Setting().DimWhenInactive, 1);
    EXPECT_TRUE(OrdersOf(msgBuffers).empty());
    EXPECT_TRUE(OrdersOf(msgPriority).empty());
    // The Audio page, shown first, applies.
    EXPECT_EQ(OrdersOf(msgMono).size(), 1u);
    EXPECT_EQ(OrdersOf(msgDownsample).size(), 1u);
}

TEST_F(SettingsNotebook, APageClosedBeforeItWasFilledAppliesNothing) {
    Setting().Mono = true;
    // The player closes right behind the opening, before the first page's PAGE_LOAD.
    WinPostMsg(Client(), WM_COMMAND, MPFROMSHORT(CMD_SETTINGS), nullptr);
    // Both messages are posted with no Idle() between them; waiting there would let the page be
    // filled and the case would be lost.
    WinPostMsg(Client(), WM_CLOSE, nullptr, nullptr);
    ASSERT_EQ(Host().WaitForExit(), 0u);
    // The setting was on before opening. Had the unfilled page been applied, its still unchecked
    // box would have stored 0.
    EXPECT_EQ(testhost::ReadBytes(folder.SettingsFile()).at(kMonoOffset), 1);
}

TEST_F(SettingsNotebook, MouseAndKeysChangeTheOptionsAndClosingThePlayerAppliesThem) {
    OpenNotebook();
    Click(kAudioPage, kMonoBox);
    EXPECT_TRUE(Checked(kAudioPage, kMonoBox));
    CaptureTop(Book()->Frame, "audio_page");

    ClickTab(kMiscPage);
    // Uses the space bar where the mono box was clicked, so both ways of changing a box are
    // covered.
    KeyTo(Control(kMiscPage, kAutoplayBox), VK_SPACE);
    EXPECT_FALSE(Checked(kMiscPage, kAutoplayBox));
    CaptureTop(Book()->Frame, "misc_page");

    ClickTab(kScrollPage);
    EXPECT_TRUE(Checked(kScrollPage, kShowBothButton));
    EXPECT_TRUE(Checked(kScrollPage, kScrollContinuousButton));
    // In a group of radio buttons an arrow key moves the check along with the focus, so one press
    // of Up checks the tag button and clears the other.
    KeyTo(Control(kScrollPage, kShowBothButton), VK_UP);
    EXPECT_TRUE(Checked(kScrollPage, kShowTagButton));
    EXPECT_FALSE(Checked(kScrollPage, kShowBothButton));
    CaptureTop(Book()->Frame, "scroll_page");

    Host().ClearOrders();
    // The notebook is still open: closing the player has to apply its pages before the settings
    // file is written.
    ASSERT_EQ(Host().Close(), 0u);
    ASSERT_EQ(OrdersOf(msgMono).size(), 1u);
    EXPECT_EQ(OrdersOf(msgMono)[0].value, 1);
    const std::string file = testhost::ReadBytes(folder.SettingsFile());
    // The offsets hold only for this length, with both folders empty, so a wrong size stops the
    // test before any byte is read.
    ASSERT_EQ(file.size(), 143u);
    EXPECT_EQ(file[kMonoOffset], 1);
    EXPECT_EQ(file[kAutoplayOffset], 0);
    EXPECT_EQ(Int32At(file, kScrollTypeOffset), 1);
    EXPECT_EQ(Int32At(file, kPriorityOffset), 0);
    EXPECT_EQ(Int32At(file, kBuffersOffset), 4);  // the Decoder page was never shown
}

}  // namespace
}  // namespace settings_window_test
