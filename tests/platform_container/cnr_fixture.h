// A container of three string columns ("Name", "Size" read-only, "Note") in an owner that
// records every notification with the fields of its record, and answers the reallocation of
// edited texts and drags the way an application does.
#pragma once

#include <string>
#include <vector>

#include "control_fixture.h"
#include "pm/container.h"

namespace pm::test {

struct Row {
    MINIRECORDCORE core;
    PSZ name;   // also the core's pszIcon
    PSZ size;
    PSZ note;
};

// One notification as the owner saw it.
struct Note {
    USHORT code = 0;
    PRECORDCORE record = nullptr;
    ULONG mask = 0;          // CN_EMPHASIS
    ULONG key = 0;           // CN_ENTER: fKey
    PFIELDINFO column = nullptr;   // editing
    ULONG cbText = 0;
    std::string text;        // editing: the cell's text at the time
    LONG x = 0, y = 0;       // CN_INITDRAG
    PDRAGINFO drag = nullptr;
    bool operator==(const Note&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Note& note);
inline Note NoteOf(USHORT code, PRECORDCORE record) {
    Note n;
    n.code = code;
    n.record = record;
    return n;
}
inline Note EmphasisNote(PRECORDCORE record, ULONG mask) {
    Note n = NoteOf(CN_EMPHASIS, record);
    n.mask = mask;
    return n;
}

class CnrTest : public ControlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Create(ULONG style);
    // Allocates, fills and inserts rows at the end: names as given, sizes "1".."n".
    std::vector<Row*> AddRows(HWND cnr, const std::vector<std::string>& names);
    static Row* Insert(HWND cnr, Row* row, PRECORDCORE after);
    static std::vector<std::string> Names(HWND cnr);   // item order
    static PRECORDCORE Rec(Row* row) { return reinterpret_cast<PRECORDCORE>(row); }
    static std::vector<Row*> WithEmphasis(HWND cnr, ULONG mask);

    // Where a row or a cell is, in container coordinates (the middle), and on the desktop.
    POINTL RowPoint(HWND cnr, int index, int column = 0) const;
    // A column's width as the container last measured it.
    static LONG ColumnWidthOf(HWND cnr, PFIELDINFO column);
    POINTL RowOnDesktop(HWND cnr, int index, int column = 0) const;
    void ClickRow(HWND cnr, int index, int column = 0, USHORT kc = 0);

    // Notifications of these codes since the last call (all codes when empty).
    static std::vector<Note> Notes(std::vector<USHORT> codes = {});

    HWND cnr = NULLHANDLE;
    std::vector<PFIELDINFO> columns;   // Name, Size, Note
};

// What the owner answers on CN_REALLOCPSZ: at most this many bytes (0: as asked).
inline ULONG g_reallocLimit = 0;

}  // namespace pm::test
