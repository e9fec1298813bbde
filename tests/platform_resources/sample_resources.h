// Names shared by the sample resource script and the tests that read it back.
#pragma once

#include "pm/types.h"

// Control data of a made-up slider class: the record a CTLDATA expression builds.
struct SampleSliderData {
    USHORT cb;
    USHORT positions;
};

constexpr PCSZ kSampleSliderClass = "SampleSlider";
constexpr ULONG kSampleStyle = 0x0004;
