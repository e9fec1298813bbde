/*
 * Turns the two slider numbers into label text by plain integer arithmetic, each returned as its
 * own HeapText.
 */
#include "settings_window/decoder_texts.h"

#include <array>
#include <string>

namespace {

constexpr std::int32_t kPrioritiesPerClass = 32;
constexpr std::array<const char*, 4> kPriorityClasses{"Idle + ", "Normal + ", "Foreground + ", "Time critical + "};
constexpr std::int32_t kKilobytesPerBuffer = 60;

}  // namespace

HeapText PriorityText(std::int32_t priority) {
    // 70 gives class 2 and delta 6, "Foreground + 6"; from 128 on, at() throws.
    const auto priorityClass = static_cast<std::size_t>(priority / kPrioritiesPerClass);
    return HeapText::Copy(kPriorityClasses.at(priorityClass) + std::to_string(priority % kPrioritiesPerClass));
}

HeapText BuffersText(std::int32_t buffers) {
    return HeapText::Copy(std::to_string(buffers) + " (" + std::to_string(buffers * kKilobytesPerBuffer) + " kB)");
}
