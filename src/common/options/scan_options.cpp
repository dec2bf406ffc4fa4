/*
 * Expands the scanner option list into a constant table, checks it at compile time and fills a
 * settings block with its defaults.
 */
#include "common/options/scan_options.h"

namespace {

#define VORBLEN_SCAN_ROW(...) VORBLEN_OPTION_ROW_OF(TSurfScanOpt, __VA_ARGS__)
constexpr TOptionRow<TSurfScanOpt> kScanRows[] = {VORBLEN_SCAN_OPTIONS(VORBLEN_SCAN_ROW)};
#undef VORBLEN_SCAN_ROW

static_assert(OptionRowsSound(kScanRows), "a form does not take its field, or a key repeats");

}  // namespace

std::span<const TOptionRow<TSurfScanOpt>> ScanOptionTable() { return kScanRows; }

void InitScanOptions(TSurfScanOpt& s) {
  // Board 0 serves every family, because each row gives a single default.
  for (const auto& d : kScanRows) SetOptionDefault(d, s, 0);
}

void CopyLaserScanParams(TSurfScanOpt& dst, const TSurfScanOpt& src) { dst = src; }
