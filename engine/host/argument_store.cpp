/*
 * Lends out one argument block at a time, with the program in front. Acquire marks the block as
 * being read, and Release checks whether the reader moved ArgVector; if it did, the next waiting
 * list or the program alone takes its place. HandOver skips the queue when the current block is
 * spent and nobody is reading. These three share their state under one mutex.
 */
#include "host/argument_store.h"

namespace engine::host {

ArgumentStore::ArgumentStore(std::vector<std::string> arguments) {
    program_ = arguments.empty() ? std::string() : arguments.front();
    if (arguments.empty()) {
        arguments.push_back(program_);
    }
    MakeCurrent(std::move(arguments));
}

void ArgumentStore::MakeCurrent(std::vector<std::string> arguments) {
    current_.texts = std::move(arguments);
    // The old pointers lead into the replaced texts, so the array is rebuilt from nothing.
    current_.pointers.clear();
    for (std::string& text : current_.texts) {
        current_.pointers.push_back(text.data());
    }
    // A null ends the vector as in argv; ArgCount leaves it out.
    current_.pointers.push_back(nullptr);
    current_.block.ArgCount = static_cast<std::int32_t>(current_.texts.size());
    current_.block.ArgVector = current_.pointers.data();
}

std::int32_t ArgumentStore::Acquire(ArgumentBlock** block) {
    std::lock_guard lock(mutex_);
    if (block == nullptr || reading_) {
        return -1;
    }
    reading_ = true;
    // Rewound so that Release compares against a known start.
    current_.block.ArgVector = current_.pointers.data();
    *block = &current_.block;
    return 0;
}

std::int32_t ArgumentStore::Release() {
    std::lock_guard lock(mutex_);
    if (!reading_) {
        return -1;
    }
    reading_ = false;
    // Any move counts: stepping past one of three arguments gives up the whole block.
    const bool consumed = current_.block.ArgVector != current_.pointers.data();
    if (!consumed) {
        return 0;
    }
    idle_ = waiting_.empty();
    if (idle_) {
        MakeCurrent({program_});
    } else {
        std::vector<std::string> next = std::move(waiting_.front());
        waiting_.pop_front();
        next.insert(next.begin(), program_);
        MakeCurrent(std::move(next));
    }
    return 0;
}

void ArgumentStore::HandOver(std::vector<std::string> arguments) {
    std::lock_guard lock(mutex_);
    // A block being read must not be replaced, since MakeCurrent frees the texts its reader points
    // to. idle_ starts false, so a hand-over before the first reading cannot displace the original
    // command line.
    if (idle_ && !reading_) {
        idle_ = false;
        arguments.insert(arguments.begin(), program_);
        MakeCurrent(std::move(arguments));
    } else {
        waiting_.push_back(std::move(arguments));
    }
}

}  // namespace engine::host
