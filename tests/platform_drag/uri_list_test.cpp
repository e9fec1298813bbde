// File URIs and URI lists as other programs send them, well and badly formed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/outside_drag.h"

namespace pm::backend {
namespace {

// The input mixes CRLF with a bare LF, puts blanks around one URI and leaves the last line without
// an end. Escapes stay as they are: "%20" is not decoded at this stage. Joining ends every line
// with CRLF, the last one too.
TEST(UriList, LinesWithoutCommentsBlanksOrEmptyLines) {
    EXPECT_EQ(ParseUriList("file:///a.mp3\r\n# a comment\r\n\r\n  file:///b%20c.mp3  \nfile:///d.mp3"),
              (std::vector<std::string>{"file:///a.mp3", "file:///b%20c.mp3", "file:///d.mp3"}));
    EXPECT_TRUE(ParseUriList("").empty());
    EXPECT_TRUE(ParseUriList("\r\n\n\r\n").empty());
    EXPECT_EQ(JoinUriList({"file:///a", "file:///b"}), "file:///a\r\nfile:///b\r\n");
}

TEST(FileUri, PathsOfFileUris) {
    struct Case {
        const char* uri;
        std::optional<std::string> path;
    };
    // Escapes are decoded byte by byte in either case of hex digit: "%C3%A9" is the two UTF-8
    // bytes of é. An encoded NUL is refused because it would cut the path short as a C string, and
    // an encoded slash because it would add folders the URI does not show. A query, another host
    // or a path without a leading slash gives no path either.
    const Case cases[] = {
        {"file:///music/a.mp3", "/music/a.mp3"},
        {"FILE:///music/a.mp3", "/music/a.mp3"},
        {"file:/music/a.mp3", "/music/a.mp3"},
        {"file://localhost/music/a%20b.mp3", "/music/a b.mp3"},
        {"file:///m/%C3%A9t%C3%A9%2b%25.mp3", "/m/été+%.mp3"},
        {"file:///m/%e2%99%aa.mp3", "/m/♪.mp3"},
        {"file:///m/bad%zz.mp3", std::nullopt},
        {"file:///m/cut%2", std::nullopt},
        {"file:///m/cut%", std::nullopt},
        {"file:///m/nul%00.mp3", std::nullopt},
        {"file:///m/..%2Fetc%2Fpasswd", std::nullopt},
        {"file://elsewhere.example/m/a.mp3", std::nullopt},
        {"file://", std::nullopt},
        {"file:relative.mp3", std::nullopt},
        {"file:///m/a.mp3?x=1", std::nullopt},
        {"http://host/a.mp3", std::nullopt},
        {"smb://host/share/a.mp3", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PathOfFileUri(c.uri), c.path) << c.uri;
}

TEST(FileUri, EncodingRoundTrips) {
    for (const char* path : {"/music/a b.mp3", "/m/été/Café #1?.mp3", "/m/100%.mp3", "/m/a\tb\x01.mp3", "/"}) {
        const std::optional<std::string> uri = FileUriOf(path);
        ASSERT_TRUE(uri) << path;
        // Left bare, '#' and '?' would start a fragment or a query, and blanks or control
        // characters could break a URI list.
        EXPECT_EQ(uri->find_first_of(" \t#?\x01"), std::string::npos) << *uri;
        EXPECT_EQ(PathOfFileUri(*uri), std::optional<std::string>(path)) << *uri;
    }
    EXPECT_EQ(FileUriOf("/music/two words.mp3"), "file:///music/two%20words.mp3");
    // Only absolute paths have a file URI; "/" alone is enough, as the loop shows.
    EXPECT_EQ(FileUriOf("relative.mp3"), std::nullopt);
    EXPECT_EQ(FileUriOf(""), std::nullopt);
}

}  // namespace
}  // namespace pm::backend
