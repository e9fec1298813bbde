// PNG files in and out of surfaces (resource bitmaps, desktop captures).
#pragma once

#include <string>

#include "gpi/surface.h"

namespace pm::gpi {

// Decodes any PNG (palette, grey, alpha: alpha is composed over black). False on any error.
bool ReadPng(const std::string& path, Surface& out);
bool WritePng(const std::string& path, const Surface& image);

}  // namespace pm::gpi
