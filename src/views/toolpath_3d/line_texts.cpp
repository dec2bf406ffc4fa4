/*
 * Builds the pane's texts from string-table formats and values scaled to the display unit. For the
 * current line it picks the command that gives the start point, the one that gives the end point,
 * and one of three wordings: an M code, a line without coordinates, or a move. The feed is
 * appended last.
 */
#include "views/toolpath_3d/line_texts.h"

#include <cstdio>

#include "common/texts/string_table.h"
#include "toolpath/model/vec_cmd.h"
#include "views/toolpath_3d/path_source.h"

namespace {

constexpr int kTextLine = 594;
constexpr int kTextLineInch = 595;
constexpr int kTextNull = 596;
constexpr int kTextSpecial = 1002;
constexpr int kTextDeepDive = 1086;
constexpr int kTextToolPos = 592;
constexpr int kTextToolPosInch = 593;
constexpr int kTextReliefLine = 1147;
constexpr int kTextInch = 191;
constexpr int kTextMm = 813;
constexpr double kMmPerInch = 25.4;
// Special codes shown as their M number.
constexpr int kFirstMCode = 64;
constexpr int kLastMCode = 94;

// The loaded string is the printf format, so its placeholders must match the arguments in number,
// order and type. Text beyond 511 characters is cut off.
std::string Format(int id, auto... args) {
  char text[512];
  std::snprintf(text, sizeof text, LoadStr(id).c_str(), args...);
  return text;
}

}  // namespace

std::vector<std::string> CurrentLineTexts(IPathSource& source, int first, int n, int mode,
                                          bool inches, double diveDepthMm) {
  std::vector<std::string> lines;
  if (mode == 0) {
    if (diveDepthMm >= 0) lines.push_back(Format(kTextDeepDive, diveDepthMm));
    return lines;
  }
  const TVecCmd* head = source.Cmd(first);
  if (!head || n <= 0) return lines;
  const int last = first + n - 1;
  const TVecCmd* t = head;
  // A leading feed command is passed over, so the start point and the kind of line come from the
  // command after it.
  if (head->IsSpecial() && head->Code() == VCMD_FEED && n > 1) t = source.Cmd(first + 1);
  // A command holds its start point, so the line ends where the next line's first command starts.
  // At the end of the list the line's own last command serves.
  const TVecCmd* e = source.Cmd(first + n);
  if (!e) e = source.Cmd(last);
  std::string text;
  if (t->IsSpecial() && t->Code() >= kFirstMCode && t->Code() <= kLastMCode) {
    // Code 64 is shown as M0 and code 94 as M30.
    text = Format(kTextSpecial, first, last, n, t->Code() - kFirstMCode);
  } else if (t->IsSpecial() || head->IsNull()) {
    text = Format(kTextNull, first, last, n);
  } else {
    // Commands are in micrometres: 25400 becomes 25.4 mm or 1 inch.
    const double k = inches ? 1.0 / (1000 * kMmPerInch) : 1.0 / 1000;
    const double a[3] = {t->X * k, t->Y * k, t->Z * k}, b[3] = {e->X * k, e->Y * k, e->Z * k};
    text = Format(inches ? kTextLineInch : kTextLine, first, last, n, a[0], a[1], a[2], b[0],
                  b[1], b[2], b[0] - a[0], b[1] - a[1], b[2] - a[2]);
  }
  // The first feed command found in the line is the one shown.
  for (int i = first; i <= last; ++i) {
    const TVecCmd* c = source.Cmd(i);
    if (c && c->IsSpecial() && c->Code() == VCMD_FEED) {
      char feed[32];
      std::snprintf(feed, sizeof feed, ", F%d", c->GetFeed());
      text += feed;
      break;
    }
  }
  lines.push_back(text);
  return lines;
}

std::string ToolPosText(const double posMm[3], bool inches) {
  const double k = inches ? 1.0 / kMmPerInch : 1.0;
  return Format(inches ? kTextToolPosInch : kTextToolPos, posMm[0] * k, posMm[1] * k,
                posMm[2] * k);
}

std::string ReliefLineText(double zMinMm, bool inches) {
  return Format(kTextReliefLine, inches ? zMinMm / kMmPerInch : zMinMm) +
         LoadStr(inches ? kTextInch : kTextMm);
}
