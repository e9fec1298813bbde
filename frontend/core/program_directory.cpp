/*
 * Takes the program's directory from argument 0 of the engine's argument block, which is held only
 * while it is read.
 */
#include "core/program_directory.h"

#include "core/argument_block.h"
#include "core/shared_routines.h"

void FetchProgramDirectory() {
    ArgumentBlock* block = nullptr;
    if (Engine.AcquireArguments(&block) == -1) return;
    if (block != nullptr && block->ArgCount >= 1 && block->ArgVector != nullptr) {
        ProgramDirectory = DirectoryOf(block->ArgVector[0]);
    }
    Engine.ReleaseArguments();
}
