/*
 * Turns the items of a drop into full file names, reading their strings through handles while the
 * drag information is accessed.
 */
#include "playlist/dropped_files.h"

#include <string>
#include <vector>

namespace {

constexpr ULONG kMechanismBufferSize = 256;

std::string StringOf(HSTR handle, ULONG bufferSize) {
    // The size includes the closing zero, so 256 bytes hold 255 characters; it must be at least 1.
    std::vector<char> buffer(bufferSize, '\0');
    DrgQueryStrName(handle, bufferSize, buffer.data());
    return buffer.data();
}

}  // namespace

FileList DroppedFiles(PDRAGINFO info, ULONG nameBufferSize) {
    FileList files;
    if (!DrgAccessDraginfo(info)) return files;
    const ULONG count = DrgQueryDragitemCount(info);
    for (ULONG i = 0; i < count; ++i) {
        const DRAGITEM* item = DrgQueryDragitemPtr(info, i);
        if (!item) continue;
        const std::string mechanism = StringOf(item->hstrRMF, kMechanismBufferSize);
        if (TextFind("DRM_OS2FILE", mechanism, 1, false, false) == 0) continue;
        // Nothing is put between the two parts: the container name has to bring its own closing
        // separator.
        files.push_back(HeapText::Copy(StringOf(item->hstrContainerName, nameBufferSize) +
                                       StringOf(item->hstrSourceName, nameBufferSize)));
    }
    DrgFreeDraginfo(info);
    return files;
}
