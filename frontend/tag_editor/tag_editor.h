// The tag editor: one dialog at a time that shows and edits the tag texts of one playlist row
// and steps through the list. It edits the row in memory; the playlist window writes the file
// when the editor saves (its write-tag command on ContextRow).
#pragma once

#include <cstdint>

#include "pm/win.h"
#include "text/text.h"

struct PlaylistRow;

// The tag texts as the editor showed or last stored them; what counts as unchanged.
struct ShownTag {
    HeapText Title;
    HeapText Artist;
    HeapText Album;
    HeapText Year;
    HeapText Comment;
    std::int32_t GenreNumber = 255;
    HeapText GenreText;  // what the genre field showed for GenreNumber
};

// What Copy took for Paste (never the title).
struct CopiedTag {
    HeapText Artist;
    HeapText Album;
    HeapText Year;
    HeapText Comment;
    HeapText GenreText;
};

struct TagEditorState {
    HWND EditorWindow = NULLHANDLE;     // the open editor, or none
    PlaylistRow* PendingRow = nullptr;  // the row to show next
    PlaylistRow* CurrentRow = nullptr;  // the row shown and edited
    HeapText ShownName;                 // the current row's file name, for the save question
    ShownTag Shown;
    CopiedTag Copied;
    bool CopyFilled = false;            // Copy was used since the editor opened: Paste is enabled
};

inline TagEditorState TheTagEditor;

// Opens the editor on the row (or shows that row in the open one, asking about unsaved
// changes first); returns when this call's dialog ends.
void OpenTagEditor(PlaylistRow* row);
