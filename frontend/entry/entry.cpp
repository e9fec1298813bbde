// The entries the player calls.
#include "core/debug_log.h"
#include "core/engine_link.h"
#include "entry/exports.h"
#include "entry/startup.h"

extern "C" {

std::uint32_t _INITQELGUI(std::uint32_t reserved, QelMsgFunction engineMessage, AcquireArgumentsFunction acquire,
                          ReleaseArgumentsFunction release) {
    // Stored before FrontEndMain runs, because ReadArguments calls through Engine to acquire and
    // release the arguments. The next call returns only after shutdown.
    Engine = {engineMessage, acquire, release};
    return FrontEndMain(reserved);
}

void _DEBUG_WINDOW(const char* text) {
    LogFromEngine(1, text);
}

}  // extern "C"
