// The layer demo: one frame drawing lines, boxes, two fonts and a stretched bitmap.
//   layer_demo                 runs on the chosen backend until the window is closed
//   layer_demo --capture FILE  draws once on the headless desktop and saves it as PNG
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <string>

#include "demo_window.h"
#include "pm/testing.h"

namespace {

std::string ImageFolder() {
    const auto folder = std::filesystem::temp_directory_path() / ("layer_demo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = ImageFolder();
    if (!pm::demo::WriteDemoBitmap(folder)) return 1;
    HWND client = NULLHANDLE;
    if (argc == 3 && std::strcmp(argv[1], "--capture") == 0) {
        pm::testing::Desktop desktop({.width = 400, .height = 260});
        pm::demo::RegisterDemo(desktop.Hab(), folder);
        const HWND frame = pm::demo::CreateDemoFrame(40, 30, &client);
        desktop.RunUntilIdle();
        const bool saved = desktop.CaptureWindow(frame, argv[2]);
        std::filesystem::remove_all(folder);
        return saved ? 0 : 1;
    }
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    pm::demo::RegisterDemo(hab, folder);
    pm::demo::CreateDemoFrame(100, 100, &client);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    std::filesystem::remove_all(folder);
    return 0;
}
