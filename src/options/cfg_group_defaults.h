#pragma once
// Option groups put back to the defaults of the record's board and drive kind, and what a
// change of the board brings, with the marks of what the controller's board changed.

#include <cstdint>

class TOptions;

// The groups' fields (OG_* bits of cfg_check.h) take the defaults of the record's board and
// drive; the engraving tools' divider words are limited to the record's HStep and StepZ.
void SetCfgGroupDefaults(TOptions& o, unsigned groups);

// Takes the board and drive kind the controller reported into the record, with the dividers,
// switches and motor-drive values they bring; nothing when the record has them already. With
// marks, the settings-difference word of the main page gets the board's bit and the bits of
// the X, Y, Z dividers, the laser sensor and the hold drives that changed. True when taken.
bool AdoptMachineBoard(TOptions& o, int mxBoardIC, int mxDriveIC, int32_t* marks);

// Bits of the settings-difference word of the main page.
enum : int32_t {
  DIF_STEP_X = 0x1,
  DIF_STEP_Y = 0x2,
  DIF_STEP_Z = 0x4,
  DIF_REMOTE_LANG = 0x8,
  DIF_LEVEL_SENSOR = 0x10,
  DIF_END_SWITCHES = 0x20,
  DIF_HOLD_DRIVES = 0x40,
  DIF_UNITS = 0x80,
  DIF_DIVIDER_X = 0x100,
  DIF_DIVIDER_Y = 0x200,
  DIF_DIVIDER_Z = 0x400,
  DIF_DIR_X = 0x800,
  DIF_DIR_Y = 0x1000,
  DIF_DIR_Z = 0x2000,
  DIF_LASER = 0x4000,
  DIF_DRIVE_A = 0x8000,
  DIF_LASER_SENSOR = 0x10000,
  DIF_Z_FINISH_UP = 0x20000,
  DIF_POWER = 0x40000,
  DIF_BOARD = 0x80000
};
