#pragma once
// The "Milling" page apart from its window: its fields, how each is shown and read, the tool
// height sensor's two fields that follow its type, and OK's reading of the whole page. The two
// default feeds are shown and read in mm/s whatever unit the options show lengths in.

#include <string>
#include <vector>

#include "options/page_field_rules.h"

class TOptions;

enum : int {
  IDC_MILL_FEED = 1573,
  IDC_MILL_FAST_FEED = 1575,
  IDC_MILL_SPINDLE_ACCEL = 1577,
  IDC_MILL_AUTOSAVE = 1579,
  IDC_MILL_FONT = 1581,
  IDC_MILL_DRIVE_MAP = 1583,
  IDC_MILL_DIR_DELAY = 1584,
  IDC_MILL_RET_WZERO = 1591,
  IDC_MILL_SENSOR_TYPE = 1592,
  IDC_MILL_PAUSE_STOP = 1593,
  IDC_MILL_FAST_PLUNGE = 1594,
  IDC_MILL_AUTO_CHECK = 1595,
  IDC_MILL_PLUNGE_GAP = 1603,
  IDC_MILL_SCAN_OFS_X = 1957,
  IDC_MILL_SCAN_OFS_Y = 1958,
  IDC_MILL_SENSOR_A = 1960,
  IDC_MILL_SENSOR_B = 1961,
  IDC_MILL_CONTOUR_TYPE = 1976,
  IDC_MILL_Z_DOWN_HEIGHT = 2042,
  IDC_MILL_SENSOR_A_LABEL = 2101,
  IDC_MILL_SENSOR_B_LABEL = 2102,
  IDC_MILL_SENSOR_TYPE_LABEL = 2103,
  IDC_MILL_Z_DOWN_FEED = 2105
};
// The tool height sensor's types.
enum : int { MILL_SENSOR_OFF = 0, MILL_SENSOR_PRESSING = 1, MILL_SENSOR_CONTACT = 2 };

// The arrows of the numeric fields; the sensor's fields and its Z feed by the record's type.
std::vector<TPageEdit> MillPageEdits(const TOptions& o, bool inches);
// Every field and choice of the page from the record.
TPageState MillPageFill(const TOptions& o, bool inches);
// The sensor's two fields and its Z feed, of the record's type.
void FillMillSensor(const TOptions& o, bool inches, TPageState& s);
// The labels of the sensor's two fields by type: "Position X:", "Y:" or "Thickness Z:", "+".
std::pair<int, int> MillSensorLabels(int type);
// The unit labels' string ids (1636, 1959, 1963, 2043, 2044, 2045, 2104).
int MillPageUnitText(int label, bool inches);
// The second contour type's string: the laser sensor's beam, or the level sensor's tip.
int MillContourTipText(const TOptions& o);
// A sensor type chosen: a K-family board has none, so the type falls back to off; false then
// (message 1219). The type is stored at once.
bool ChooseMillSensorType(TOptions& o, int type);

// OK's reading: the two feeds are stored at once, the sensor type before its fields; the rest
// only when every field passed. fontChanged tells whether the listing's font size changed.
TPageRefusal ReadMillPage(TOptions& o, const TPageState& s, bool inches, bool& fontChanged);

std::vector<TPageMark> MillPageMarks();
