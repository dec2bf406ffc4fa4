#pragma once
// The "3D scaner options" page apart from its window: its fields, how each is shown and read,
// and the order OK reads them in. The page shows no message for a bad entry: the field shows
// the stored value again and OK puts the focus there.

#include <array>
#include <string>
#include <vector>

#include "options/page_field_rules.h"

class TOptions;

enum : int {
  IDC_SCAN_LD_UNIT = 1962,
  IDC_SCAN_SECTORS = 1287,
  IDC_SCAN_FILTER = 1288,
  IDC_SCAN_PHI = 1284,
  IDC_SCAN_Z_UP = 1285,
  IDC_SCAN_VZ = 1344,
  IDC_SCAN_R_TOUCH = 1286,
  IDC_SCAN_STL_TYPE = 1974,
  IDC_SCAN_VOLUME = 1345,
  IDC_SCAN_Z_UP_UNIT = 1040,
  IDC_SCAN_VZ_UNIT = 1362
};

// The numeric fields in the order OK reads them.
extern const std::array<int, 8> kScanPageOrder;

std::vector<TPageEdit> ScanPageEdits(bool inches);
// The field's text from the record.
std::string ScanPageText(const TOptions& o, int control, bool inches);
// Reads the field's text into the record; false, and the record unchanged, when it is refused.
bool ReadScanPageField(TOptions& o, int control, const std::string& text, bool inches);
// The unit labels' string ids.
int ScanPageUnitText(int label, bool inches);
// Only the laser sensor's measurement unit is ever painted (bit 0 of the page's word).
std::vector<TPageMark> ScanPageMarks();
