// The library's exports as the player sees them.
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>

#include "test_host.h"
#include "core/engine_link.h"
#include "playlist/add_queue.h"
#include "playlist/add_worker.h"
#include "pm/dos.h"
#include "tag_editor/tag_editor.h"

namespace {

using testhost::TempFolder;
using testhost::TestHost;

TEST(Exports, TheOrdinalTableHoldsTheFrontEndsGlobals) {
    TempFolder folder;
    TestHost host;
    ASSERT_TRUE(host.Start());

    // Ordinals below the range, above it and in its gaps (2 is one) must give null, not some
    // neighbour's address.
    for (std::int32_t ordinal : {-1, 0, 1, 2, 42, 1000}) EXPECT_EQ(host.ItemAddress(ordinal), nullptr) << ordinal;
    for (std::int32_t ordinal : {3, 4, 5, 7, 8, 9, 10, 13, 14, 16, 17, 18, 19, 21, 22, 23, 26, 28, 29, 31, 32, 33, 34, 35,
                                 37, 39, 40}) {
        EXPECT_NE(host.ItemAddress(ordinal), nullptr) << ordinal;
    }
    EXPECT_FALSE(host.Item<std::atomic<bool>>(OrdDebugLog));
    EXPECT_EQ(host.Item<ULONG>(OrdFrameFlags), FCF_DLGBORDER | FCF_TASKLIST | FCF_NOBYTEALIGN | FCF_ICON | FCF_AUTOICON);
    EXPECT_STREQ(host.Item<const char*>(OrdStripFontName), "System VIO");
    EXPECT_EQ(host.Item<HeapText>(OrdPlaylistFileName).View(), "Playlist.mpl");
    EXPECT_FALSE(host.Item<bool>(OrdPlaylistModified));
    EXPECT_NE(host.Item<HAB>(OrdAnchorBlock), NULLHANDLE);
    EXPECT_EQ(host.Item<HPOINTER>(OrdFilePointer), WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE));
    EXPECT_NE(host.Item<TID>(OrdWorkerThreadId), 0u);
    EXPECT_EQ(host.Item<std::unique_ptr<AddRequest>>(OrdAddQueue), nullptr);
    // The slot holds the owning unique_ptr itself, so the pointer inside it must equal the address
    // of the host's own object. A copy with equal values would fail here.
    EXPECT_EQ(host.Item<std::unique_ptr<PlayerState>>(OrdPlayerState).get(), &host.State());
    EXPECT_EQ(host.Item<std::unique_ptr<Settings>>(OrdSettings).get(), &host.Setting());
    EXPECT_EQ(host.Item<TagEditorState>(OrdTagEditor).EditorWindow, NULLHANDLE);  // no editor open
    // The template argument restates the array's full shape because the subscripts step through
    // memory by it: [0][2][9] is element 2 * 15 + 9 = 39 counted from the start.
    EXPECT_EQ(host.Item<const std::int16_t[3][3][15]>(OrdBitrateTable)[0][2][9], 128);
    EXPECT_EQ(host.Item<const std::int16_t[3][4]>(OrdSampleRateTable)[0][0], 44);

    // The host's functions as handed in.
    const QelMsgFunction qel = host.Item<QelMsgFunction>(OrdQelMsg);
    ASSERT_NE(qel, nullptr);
    // Drops the orders recorded during start-up, so that the single call below leaves exactly one.
    host.ClearOrders();
    std::int32_t volume = 30;
    qel(msgVolume, &volume);
    ASSERT_EQ(host.Orders().size(), 1u);
    EXPECT_EQ(host.Orders()[0].value, 30);
    EXPECT_NE(host.Item<AcquireArgumentsFunction>(OrdAcquireArguments), nullptr);
    EXPECT_NE(host.Item<ReleaseArgumentsFunction>(OrdReleaseArguments), nullptr);

    // The handshake semaphore exists under its name.
    const auto& event = host.Item<NamedEventSemaphore>(OrdAddQueueEvent);
    EXPECT_EQ(event.Name.View(), "\\SEM32\\ZEPHTUN\\EVSEM01");
    EXPECT_NE(event.Event, NULLHANDLE);
    HEV opened = NULLHANDLE;
    // Opening by name shows that the semaphore can be reached without the handle kept in the
    // table. The open is counted separately, hence the close that follows.
    ASSERT_EQ(DosOpenEventSem("\\SEM32\\ZEPHTUN\\EVSEM01", &opened), NO_ERROR);
    DosCloseEventSem(opened);

    // The player's debug-log routine by ordinal, as behind _DEBUG_WINDOW.
    using LogFromEngineFunction = void (*)(std::int32_t, const char*);
    // Logging was still off at the first check. The handed-over argument takes effect while the
    // message loop runs, so the flag and the log are read only after RunUntilIdle.
    host.HandOver({"-log"});
    ASSERT_TRUE(host.RunUntilIdle());
    EXPECT_TRUE(host.Item<std::atomic<bool>>(OrdDebugLog));
    // ItemAddress carries no type, so the cast must repeat the routine's exact signature; calling
    // through another one is undefined.
    reinterpret_cast<LogFromEngineFunction>(host.ItemAddress(OrdLogFromEngine))(3, "by ordinal");
    const std::vector<std::string> lines = testhost::ReadLines(folder.LogFile());
    ASSERT_EQ(lines.size(), 1u);
    // Only the end of the line is compared; whatever precedes the marker is left open.
    EXPECT_TRUE(lines[0].ends_with(" - Debug_Window - by ordinal")) << lines[0];
    EXPECT_EQ(host.Close(), 0u);
}

}  // namespace
