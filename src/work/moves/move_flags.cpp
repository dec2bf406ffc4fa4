/*
 * Turns move flags into text by walking one table, so the names come in table order.
 */
#include "work/moves/move_flags.h"

#include <array>
#include <utility>

namespace {

// The row count is part of the type: raise it when adding a flag.
constexpr std::array<std::pair<uint32_t, const char*>, 18> kFlagNames = {{
    {POS, "POS"},
    {REF, "REF"},
    {ZWPZ, "ZWPZ"},
    {ZVAL, "ZVAL"},
    {DZVAL, "DZVAL"},
    {DZEND, "DZEND"},
    {DZADDFRMSTART, "DZADDFRMSTART"},
    {LOCKZ, "LOCKZ"},
    {OUTZSW, "OUTZSW"},
    {ZSLOW, "ZSLOW"},
    {CHKABS, "CHKABS"},
    {BMPACCEL, "BMPACCEL"},
    {STARTSPND, "STARTSPND"},
    {CONTBACK, "CONTBACK"},
    {NORUN, "NORUN"},
    {LOCKENDCOORDS, "LOCKENDCOORDS"},
    {SKIPASKGOREF, "SKIPASKGOREF"},
    {SELVEC, "SELVEC"},
}};

}  // namespace

std::string FormatMovePosFlags(uint32_t flags) {
  std::string text;
  for (const auto& [bit, name] : kFlagNames) {
    // Bits without a row are left out; 0x81 gives " POS LOCKZ", zero an empty text.
    if (!(flags & bit)) continue;
    text += ' ';
    text += name;
  }
  return text;
}
