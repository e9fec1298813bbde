// The application's last word when the display goes away (PmSetDisplayLostHandler).
#pragma once

namespace pm::backend {

// Runs the handler the application set, once; any thread.
void RunDisplayLostHandler();

}  // namespace pm::backend
