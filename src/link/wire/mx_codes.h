#pragma once
// The codes of the controller protocol that the rest of the program asks about: the kind of
// machine command one work-thread run performs, the PC commands and the state the controller
// answers them with, the result of a run, the controller's error words, the coordinate
// requests and the next actions of a task. Their names for the log are in mx_names.h.

// The spindle's M codes are kept as the letter that follows '@' by the code: M03 as 'C'.
constexpr int SPINDLE_M_BASE = '@';

// Machine commands (one per work-thread run).
enum : int {
  MCMD_INFO = 1,
  MCMD_RDSETUP = 2,
  MCMD_WRSETUP = 3,
  MCMD_TOUCH = 4,
  MCMD_ENGRAVE = 5,
  MCMD_SURF = 6,
  MCMD_VECTOR = 7,
  MCMD_MOVEPOS = 8,
  MCMD_TEST = 9,
  MCMD_MGCHECK = 10,
  MCMD_DINFO = 11,
  MCMD_RKBD = 12,
  MCMD_ICONT = 13,
  MCMD_SWTOOL = 14
};

// Controller (hub) states, the byte it answers every PC command with.
enum : int {
  HS_BUSY = 1,
  HS_SETUP = 2,  // waits for the command block
  HS_WAIT = 3,   // waits for data
  HS_WORK = 4,
  HS_ERROR = 5,  // stopped with an error word, the normal end included
  HS_READY = 6,
  HS_DISABLE = 7
};

// PC commands: the first byte of every exchange.
enum : int {
  CMD_PC_GET = 0x81,
  CMD_PC_STOP = 0x82,
  CMD_PC_RESET = 0x83,
  CMD_PC_VIEW = 0x84,
  CMD_PC_START = 0x85,
  CMD_PC_INFO = 0x86,
  CMD_PC_WRSETUP = 0x87,
  CMD_PC_RDSETUP = 0x88,
  CMD_PC_TEST = 0x89,
  CMD_PC_EXINFO = 0x8A,
  CMD_PC_UPDDINFO = 0x8C,
  CMD_PC_EXT = 0x8E
};

// The result of one work-thread run.
enum : int {
  EXIT_UNKNOWN = 0,
  EXIT_DONE = 1,
  EXIT_SHUTDOWN = 2,
  EXIT_STOP = 3,            // stopped by the user, on the PC or the machine's keypad
  EXIT_ERROR = 4,           // the controller stopped with an error word
  EXIT_RSERR = 5,           // link error, the user gave up
  EXIT_RSNOACCESS = 6,      // the link could not be opened
  EXIT_SETDIF = 7,          // the controller's setup differs from the options
  EXIT_CANTWRSETUP = 9,     // the setup read back after writing differs
  EXIT_MXRESET = 10,        // the controller was reset or switched off while working
  EXIT_VERDIF = 11,         // the controller speaks another protocol version
  EXIT_BOARDDIF = 12,       // the controller reports another board or drive kind
  EXIT_MGTESTDISABLE = 13,  // the controller refused the magnet test
  EXIT_STARTCOORDSDIF = 14  // the machine was not at the start coordinates
};

// Controller error words (the last 16 bits of the state record).
enum : int {
  OE_OK = 0,
  OE_ENDSW = 1,
  OE_WRITEMEM = 2,
  OE_RSENSOR = 3,
  OE_TSENSOR = 4,
  OE_MG_UP = 5,
  OE_MG_ALOW = 6,
  OE_OUTOFSURFACE = 7,
  OE_TCH_R_TOO_LOW = 8,
  OE_TCH_R_TIP_CLOSE = 9,
  OE_TCH_Z_LIM = 10,
  OE_RSV11 = 11,
  OE_TCH_NOTOUCH = 12,
  OE_RSV13 = 13,
  OE_RSV14 = 14,
  OE_TCH_R_UNSTABLE = 15,
  OE_CFM_WARN = 16,
  OE_WRONGVER = 17,
  OE_MG_NOIMP = 18,
  OE_ENDSW_FAIL = 19,
  OE_SEC_BIT = 20,
  OE_WATCHDOG = 21,
  OE_WRONGUNITID = 22,
  OE_TB6600 = 23,
  OE_TEMP_SENSOR = 24,
  OE_RSV25 = 25,
  OE_R_DIVERGENCE = 26,
  OE_LASER_RCHECK = 27,
  OE_LASER_MGON = 28,
  OE_SPINDLE_ALIM = 29,
  OE_MSP_THERMO = 30,
  OE_MSP_OCD = 31,
  OE_MSP_UVLO = 32,
  OE_MSP_UVLO_ADC = 33,
  OE_MSP_SPICMD = 34,
  OE_MSP_WRREG = 35,
  OE_MSP_NOINIT = 36,
  OE_MSP_UNKNOWN = 37,
  OE_RVERR = 38,
  OE_SPINDLE = 39,
  OE_LASERDIST = 40,
  OE_LASERDIST_UNDEF = 41,
  OE_SWTOOL = 42,
  OE_LDBASE = 43,
  OE_LDWAITTCH = 44,
  OE_LDZEND = 45,
  OE_LDZMOVE = 46,
  OE_END = 254,       // the work ended normally
  OE_USERBREAK = 255  // stopped from the machine's keypad
};
// The last error word with a name and a message of its own.
inline constexpr int OE_LAST_CODE = OE_LDZMOVE;

// Coordinate requests of the INFO exchange.
enum : int {
  MINF_RDWPZPOS = 0,
  MINF_RDPOS = 1,
  MINF_SETWPZ = 2,
  MINF_WRWPZ = 3,
  MINF_WRWPZPOS = 4
};

// What a task does when its current machine command has ended.
enum : int {
  NEXTACTION_MPOSSTART = 1,
  NEXTACTION_MILLMSGCONTINUE = 2,
  NEXTACTION_REPEATPASS = 3,
  NEXTACTION_MILLSCANSTART = 4,
  NEXTACTION_MILLSTART = 5,
  NEXTACTION_MILLSTART_SEL = 6,
  NEXTACTION_MILLSTARTPOINT = 7,
  NEXTACTION_MILLCONTOUR = 8,
  NEXTACTION_ENGR = 9,
  NEXTACTION_TOUCH = 10,
  NEXTACTION_PRESCAN_UP = 11,
  NEXTACTION_REPEAT_STARTFRM = 12,
  NEXTACTION_SWTOOLCORR = 13
};
