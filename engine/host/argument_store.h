// The store that hands the command line to the front end as an ArgumentBlock. Arguments handed
// over by later starts wait in line; each reading that consumes a block moves on to the next one.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "host/argument_block.h"

namespace engine::host {

class ArgumentStore {
public:
    // arguments[0] is the program; it stays argument 0 of every later block too.
    explicit ArgumentStore(std::vector<std::string> arguments);
    ArgumentStore(const ArgumentStore&) = delete;
    ArgumentStore& operator=(const ArgumentStore&) = delete;

    // Points *block at the current block, its vector at the first argument; -1 when block is null
    // or the block is already being read.
    std::int32_t Acquire(ArgumentBlock** block);
    // Ends the reading. A reading that advanced the vector consumed the block: the next handed-over
    // block becomes current, or a block holding the program alone.
    std::int32_t Release();

    // Queues the arguments of another start (the program not included); callable from any thread.
    void HandOver(std::vector<std::string> arguments);

private:
    // Owns the texts and the pointer array; the front end may move ArgVector, never the memory.
    struct Held {
        std::vector<std::string> texts;
        std::vector<char*> pointers;
        ArgumentBlock block;
    };
    void MakeCurrent(std::vector<std::string> arguments);

    std::mutex mutex_;
    std::string program_;
    Held current_;
    bool reading_ = false;
    bool idle_ = false;  // the current block was read already and nothing new has come
    std::deque<std::vector<std::string>> waiting_;
};

}  // namespace engine::host
