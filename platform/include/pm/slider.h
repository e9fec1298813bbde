// Sliders: an arm that the user moves along a horizontal shaft to one of a fixed number of
// positions.
//
// The positions are counted in increments, 0 at the left to usScale1Increments - 1 at the
// right; the arm always rests on one of them. The user drags the arm with button 1, clicks
// the shaft beside the arm to step one increment towards the pointer (held down, it keeps
// stepping until the arm reaches the pointer), or uses the keys while the slider has the
// focus: Left and Right step, Home and End go to the ends. Up and Down are left to the
// window around (a dialog moves the focus with them).
//
// The owner hears of every move the user makes through WM_CONTROL (mp1 SHORT1 the slider's
// id, SHORT2 the SLN_ code; mp2 the arm position in increments): SLN_SLIDERTRACK each time a
// dragged arm reaches another position, SLN_CHANGE once the move is complete (a step, a key,
// or the end of a drag that left the arm somewhere else). Positions set with
// SLM_SETSLIDERINFO are not notified.
#pragma once

#include "pm/win.h"

constexpr PCSZ WC_SLIDER = "#38";

// Control data of WinCreateWindow (CTLDATA of a dialog item). Without it, or with no
// increments, the slider is not created.
struct SLDCDATA {
    ULONG cbSize = sizeof(SLDCDATA);
    USHORT usScale1Increments = 0;   // the number of positions
    USHORT usScale1Spacing = 0;      // pels from one position to the next; 0: spread over the width
    USHORT usScale2Increments = 0;   // a second scale is not drawn: ignored
    USHORT usScale2Spacing = 0;
};
using PSLDCDATA = SLDCDATA*;

// The shaft runs left to right through the middle of the window (the only layout).
constexpr ULONG SLS_HORIZONTAL = 0x0000;

// Messages. mp1: MPFROM2SHORT(SMA_ attribute, SMA_ format).
// SLM_SETSLIDERINFO: mp2 the value. TRUE, FALSE for a value out of range or an unknown attribute.
// SLM_QUERYSLIDERINFO: the value; with SMA_RANGEVALUE MRFROM2SHORT(arm offset in pels from
// position 0, pels from position 0 to the last position).
constexpr ULONG SLM_SETSLIDERINFO = 0x01A0;
constexpr ULONG SLM_QUERYSLIDERINFO = 0x01A1;

constexpr USHORT SMA_SLIDERARMPOSITION = 0x0001;
constexpr USHORT SMA_RANGEVALUE = 0x0000;       // the arm position as an offset in pels
constexpr USHORT SMA_INCREMENTVALUE = 0x0001;   // the arm position in increments

// Notification codes (WM_CONTROL, SHORT2 of mp1).
constexpr USHORT SLN_CHANGE = 1;
constexpr USHORT SLN_SLIDERTRACK = 2;
