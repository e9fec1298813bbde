/*
 * Builds the block in one growing byte vector, reserving the leading total first and patching it
 * once all records are in.
 */
#include "resources/presparams.h"

#include <cstring>

namespace pm::res {
namespace {

void AppendULong(std::vector<BYTE>& out, ULONG value) {
    const auto at = out.size();
    out.resize(at + sizeof value);
    std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

std::vector<BYTE> PackPresParams(std::span<const PresParamTemplate> params) {
    std::vector<BYTE> block;
    if (params.empty()) return block;
    AppendULong(block, 0);  // the total, filled in below
    for (const auto& param : params) {
        AppendULong(block, param.id);
        AppendULong(block, static_cast<ULONG>(param.value.size()));
        block.insert(block.end(), param.value.begin(), param.value.end());
    }
    // The total leaves out its own field. With a 4-byte ULONG, one 3-byte value stores 4 + 4 + 3 =
    // 11 in a 15-byte block.
    const auto records = static_cast<ULONG>(block.size() - sizeof(ULONG));
    std::memcpy(block.data(), &records, sizeof records);
    return block;
}

}  // namespace pm::res
