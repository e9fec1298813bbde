// The tag editor on the chosen backend, for the end-to-end run under Xvfb: a stand-in list of
// the songs given, the editor opened on the first one; when the editor closes, every row's tag
// texts are printed ("row TITLE|ARTIST|ALBUM|YEAR|COMMENT|GENRE") and the program ends.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/resource_ids.h"
#include "playlist/playlist_window_state.h"
#include "settings/settings.h"
#include "stand_in_list.h"
#include "tags/genres.h"

// The player's resource script and bitmaps, compiled into this program.
BOOL RegisterPlayerResources();

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SONG...\n", argv[0]);
        return 2;
    }
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!RegisterPlayerResources() || !StandInList::Register(hab)) return 1;
    std::ifstream genres(std::string(ZEPHTUN_SOURCE_DIR) + "/frontend/tags/Genres.txt", std::ios::binary);
    ReadGenreLines(std::string(std::istreambuf_iterator<char>(genres), {}), GenreTable);
    DefaultSettings();
    {
        const StandInList list(std::vector<std::string>(argv + 1, argv + argc));
        ThePlaylistWindow.ContextRow = list.Row(0);
        WinPostMsg(list.Window(), WM_COMMAND, MPFROMSHORT(CMD_LIST_TAG_EDITOR), nullptr);
        // The command runs the editor until it closes.
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hab, &qmsg);
            if (qmsg.hwnd == list.Window() && qmsg.msg == WM_COMMAND) break;
        }
        for (int i = 0; i < argc - 1; ++i) {
            const PlaylistRow& row = *list.Row(static_cast<std::size_t>(i));
            std::printf("row %s|%s|%s|%s|%s|%s\n", row.Title.CStr(), row.Artist.CStr(), row.Album.CStr(),
                        row.Year.CStr(), row.Comment.CStr(), row.GenreText.CStr());
        }
    }
    FreeGenres();
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
