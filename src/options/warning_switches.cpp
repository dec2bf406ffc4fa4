/*
 * Holds the constant table behind the Warnings list and sets the switches' defaults. A row names
 * its switch by a pointer to a member of the options record, so the same table serves whichever
 * record it is applied to, as in o.*row.Key.
 */
#include "options/warning_switches.h"

namespace {

using O = TOptions;

// Rows stand in the order of their printed numbers, and sorting by that text would break it, since
// "2.10." comes before "2.2." as a string. Control numbers do not follow the order (2.12 has 1582,
// 3.1 has 1564), so they cannot be worked out from the position. The array size is fixed by
// N_WARNINGS: a surplus row does not compile, but a missing one leaves a last row with null texts
// and a null key.
constexpr std::array<TWarningSwitch, N_WARNINGS> kWarningSwitches{{
    {"1.1.", 1510, "Level sensor (R) errors detected", &O::IsWarnRSensor, false},
    {"1.2.", 1512, "Magnet sensor (T) errors detected", &O::IsWarnTSensor, false},
    {"1.3.", 1513, "Workiece slope too big", &O::IsWarnZLevel, false},
    {"2.1.", 1514, "Move to machine ref. point to control tip", &O::IsShowWarnMscStart, false},
    {"2.2.", 1515, "Engrave selected halftones", &O::IsShowWarnEngraveTones, false},
    {"2.3.", 1516, "Engrave more than two passes", &O::IsShowWarnManyPasses, false},
    {"2.4.", 1517, "Engrave picture part by part (cells mode)", &O::IsShowWarnCells, false},
    {"2.5.", 1518, "Picture offset on workpiece may be changed", &O::IsShowWarnStoneOfs, false},
    {"2.6.", 1522, "Resume cancelled engraving", &O::IsShowWarnResumeContinue, false},
    {"2.7.", 1562, "Engrave with no level control", &O::IsShowWarnNoLevelCtl, false},
    {"2.8.", 1568, "Image to be pasted will replace current image", &O::IsShowWarnPasteReplace,
     false},
    {"2.9.", 1574, "Turn on \"Turbo\" mode", &O::IsShowWarnTurbo, false},
    {"2.10.", 1579, "Autogap is off", &O::IsShowWarnNoAutoClrnce, false},
    {"2.11.", 1581, "Delete layer", &O::IsShowWarnDelLyr, false},
    {"2.12.", 1582, "Working path is not inside workpiece area",
     &O::IsShowWarnTraceOutsideWorkpiece, false},
    {"3.1.", 1564, "Different workiece zero points for scaning and milling",
     &O::IsShowWarnPrescanWZero, true},
    {"3.2.", 1570, "Tool is not located in Workpiece Zero Point now", &O::IsShowWarnMillWpz, true},
    {"3.3.", 1572, "X,Y offsets from tool tip to probe are zero (not defined)",
     &O::IsShowWarnMillScanOfs, true},
    {"4.1.", 1576, "X,Y offsets from laser beam to probe are zero", &O::IsShowWarnLaserScanOfs,
     true},
    {"4.2.", 1577, "Water pressure / temperature sensor is turned off",
     &O::IsShowWarnLaserPressureSensorOff, true},
    {"4.3.", 1578, "Check for laser engraver default options", &O::IsShowWarnLaserOptions, true},
    {"4.4.", 1580, "Laser sensor direction is vertical/askew", &O::IsShowWarnLaserSensorVert,
     true},
}};

}  // namespace

const std::array<TWarningSwitch, N_WARNINGS>& WarningSwitches() { return kWarningSwitches; }

// The record sets its own switches and this table is not consulted, so adding a row here does not
// give its key a default.
void SetDefaultWarningSwitches(TOptions& o) { o.CheckAllWarnings(true); }
