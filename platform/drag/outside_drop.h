// Other programs' drags over our windows, as the backend reports them: each becomes the drag
// messages of our windows, with one drag item per offered URI, and their answers go back to
// the program that drags. Installed once by the layer's start-up.
#pragma once

namespace pm::drag {

void TakeOutsideDrags();

}  // namespace pm::drag
