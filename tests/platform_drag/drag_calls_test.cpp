// The drag calls on their own: string handles cut to the buffer, drag information blocks with
// their items, and calls on blocks and handles that are gone.
#include <gtest/gtest.h>

#include <string>

#include "pm/drag.h"

namespace pm::test {
namespace {

TEST(DrgStrings, QueryCutsToTheBufferAndAlwaysTerminates) {
    struct Case {
        std::string text;
        ULONG size;
        std::string want;
    };
    // The size includes the terminator: 4 leaves room for "abc" out of "abcdef", 1 for the
    // terminator alone, and 1024 for 1023 of the 2000 characters.
    const Case cases[] = {
        {"abc", 4, "abc"}, {"abcdef", 4, "abc"}, {"abc", 1, ""}, {"", 8, ""}, {std::string(2000, 'n'), 1024, std::string(1023, 'n')},
    };
    for (const Case& c : cases) {
        const HSTR h = DrgAddStrHandle(c.text.c_str());
        ASSERT_NE(h, NULLHANDLE);
        // Four bytes more than the call is told of, all filled with a marker, so that a write past
        // the end shows up.
        std::string buffer(c.size + 4, '\x7F');
        const ULONG length = DrgQueryStrName(h, c.size, buffer.data());
        // The result is the length actually copied, without the terminator, not the length of the
        // stored string.
        EXPECT_EQ(length, c.want.size()) << c.text.size() << " bytes into " << c.size;
        EXPECT_EQ(buffer.substr(0, length), c.want);
        EXPECT_EQ(buffer[length], '\0');
        EXPECT_EQ(buffer[c.size], '\x7F') << "nothing written past the buffer";
        EXPECT_TRUE(DrgDeleteStrHandle(h));
    }
}

TEST(DrgStrings, DeletedUnknownAndNullHandlesGiveNothing) {
    EXPECT_EQ(DrgAddStrHandle(nullptr), NULLHANDLE);
    const HSTR h = DrgAddStrHandle("gone");
    EXPECT_TRUE(DrgDeleteStrHandle(h));
    EXPECT_FALSE(DrgDeleteStrHandle(h));
    char buffer[8] = "xxxxxxx";
    // A failed query still ends the buffer at its start, so the caller reads an empty string and
    // not the old x's.
    EXPECT_EQ(DrgQueryStrName(h, sizeof buffer, buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(DrgQueryStrName(NULLHANDLE, sizeof buffer, buffer), 0u);
    const HSTR kept = DrgAddStrHandle("kept");
    // With size 0 there is no room even for the terminator, so nothing can be returned although
    // the handle is good.
    EXPECT_EQ(DrgQueryStrName(kept, 0, buffer), 0u);
    EXPECT_EQ(DrgQueryStrName(kept, sizeof buffer, nullptr), 0u);
    // If handles were reused, someone still holding the old one would reach a string that is not
    // theirs.
    EXPECT_NE(DrgAddStrHandle("new"), h) << "a deleted handle is not given out again";
}

TEST(DrgDraginfo, ItemsFollowTheRecordAndAreSetByIndex) {
    EXPECT_EQ(DrgAllocDraginfo(0), nullptr);
    // One more than a 16-bit count can hold; zero items are refused too.
    EXPECT_EQ(DrgAllocDraginfo(0x10000), nullptr);
    PDRAGINFO info = DrgAllocDraginfo(3);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(DrgQueryDragitemCount(info), 3u);
    EXPECT_EQ(info->cbDragitem, sizeof(DRAGITEM));
    // The items lie in the same block, directly behind the DRAGINFO, so info + 1 is the address of
    // item 0. Index 3 is past the last of three and gives null.
    EXPECT_EQ(DrgQueryDragitemPtr(info, 0), reinterpret_cast<PDRAGITEM>(info + 1));
    EXPECT_EQ(DrgQueryDragitemPtr(info, 2), reinterpret_cast<PDRAGITEM>(info + 1) + 2);
    EXPECT_EQ(DrgQueryDragitemPtr(info, 3), nullptr);

    DRAGITEM item;
    item.ulItemID = 7;
    item.hstrSourceName = DrgAddStrHandle("a.mp3");
    EXPECT_TRUE(DrgSetDragitem(info, &item, sizeof item, 2));
    EXPECT_EQ(DrgQueryDragitemPtr(info, 2)->ulItemID, 7u);
    EXPECT_FALSE(DrgSetDragitem(info, &item, sizeof item, 3));
    // The size must match a DRAGITEM, so even one byte less is refused.
    EXPECT_FALSE(DrgSetDragitem(info, &item, sizeof item - 1, 0));
    EXPECT_FALSE(DrgSetDragitem(info, nullptr, sizeof item, 0));
    EXPECT_TRUE(DrgAccessDraginfo(info));

    // Freeing takes the items' strings along; the block is then refused everywhere.
    EXPECT_TRUE(DrgFreeDraginfo(info));
    // The local item was copied into the block and still has the handle's value, which lets the
    // test ask about the string after the block is gone.
    EXPECT_FALSE(DrgDeleteStrHandle(item.hstrSourceName));
    EXPECT_FALSE(DrgFreeDraginfo(info));
    EXPECT_FALSE(DrgAccessDraginfo(info));
    EXPECT_FALSE(DrgSetDragitem(info, &item, sizeof item, 0));
    EXPECT_EQ(DrgQueryDragitemCount(info), 0u);
    EXPECT_EQ(DrgQueryDragitemPtr(info, 0), nullptr);
    EXPECT_FALSE(DrgFreeDraginfo(nullptr));
}

TEST(DrgDraginfo, OneStringSharedByTwoItemsIsDeletedOnce) {
    PDRAGINFO info = DrgAllocDraginfo(2);
    DRAGITEM item;
    item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    DrgSetDragitem(info, &item, sizeof item, 0);
    // Both items now name the same handle, so freeing the block meets it twice.
    DrgSetDragitem(info, &item, sizeof item, 1);
    // Made while the block still exists, to show that freeing deletes only strings its items name
    // and that the repeated handle does not cost another string its life.
    const HSTR after = DrgAddStrHandle("made after");
    EXPECT_TRUE(DrgFreeDraginfo(info));
    EXPECT_FALSE(DrgDeleteStrHandle(item.hstrRMF));
    EXPECT_TRUE(DrgDeleteStrHandle(after)) << "a string no item names stays";
}

}  // namespace
}  // namespace pm::test
