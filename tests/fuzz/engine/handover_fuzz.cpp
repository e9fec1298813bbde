// The hand-over message a running player receives from another start: any bytes must be either
// refused or decoded into arguments that encode back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "instance/handover_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto arguments = engine::instance::DecodeHandOver(bytes);
    if (arguments) {
        const auto again = engine::instance::EncodeHandOver(*arguments);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
            std::abort();
        }
    }
    return 0;
}
