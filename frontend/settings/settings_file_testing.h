// For tests only: the write call of ReplaceFileSafely, so a test can stop the writer in the
// middle of a file.
#pragma once

#include <unistd.h>

#include <cstddef>

using FileWriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t count);
inline FileWriteCall SettingsFileWrite = ::write;
