/*
 * Finds the folder of the player's executable by cutting argument 0 after its last separator.
 */
#include "core/directories.h"

#include <string_view>

#include "core/engine_link.h"
#include "host/argument_block.h"

void FetchProgramDirectory() {
    ArgumentBlock* block = nullptr;
    if (Engine.AcquireArguments(&block) == -1) return;
    if (block != nullptr && block->ArgCount >= 1 && block->ArgVector != nullptr) {
        ProgramDirectory = DirectoryOf(block->ArgVector[0]);
    }
    // Releasing is due only after a successful acquire; by now DirectoryOf has made its own copy
    // of the text.
    Engine.ReleaseArguments();
}

HeapText DirectoryOf(TextRef path) {
    const std::string_view text = path.View();
    const std::size_t separator = text.find_last_of("\\/");
    if (separator == std::string_view::npos) return nullptr;
    return HeapText::Copy(text.substr(0, separator + 1));
}
