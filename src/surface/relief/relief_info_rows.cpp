/*
 * Turns one relief into text: a heading row with the file name, then numbered rows in a fixed
 * order. ReliefInfoRows takes sizes and counts from the relief, and steps, feeds and times from
 * its mapped header; labels and most units come from the string table. The counts and the height
 * range are those UpdateStats last left, so it must run before this once cells or mask have
 * changed.
 */
#include "surface/relief/relief_info_rows.h"

#include <cstdlib>

#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "surface/relief/relief.h"

namespace {

constexpr int kPadTo = 70;
constexpr double kInch = 25.4;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter takes
// one place of the padding.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

double Share(int32_t part, int32_t whole) { return whole > 0 ? part * 100.0 / whole : 0; }

std::string FileNameOnly(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PadInfoName(const std::string& name) {
  std::string s = name + ": ";
  for (size_t n = Utf8Length(s); n < kPadTo; ++n) s += '.';
  return s;
}

std::vector<TInfoRow> ReliefInfoRows(const TRelief& relief, bool inches) {
  std::vector<TInfoRow> rows;
  if (!relief.IsOpen()) return rows;
  const TReliefHeader& h = *relief.Hdr;
  const double len = inches ? 1 / kInch : 1;
  const std::string lenUnit = LoadStr(inches ? 191 : 813);
  const double step = h.StepS;
  const double zUnit = h.StepZ / 16000.0;
  int row = 0;
  // The counter grows with each call, so the order of the calls is the numbering, starting at 1.1.
  const auto add = [&](int nameId, std::string value, std::string unit) {
    rows.push_back({FormatF("1.%d.", ++row), PadInfoName(LoadStr(nameId)), std::move(value), std::move(unit)});
  };
  rows.push_back({"1.", "", FileNameOnly(relief.FileName), ""});
  add(616, FormatF(inches ? "%.2lf x %.2lf" : "%.1lf x %.1lf", relief.Columns * step * len, relief.Rows * step * len),
      lenUnit);
  // From mm2 to cm2: 40000 cells of 0.1 mm make 400 mm2, shown as 4.0. A square inch is 6.4516
  // cm2.
  const double squareCm = relief.NUnmasked * step * step / 100;
  add(523, inches ? FormatF("%.2lf", squareCm / 6.4516) : FormatF("%.1lf", squareCm), LoadStr(inches ? 197 : 198));
  // UpdateStats leaves these two values when it met no height; the depth is then shown as 0.
  const bool hasRange = relief.ZLow != 32766 && relief.ZHigh != -32767;
  const double deep = hasRange ? std::abs(relief.ZHigh - relief.ZLow) * zUnit : 0;
  add(617, FormatF(inches ? "%.4lf" : "%.3lf", deep * len), lenUnit);
  add(524, FormatF(inches ? "%.3lf" : "%.5lf", step * len), lenUnit);
  add(548, FormatF(LoadStr(549).c_str(), Share(relief.NMeasured, relief.NUnmasked), relief.NMeasured, relief.NUnmasked), "");
  // A negative time counts as 0; 3723004 ms reads 01 : 02 : 03.004.
  const int32_t ms = h.WorkTimeMs > 0 ? h.WorkTimeMs : 0;
  add(627, FormatF("%02d : %02d : %02d.%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000), LoadStr(626));
  add(570, FormatF("%.3lf", h.SecPerPoint), LoadStr(571));
  add(638, FormatF("%.1lf%%", Share(relief.NInterp, relief.NUnmasked)), "");
  add(639, FormatF("%d", h.NTouches), "");
  add(640, FormatF("%.1lf", h.PhiInterpGrad), LoadStr(641));
  add(642, FormatF(inches ? "%.1lf / %.1lf / %.1lf" : "%.0lf / %.0lf / %.0lf", h.VxSurf * len, h.VyFast * len, h.VzSurf * len),
      LoadStr(inches ? 201 : 200));
  add(643, FormatF("%.5lf / %.5lf / %.5lf", h.StepX / 16000.0 * len, h.StepY / 16000.0 * len, zUnit * len), lenUnit);
  return rows;
}
