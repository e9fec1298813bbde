// The file dialog on the chosen backend, for the end-to-end run under Xvfb: opens it on the
// folder and masks given as the argument, prints where its parts are (desktop coordinates,
// origin lower left) once it is up, and the outcome when it returns.
#include <cstdio>
#include <cstring>

#include "pm/filedlg.h"
#include "pm/gpi.h"
#include "pm/win.h"

namespace {

constexpr PCSZ kReporterClass = "FileDialogReporter";
constexpr ULONG kReportTimer = 1;

void PrintRect(const char* what, HWND hwnd) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    POINTL corner{0, 0};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &corner, 1);
    std::printf("%s %ld %ld %ld %ld\n", what, static_cast<long>(corner.x), static_cast<long>(corner.y),
                static_cast<long>(swp.cx), static_cast<long>(swp.cy));
}

// Once the dialog is up (the active window), tells where the entry field, the file list and
// the type list are, and how high the lists' rows are.
MRESULT ReporterProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TIMER) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const HWND dialog = WinQueryActiveWindow(HWND_DESKTOP);
    const HWND files = WinWindowFromID(dialog, DID_FILES_LB);
    if (!files || !WinIsWindowVisible(dialog)) return nullptr;
    WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kReportTimer);
    FONTMETRICS metrics;
    const HPS hps = WinGetPS(files);
    GpiQueryFontMetrics(hps, sizeof metrics, &metrics);
    WinReleasePS(hps);
    PrintRect("field", WinWindowFromID(dialog, DID_FILENAME_ED));
    PrintRect("files", files);
    PrintRect("types", WinWindowFromID(dialog, DID_FILTER_CB));
    std::printf("row %ld\nready\n", static_cast<long>(metrics.lMaxAscender + metrics.lMaxDescender + 4));
    std::fflush(stdout);
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER/MASKS\n", argv[0]);
        return 2;
    }
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, kReporterClass, ReporterProc, 0, 0);
    const HWND reporter = WinCreateWindow(HWND_DESKTOP, kReporterClass, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_BOTTOM, 0,
                                          nullptr, nullptr);
    WinStartTimer(hab, reporter, kReportTimer, 100);
    FILEDLG fd;
    fd.fl = FDS_OPEN_DIALOG | FDS_CENTER;
    fd.pszTitle = "Load MP3 song:";
    std::strncpy(fd.szFullFile, argv[1], sizeof fd.szFullFile - 1);
    const HWND ran = WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd);
    if (ran != TRUE) {
        std::printf("failed\n");
    } else if (fd.lReturn == DID_OK) {
        std::printf("chosen %s\n", fd.szFullFile);
    } else {
        std::printf("cancelled\n");
    }
    std::fflush(stdout);
    WinDestroyWindow(reporter);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return ran == TRUE ? 0 : 1;
}
