// The rows of the playlist window's container in item order, read through the container's
// messages (the tests on the test host cannot call into the front end's own code).
#pragma once

#include <vector>

#include "playlist/playlist_row.h"
#include "pm/container.h"

inline std::vector<PlaylistRow*> ContainerRows(HWND container) {
    std::vector<PlaylistRow*> rows;
    auto* record = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (record && record != CMA_ERROR_RECORD) {
        rows.push_back(reinterpret_cast<PlaylistRow*>(record));
        record = static_cast<PRECORDCORE>(
            PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return rows;
}
