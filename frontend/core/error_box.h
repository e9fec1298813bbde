// How the front end tells the user that something failed.
#pragma once

#include "text/text.h"

// The error beep and a modal message box owned by the desktop, titled "Error", with an OK
// button and the error icon; returns when the user has closed it.
void ShowError(TextRef text);
