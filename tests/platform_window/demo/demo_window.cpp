/*
 * Registers a window class whose client repaints a fixed scene of lines, boxes, two lines of text
 * and a bitmap read from an image folder. WriteDemoBitmap has to put the image there before the
 * client paints, and RegisterDemo has to run before CreateDemoFrame, which names the class. From
 * then on WM_PAINT leads to Paint, while other messages get default processing.
 */
#include "demo_window.h"

#include <cstring>

#include "gpi/png.h"
#include "pm/gpi.h"
#include "pm/resources.h"

namespace pm::demo {
namespace {

constexpr PCSZ kClass = "LayerDemo";

void DrawVioText(HPS hps) {
    FATTRS attrs;
    std::strcpy(attrs.szFacename, "System VIO");
    attrs.usCodePage = 850;
    attrs.lMaxBaselineExt = 16;
    attrs.lAveCharWidth = 8;
    attrs.fsFontUse = FATTR_FONTUSE_NOMIX;
    if (GpiCreateLogFont(hps, nullptr, 1, &attrs) == GPI_ERROR) return;
    GpiSetCharSet(hps, 1);
    GpiSetColor(hps, 0xF00000);
    const char text[] = "System VIO 8x16";
    GpiCharStringAt(hps, &kVioTextAt, sizeof text - 1, text);
    // Back to the default set first, since GPI refuses to delete a set that is still selected.
    GpiSetCharSet(hps, LCID_DEFAULT);
    GpiDeleteSetId(hps, 1);
}

void Paint(HWND hwnd) {
    RECTL update;
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    if (!hps) return;
    // Switches from colour indices to RGB values; the 0xRRGGBB numbers below depend on it.
    GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, 0xFFFFFF);

    GpiSetColor(hps, 0xFF0000);
    POINTL from{10, kRedLineY}, to{300, kRedLineY};
    GpiMove(hps, &from);
    GpiLine(hps, &to);
    GpiSetColor(hps, 0x000080);
    POINTL diagonal[3] = {{10, 20}, {60, 50}, {110, 20}};
    GpiMove(hps, &diagonal[0]);
    // Drawing starts at the current position, so GpiMove supplies the first point and two are left
    // to count.
    GpiPolyLine(hps, 2, &diagonal[1]);

    GpiSetColor(hps, 0x0000FF);
    POINTL corner{kFilledBox.xLeft, kFilledBox.yBottom};
    // A RECTL excludes its right and top edges but GpiBox includes its corner: 60 - 1 = 59 and 140
    // - 1 = 139 give 50 x 40 pels.
    POINTL opposite{kFilledBox.xRight - 1, kFilledBox.yTop - 1};
    GpiMove(hps, &corner);
    GpiBox(hps, DRO_FILL, &opposite, 0, 0);
    GpiSetColor(hps, 0x00A000);
    corner = {kOutlineBox.xLeft, kOutlineBox.yBottom};
    opposite = {kOutlineBox.xRight - 1, kOutlineBox.yTop - 1};
    GpiMove(hps, &corner);
    GpiBox(hps, DRO_OUTLINE, &opposite, 0, 0);

    RECTL line = kHelvText;
    WinDrawText(hps, -1, "Zephtun: 8.Helv text", &line, 0x000000, 0xFFFFFF, DT_LEFT | DT_VCENTER);
    DrawVioText(hps);

    if (const HBITMAP bitmap = GpiLoadBitmap(hps, NULLHANDLE, kBitmapId, 64, 64)) {
        WinDrawBitmap(hps, bitmap, nullptr, &kBitmapAt, 0, 0, DBM_NORMAL);
        GpiDeleteBitmap(bitmap);
    }
    WinEndPaint(hps);
}

MRESULT DemoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return nullptr;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

bool WriteDemoBitmap(const std::string& folder) {
    gpi::Surface image(4, 4);
    for (int y = 0; y < 4; ++y) {
        // Rows count from the bottom, so y 0 and 1 hold the red and green half.
        for (int x = 0; x < 4; ++x) image.At(x, y) = y < 2 ? (x < 2 ? 0xFF0000 : 0x00FF00) : (x < 2 ? 0x0000FF : 0xFFFF00);
    }
    return gpi::WritePng(folder + "/" + std::to_string(kBitmapId) + ".png", image);
}

BOOL RegisterDemo(HAB hab, const std::string& imageFolder) {
    if (!PmRegisterResources(NULLHANDLE, ResourceTables{}, imageFolder.c_str())) return FALSE;
    return WinRegisterClass(hab, kClass, DemoProc, CS_SIZEREDRAW, 0);
}

HWND CreateDemoFrame(LONG x, LONG y, HWND* client) {
    ULONG flags = FCF_DLGBORDER | FCF_TASKLIST;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClass, "Layer demo", 0, NULLHANDLE, 1, client);
    const char font[] = "8.Helv";
    // The frame is still hidden here, so its first paint already has this font; sizeof counts the
    // terminator too, 7 bytes.
    if (*client) WinSetPresParam(*client, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
    WinSetWindowPos(frame, HWND_TOP, x, y, kFrameCx, kFrameCy, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    return frame;
}

}  // namespace pm::demo
