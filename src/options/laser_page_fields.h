#pragma once
// The "Laser engraving options" page apart from its window: its fields, shown and stored for the
// laser type the record holds (CO2 tube or diode), the hint of the X speed the acceleration
// reaches, and OK's reading of the page up to the group check.

#include <string>
#include <vector>

#include "options/page_field_rules.h"

class TOptions;

enum : int {
  IDC_LASER_TYPE = 2190,
  IDC_LASER_VDEF = 1843,
  IDC_LASER_VMAX = 1817,
  IDC_LASER_ACCEL = 1819,
  IDC_LASER_ACCEL_EMERG = 1829,
  IDC_LASER_PWM = 1821,
  IDC_LASER_TEST_IMP = 1840,
  IDC_LASER_POWER_OFF = 1831,
  IDC_LASER_FOCUS = 1823,
  IDC_LASER_AUTO_FOCUS = 1827,
  IDC_LASER_AUTO_FOCUS_LABEL = 1828,
  IDC_LASER_R_CHECK = 1854,
  IDC_LASER_SENSOR_OFS_X = 1832,
  IDC_LASER_SENSOR_OFS_Y = 1833,
  IDC_LASER_PUMP_SENSOR = 1855,
  IDC_LASER_LIMIT = 1825,
  IDC_LASER_PRESCAN_STEP = 1848,
  IDC_LASER_Z_ERROR = 1857,
  IDC_LASER_DELAY = 1849,
  IDC_LASER_VZ_PRESCAN = 1818,
  IDC_LASER_FOCUS_AT_WPZ = 1899,
  IDC_LASER_DIV_X = 1969,
  IDC_LASER_DIV_Y = 1970,
  IDC_LASER_DIV_Z = 1971,
  IDC_LASER_LD_LEVEL = 1858,
  IDC_LASER_LD_DIV = 1972,
  IDC_LASER_FOCUS_LD = 1824,
  IDC_LASER_BEAM_OFS_X = 1834,
  IDC_LASER_BEAM_OFS_Y = 1835,
  IDC_LASER_ACCEL_HINT = 1846,
  IDC_LASER_SENSOR_GROUP = 2191
};
constexpr int LASER_VMAX_LIMIT = 30000;
constexpr int LASER_VZ_PRESCAN_LIMIT = 2000;

// The X step of laser engraving in 1/16000 mm, as that of impact engraving.
int LaserXStep(const TOptions& o);
std::vector<TPageEdit> LaserPageEdits(const TOptions& o, bool inches);
// Every field and choice for the record's laser type.
TPageState LaserPageFill(const TOptions& o, bool inches);
// The unit labels' string ids (1845, 1820, 1862, 1826, 1830, 1837, 1838).
int LaserPageUnitText(int label, bool inches);
// The sensor group's caption: the water pressure sensor's or the temperature sensor's, with ":".
std::string LaserSensorGroupCaption(const TOptions& o);

// The X speed the acceleration (mm/s2) reaches over the controller's ramp, at most the max feed X
// of the edit copy's type: empty when it equals the max feed X the options in force hold for
// their own type, else " %d mm/min" (inches " %.1lf inch/min"); " ???" for a text that is no
// acceleration.
std::string LaserAccelHint(const TOptions& edit, const TOptions& inForce,
                           const std::string& accelText, bool inches);

// OK's reading up to the group check: the laser type, the engraving tools' shift difference
// when lasering, every field in order (each stored at once into the field of the type), then
// the choices.
TPageRefusal ReadLaserPage(TOptions& o, const TPageState& s, bool inches);

// The speed fields OK took before the refusal (all of them without one), written again in the
// page's length format, as the page shows a speed it has taken.
TPageState LaserSpeedsTaken(const TOptions& o, const TPageRefusal& r, bool inches);

std::vector<TPageMark> LaserPageMarks();
