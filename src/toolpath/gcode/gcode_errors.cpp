/*
 * Keeps the text of one failed G-code line in a static buffer and builds the error message that
 * quotes it. The first text stored stays until SetGErrLine(nullptr) empties the buffer, so a new
 * check must clear it first. Formatting or showing a message only reads the buffer.
 */
#include "toolpath/gcode/gcode_errors.h"

#include <cstdio>
#include <cstring>

#include "common/frame/message_boxes.h"
#include "common/texts/string_table.h"
#include "toolpath/model/toolpath.h"

namespace {

// The first failed line since the last clear; the message quotes it.
constexpr int kErrLineBytes = 50;
// Characters kept of a longer line before the three dots.
constexpr size_t kErrLineKept = 46;
char gErrLine[kErrLineBytes];

// String ids of the error texts by code (GERR_*); 0 for no text.
constexpr int kCodeText[] = {0,   509, 510, 511, 512, 513, 514, 515, 516,
                             517, 646, 647, 662, 722, 723, 174, 1328};
constexpr int kUnknownError = 508;
constexpr int kFileErrorMessage = 507;

}  // namespace

void SetGErrLine(const char* text) {
  if (!text) {
    gErrLine[0] = 0;
    return;
  }
  if (gErrLine[0]) return;
  // Counting to 49 is enough to choose: 45 characters stay whole, while 46 or more become the
  // first 46 plus three dots, which leaves the 50th byte for the terminator.
  size_t n = strnlen(text, kErrLineBytes - 1);
  if (n >= kErrLineKept) {
    std::memcpy(gErrLine, text, kErrLineKept);
    std::memcpy(gErrLine + kErrLineKept, "...", 3);
    n = kErrLineKept + 3;
  } else {
    std::memcpy(gErrLine, text, n);
  }
  gErrLine[n] = 0;
}

void KeepGErrLine(const char* line, int length) {
  char text[kErrLineBytes];
  // Up to 49 characters pass, more than the 46 kept, so SetGErrLine can still tell that the line
  // was long.
  const int n = length < kErrLineBytes - 1 ? length : kErrLineBytes - 1;
  std::memcpy(text, line, static_cast<size_t>(n));
  text[n] = 0;
  SetGErrLine(text);
}

const char* GetGErrLine() { return gErrLine; }

std::string FormatGFileError(int code, int lineNumber) {
  const int count = static_cast<int>(sizeof kCodeText / sizeof kCodeText[0]);
  // Zero, negative codes and codes past the table take the unknown-error text.
  const int textId = code > 0 && code < count ? kCodeText[code] : kUnknownError;
  char text[512];
  std::snprintf(text, sizeof text, LoadStr(kFileErrorMessage).c_str(), lineNumber, code,
                LoadStr(textId).c_str());
  std::string out = text;
  // The quoted line is added outside the fixed buffer, so a long message text cannot cut it off.
  if (gErrLine[0]) {
    out += "\n'";
    out += gErrLine;
    out += "'";
  }
  return out;
}

void ShowGFileError(int code, int lineNumber) {
  if (code == GERR_NONE) return;
  ErrorWin(FormatGFileError(code, lineNumber));
}
