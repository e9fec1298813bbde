// The tag editor: one dialog at a time that shows and edits the tag texts of one playlist row
// and steps through the list.
#pragma once

#include <array>
#include <cstdint>

#include "pm/win.h"
#include "text/text.h"

struct PlaylistRow;

struct TagEditorState {
    HWND EditorWindow = NULLHANDLE;  // the open editor, or none
    PlaylistRow* PendingRow = nullptr;  // the row to show next
    PlaylistRow* CurrentRow = nullptr;  // the row shown and edited
};

inline TagEditorState TheTagEditor;

// Opens the editor on the row (or shows that row in the open one); returns when it closes.
void OpenTagEditor(PlaylistRow* row);
