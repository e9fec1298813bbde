/*
 * Builds text columns for a details view and adds them to a container in one go. The container
 * allocates a linked chain of FIELDINFO structures, each wanted column fills the next link, and
 * the whole chain is inserted in a single message; the returned pointers keep the order of the
 * request.
 */
#include "string_columns.h"

namespace cnr_demo {

std::vector<PFIELDINFO> AddStringColumns(HWND cnr, std::span<const StringColumn> wanted) {
    const auto count = static_cast<LONG>(wanted.size());
    auto first = static_cast<PFIELDINFO>(PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(count), nullptr)));
    std::vector<PFIELDINFO> made;
    PFIELDINFO f = first;
    for (const StringColumn& column : wanted) {
        f->flData = column.flags | CFA_STRING;
        f->flTitle = CFA_CENTER | CFA_FITITLEREADONLY;
        f->pTitleData = const_cast<char*>(column.title);
        f->offStruct = column.offset;
        made.push_back(f);
        f = f->pNextFieldInfo;
    }
    FIELDINFOINSERT insert;
    insert.pFieldInfoOrder = reinterpret_cast<PFIELDINFO>(CMA_END);
    insert.fInvalidateFieldInfo = TRUE;
    insert.cFieldInfoInsert = static_cast<ULONG>(count);
    WinSendMsg(cnr, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&insert));
    return made;
}

}  // namespace cnr_demo
