/*
 * Carries the scanner page's numeric fields between the options record and their texts, keyed by
 * control number. The Z-up length and the speed are stored in millimetres and mm/min; ScanPageText
 * divides them by 25.4 for inches and ReadScanPageField multiplies back, so both need the same
 * inches flag for one text. Each field's limits stand both in the arrow table and in the reader
 * and must be changed together.
 */
#include "options/scan_page_fields.h"

#include "common/options/options_record.h"

namespace {

// The inch range has its own round limit: an entry of 2 inches is stored as 50.8 mm.
constexpr double kZUpMaxMm = 50, kZUpMaxInch = 2;
constexpr int kVzMin = 100, kVzMax = 5000;

const char* ScanLengthFormat(bool inches) { return inches ? "%.3lf" : "%.2lf"; }
const char* ScanSpeedFormat(bool inches) { return inches ? "%.1lf" : "%.0lf"; }

}  // namespace

const std::array<int, 8> kScanPageOrder = {IDC_SCAN_LD_UNIT, IDC_SCAN_SECTORS, IDC_SCAN_FILTER,
                                           IDC_SCAN_PHI,     IDC_SCAN_Z_UP,    IDC_SCAN_VZ,
                                           IDC_SCAN_R_TOUCH, IDC_SCAN_VOLUME};

// The speed limits are converted, so 100..5000 mm/min becomes about 3.94..196.85 in inches, while
// the steps are chosen separately for each unit to stay round.
std::vector<TPageEdit> ScanPageEdits(bool inches) {
  const double in = inches ? MM_PER_INCH : 1;
  return {
      {IDC_SCAN_LD_UNIT, 1, 1000, 1, 10, "%d", false},
      {IDC_SCAN_SECTORS, 4, 360, 1, 10, "%d", false},
      {IDC_SCAN_FILTER, 0, 4, 1, 1, "%d", false},
      {IDC_SCAN_PHI, 0.1, 45, 0.1, 1, "%.1lf", true},
      {IDC_SCAN_Z_UP, 0, inches ? kZUpMaxInch : kZUpMaxMm, inches ? 0.001 : 0.01,
       inches ? 0.01 : 0.1, ScanLengthFormat(inches), true},
      {IDC_SCAN_VZ, kVzMin / in, kVzMax / in, inches ? 0.1 : 1, inches ? 1.0 : 10.0,
       ScanSpeedFormat(inches), true},
      {IDC_SCAN_R_TOUCH, 1, 100, 1, 1, "%d", true},
      {IDC_SCAN_VOLUME, 1, 2048, 64, 256, "%d", false},
  };
}

std::string ScanPageText(const TOptions& o, int control, bool inches) {
  const TSurfScanOpt& s = o.ScanOpt;
  const double in = inches ? MM_PER_INCH : 1;
  switch (control) {
    case IDC_SCAN_LD_UNIT: return FormatPageValue("%d", o.K_ld_mkm);
    case IDC_SCAN_SECTORS: return FormatPageValue("%d", s.InterpSectors);
    case IDC_SCAN_FILTER: return FormatPageValue("%d", s.SurfScanFiltCy);
    case IDC_SCAN_PHI: return FormatPageValue("%.1lf", s.PhiInterpGrad);
    case IDC_SCAN_Z_UP: return FormatPageValue(ScanLengthFormat(inches), s.ZSafeUpLackMm / in);
    case IDC_SCAN_VZ: return FormatPageValue(ScanSpeedFormat(inches), s.VzSurf / in);
    case IDC_SCAN_R_TOUCH: return FormatPageValue("%d", s.RTch);
    case IDC_SCAN_VOLUME: return FormatPageValue("%d", s.SurfStlVolumeSz);
    default: return {};
  }
}

bool ReadScanPageField(TOptions& o, int control, const std::string& text, bool inches) {
  TSurfScanOpt& s = o.ScanOpt;
  // Shared by the int fields: the record is written only when the parser gave a value, and the
  // result tells the caller which case it was.
  auto store = [](int& field, std::optional<int> v) {
    if (v) field = *v;
    return v.has_value();
  };
  switch (control) {
    case IDC_SCAN_LD_UNIT: return store(o.K_ld_mkm, ParseNearest(text, 1, 1, 1000));
    case IDC_SCAN_SECTORS: return store(s.InterpSectors, ParseNearest(text, 1, 4, 360));
    case IDC_SCAN_FILTER: return store(s.SurfScanFiltCy, ParseNearest(text, 1, 0, 4));
    case IDC_SCAN_PHI: {
      const auto v = ParseRealIn(text, 0.1, 45);
      if (v) s.PhiInterpGrad = *v;
      return v.has_value();
    }
    case IDC_SCAN_Z_UP: {
      const auto v = ParseRealIn(text, 0, inches ? kZUpMaxInch : kZUpMaxMm);
      // The range was tested in the unit shown, so the conversion comes after it: 0.5 inch is
      // stored as 12.7 mm.
      if (v) s.ZSafeUpLackMm = inches ? *v * MM_PER_INCH : *v;
      return v.has_value();
    }
    case IDC_SCAN_VZ: {
      // The range holds in the unit shown; the stored speed is in mm/min.
      const double in = inches ? MM_PER_INCH : 1;
      const auto v = ParseRealIn(text, kVzMin / in, kVzMax / in);
      // The second parse only converts and rounds, so it takes the whole int range; 10.1 inch/min
      // gives 256.54 and is stored as 257.
      if (v) s.VzSurf = ParseNearest(text, in, INT32_MIN, INT32_MAX).value_or(s.VzSurf);
      return v.has_value();
    }
    // This field and the volume drop the fraction: 99.9 is stored as 99, where ParseNearest would
    // give 100.
    case IDC_SCAN_R_TOUCH: return store(s.RTch, ParseCut(text, 1, 100));
    case IDC_SCAN_VOLUME: return store(s.SurfStlVolumeSz, ParseCut(text, 1, 2048));
    default: return false;
  }
}

int ScanPageUnitText(int label, bool inches) {
  // Every label other than the speed's gets the length unit.
  if (label == IDC_SCAN_VZ_UNIT) return inches ? STR_UNIT_INCH_PER_MIN : STR_UNIT_MM_PER_MIN;
  return inches ? STR_UNIT_INCH : STR_UNIT_MM;
}

std::vector<TPageMark> ScanPageMarks() { return {{IDC_SCAN_LD_UNIT, 0x1}}; }
