// The front end's life on the thread that called its entry: start-up, the message loop and
// shutdown.
#pragma once

#include <cstdint>

// Runs the front end until the main window has closed and the settings are saved; 0.
std::uint32_t FrontEndMain(std::uint32_t reserved);
