// The resource script format.
//
//   #include "pm/win.h"                  copied into the generated source
//   MENU <id>
//   BEGIN
//       MENUITEM "<text>", <id> [, <style> [, <attributes>]]
//       MENUITEM SEPARATOR
//       SUBMENU "<text>", <id> [, <style> [, <attributes>]]
//       BEGIN ... END
//   END
//   ACCELTABLE <id>
//   BEGIN
//       "<character>", <command> [, <flags>]     AF_CHAR is implied
//       <key expression>, <command>, <flags>     such as VK_F1, 200, AF_VIRTUALKEY | AF_SHIFT
//   END
//   DIALOG "<title>", <id>, <x>, <y>, <cx>, <cy> [, <frame flags> [, <style>]]
//   FONT "<size.face>"                           optional, before BEGIN
//   PRESPARAMS <PP_ id>, "<text>" | <number>     any number, before BEGIN
//   BEGIN
//       CONTROL "<text>", <id>, <x>, <y>, <cx>, <cy>, "<class>" | <class expression>, <style>
//       PRESPARAMS ... / CTLDATA <expression>    belong to the control above
//   END
//   BITMAP <id>, "<file.png>"                    bitmaps not named <id>.png
//   ICON <id>, "<file.png>"                      icons not named icon<id>.png
//
// Ids, coordinates, styles and flags are C++ expressions of the layer's constants, copied as
// written; empty optional fields take their defaults. Item styles add to MIS_TEXT (MENUITEM)
// or MIS_TEXT | MIS_SUBMENU (SUBMENU). Comments are "//" and "/* */". A statement continues
// on the next line while a bracket is open or after a trailing "," or operator.
#pragma once

#include <string>
#include <string_view>

#include "diagnostics.h"
#include "script.h"

namespace pmrc {

// Parses the whole script; every problem found is added to errors (the script is then
// incomplete). imageDirectory, when not empty, is where BITMAP and ICON files must exist.
Script ParseScript(std::string_view source, const std::string& imageDirectory, Diagnostics& errors);

}  // namespace pmrc
