/*
 * Checks the text shown when a job ends with an error. FormatWorkError takes the exit code first:
 * EXIT_ERROR builds the message from the error word and its detail, while other exit codes have a
 * fixed text or show nothing. The result also says whether to show the message and whether the
 * fault is the A drive case. Two messages depend on the global work mode and on whether a main
 * frame exists, so the tests that read them set up both.
 */
#include "link/wire/work_error_text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/wire/oe_messages.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

class WorkErrorTextTest : public ::testing::Test {
 protected:
  // Runs the ordinary EXIT_ERROR path and expects a shown message that is not the A drive case. A
  // write register fault on axis A can't go through this helper, because it sets DriveA.
  std::string ErrorText(int code, int detail) {
    const TWorkErrorText r = FormatWorkError(EXIT_ERROR, code, detail, -1, false);
    EXPECT_TRUE(r.Shown) << code;
    EXPECT_FALSE(r.DriveA) << code;
    return r.Text;
  }
  TOptionsGuard Options;
};

}  // namespace

TEST_F(WorkErrorTextTest, ControllerErrorsWithTheirDetails) {
  // Each kind of error reads its detail in its own way. An end switch needs the exact value, so
  // 0x14 is unknown although 4 is Y1. Axis faults test bits, 1 for X, 2 for Y, 4 for Z and 8 for
  // A, and the lowest one wins: 6 has the bits of Y and Z and reads as Y. The two sensor faults
  // keep the low four bits, so 0x19 becomes 09, while 0x1C gives 12, which has no name and prints
  // as 00.
  struct {
    int Code;
    int Detail;
    // Spindle details fall into bands: 7 and 29 read as link errors, 30 and 35 as Modbus replies,
    // 41 and 99 as unknown, and 100 as a fault of the inverter itself; 0 adds no third line. A
    // laser distance detail without a name still prints its number, as in 40/54. Error codes
    // without a message, such as 60 or -3, print as number 0.
    const char* Text;
  } cases[] = {
      {OE_ENDSW, 4, "Machine error number 1\nend-switch Y1"},
      {OE_ENDSW, 1, "Machine error number 1\nend-switch X0"},
      {OE_ENDSW, 6, "Machine error number 1\nend-switch Z1"},
      {OE_ENDSW, 0, "Machine error number 1\nend-switch unknown"},
      {OE_ENDSW, 7, "Machine error number 1\nend-switch unknown"},
      {OE_ENDSW, 0x14, "Machine error number 1\nend-switch unknown"},
      {OE_MSP_OCD, 6, "Machine error number 31\naxis Y: overcurrent"},
      {OE_MSP_OCD, 0, "Machine error number 31\naxis not defined: overcurrent"},
      {OE_MSP_THERMO, 0x18, "Machine error number 30\naxis A: overheat"},
      {OE_MSP_UNKNOWN, 0x14, "Machine error number 37\naxis Z: error not defined"},
      {OE_TB6600, 0x11, "Machine error number 23\naxis X: stepper motor driver error"},
      {OE_MSP_WRREG, 2, "Machine error number 35\naxis Y: write register"},
      {60, 0, "Machine error number 0\nunknown error"},
      {254, 0, "Machine error number 0\nunknown error"},
      {-3, 0, "Machine error number 0\nunknown error"},
      {OE_OK, 0, "Machine error number 0\nunknown error"},
      {OE_RSENSOR, 2,
       "Machine error number 3/02\nlevel sensor R fault (can't start sensor interrupt)"},
      {OE_TSENSOR, 0x19, "Machine error number 4/09\nmagnet sensor T fault (can't write device)"},
      {OE_TSENSOR, 0x1C, "Machine error number 4/00\nmagnet sensor T fault (unknown)"},
      {OE_RSENSOR, 0, "Machine error number 3/00\nlevel sensor R fault (unknown)"},
      {OE_SPINDLE_ALIM, 130,
       "Machine error number 29, A = 130\nspindle overcurrent, load is too high"},
      {OE_RVERR, 3, "Machine error number 38/03\ntoolpath internal error"},
      {OE_SPINDLE, 0, "Machine error number 39/000\nspindle inverter error"},
      {OE_SPINDLE, 7,
       "Machine error number 39/007\nspindle inverter error\n"
       "Modbus link error, see your inverter manual"},
      {OE_SPINDLE, 29,
       "Machine error number 39/029\nspindle inverter error\n"
       "Modbus link error, see your inverter manual"},
      {OE_SPINDLE, 30,
       "Machine error number 39/030\nspindle inverter error\n"
       "Modbus: illegal function"},
      {OE_SPINDLE, 35,
       "Machine error number 39/035\nspindle inverter error\n"
       "Modbus: inverter is busy"},
      {OE_SPINDLE, 41, "Machine error number 39/041\nspindle inverter error\nUnknown Modbus error"},
      {OE_SPINDLE, 99, "Machine error number 39/099\nspindle inverter error\nUnknown Modbus error"},
      {OE_SPINDLE, 100,
       "Machine error number 39/100\nspindle inverter error\n"
       "Inverter fault, see your inverter manual"},
      {OE_LASERDIST, 51,
       "Machine error number 40/51\nlaser distance sensor read error, "
       "sensor time-out"},
      {OE_LASERDIST, 53,
       "Machine error number 40/53\nlaser distance sensor read error, "
       "initialization error"},
      {OE_LASERDIST, 7,
       "Machine error number 40/07\nlaser distance sensor read error, "
       "unknown error"},
      {OE_LASERDIST, 54,
       "Machine error number 40/54\nlaser distance sensor read error, "
       "unknown error"},
      {OE_WATCHDOG, 9, "Machine error number 21\nwatchdog timer, CPU reset"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorText(c.Code, c.Detail), c.Text) << c.Code << "/" << c.Detail;
}

TEST_F(WorkErrorTextTest, AWriteRegisterFaultOfTheADriveGoesTheDriveAWay) {
  // Detail 0x8 is the A axis bit. Only together with the write register error does it set DriveA,
  // and the text then has another layout: number and message share one line, which ends in a line
  // break.
  const TWorkErrorText r = FormatWorkError(EXIT_ERROR, OE_MSP_WRREG, 0x8, -1, false);
  EXPECT_TRUE(r.Shown);
  EXPECT_TRUE(r.DriveA);
  EXPECT_EQ(r.Text, "Machine error number 35. axis A: write register\n");
  // Another fault of the A drive is an ordinary message.
  EXPECT_FALSE(FormatWorkError(EXIT_ERROR, OE_MSP_OCD, 0x8, -1, false).DriveA);
}

TEST_F(WorkErrorTextTest, ExitCodesWithoutAnErrorWord) {
  // Codes 8 and 15 are among those that show nothing, so an exit code without a message stays
  // silent instead of reading as an unknown error.
  struct {
    int Exit;
    bool Shown;
    const char* Text;
  } cases[] = {
      {EXIT_UNKNOWN, false, ""},
      {EXIT_DONE, false, ""},
      {EXIT_SHUTDOWN, false, ""},
      {EXIT_STOP, false, ""},
      {EXIT_SETDIF, false, ""},
      {EXIT_BOARDDIF, false, ""},
      {8, false, ""},
      {15, false, ""},
      {EXIT_RSERR, true, "no connection found"},
      {EXIT_RSNOACCESS, true, "can't access COM port"},
      {EXIT_CANTWRSETUP, true,
       "Can't write setup. Machine is busy or some parameters are out of range (offset: 212).\n"
       "Press <ESC> key on the machine keyboard. Then try to save setup again."},
      {EXIT_MXRESET, true, "The machine was switched off while working"},
      {EXIT_VERDIF, true, "Different versions for the machine and Vorblen software."},
      {EXIT_MGTESTDISABLE, true,
       "The machine is busy. Press <ESC> button on the remote to return to main menu. Then "
       "start test again."},
      {EXIT_STARTCOORDSDIF, true,
       "Tool position changed after start. Check workpiece zero point and repeat action."},
  };
  for (const auto& c : cases) {
    // Each exit code gets the same end switch error and the offset 212. The error must leave no
    // trace in the text, since only EXIT_ERROR reads it, and the offset may appear only in the
    // message for EXIT_CANTWRSETUP.
    const TWorkErrorText r = FormatWorkError(c.Exit, OE_ENDSW, 4, 212, false);
    EXPECT_EQ(r.Shown, c.Shown) << c.Exit;
    EXPECT_EQ(r.Text, c.Text) << c.Exit;
    EXPECT_FALSE(r.DriveA) << c.Exit;
  }
}

// A controller whose firmware is newer than this program's protocol has the program mend the
// mismatch; any other difference of versions is told as the two sides differing.
TEST_F(WorkErrorTextTest, TheVersionMessageFollowsWhichSideIsNewer) {
  const TWorkErrorText newer = FormatWorkError(EXIT_VERDIF, 0, 0, -1, true);
  EXPECT_TRUE(newer.Shown);
  EXPECT_EQ(newer.Text, "Vorblen version mismatch.");
  EXPECT_EQ(FormatWorkError(EXIT_VERDIF, 0, 0, -1, false).Text,
            "Different versions for the machine and Vorblen software.");
  // VersionMismatchTextId makes the same choice but returns a text number instead of the text.
  EXPECT_EQ(VersionMismatchTextId(true), 353);
  EXPECT_EQ(VersionMismatchTextId(false), 169);
  // The flag speaks only for EXIT_VERDIF.
  EXPECT_EQ(FormatWorkError(EXIT_RSERR, 0, 0, -1, true).Text, "no connection found");
  EXPECT_FALSE(FormatWorkError(EXIT_DONE, 0, 0, -1, true).Shown);
}

TEST_F(WorkErrorTextTest, CaptionNamesThePort) {
  // The number is a port setting: 5 reads as COM5, while 0 and -1 stand for any USB machine and
  // for no port.
  EXPECT_EQ(FormatWorkErrorCaption(5), "Error (machine num. COM5)");
  EXPECT_EQ(FormatWorkErrorCaption(0), "Error (machine num. Any USB machine)");
  EXPECT_EQ(FormatWorkErrorCaption(-1), "Error (machine num. No port assigned)");
}

TEST_F(WorkErrorTextTest, TwoMessagesReadByWorkMode) {
  // Message 564 needs both mill mode and a frame, and 144 needs both surface mode and a frame. If
  // either condition fails, the codes keep their usual messages, 329 and 880. Other codes ignore
  // the mode, as OE_ENDSW shows in mill mode.
  struct {
    int Mode;
    bool Frame;
    int Code;
    int Id;
  } cases[] = {
      {MD_ENGRAVE, true, OE_TCH_NOTOUCH, 329},
      {MD_MILL, true, OE_TCH_NOTOUCH, 564},
      {MD_SURF, true, OE_TCH_NOTOUCH, 329},
      {MD_MILL, false, OE_TCH_NOTOUCH, 329},
      {MD_ENGRAVE, true, OE_OUTOFSURFACE, 880},
      {MD_SURF, true, OE_OUTOFSURFACE, 144},
      {MD_MILL, true, OE_OUTOFSURFACE, 880},
      {MD_SURF, false, OE_OUTOFSURFACE, 880},
      {MD_MILL, true, OE_ENDSW, 879},
      {MD_SURF, true, 60, 878},
      {MD_SURF, true, -1, 878},
  };
  for (const auto& c : cases) {
    XOptions.Mode = c.Mode;
    if (c.Frame) {
      // The frame lives only inside this block, so it is gone again before a case that must run
      // without one.
      TFakeMainFrame frame;
      EXPECT_EQ(GetOeMessageId(c.Code), c.Id) << c.Mode << " " << c.Code;
    } else {
      EXPECT_EQ(GetOeMessageId(c.Code), c.Id) << c.Mode << " " << c.Code;
    }
  }
  // The mill wording needs a living frame; without one, both modes would give the needle message.
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  EXPECT_EQ(ErrorText(OE_TCH_NOTOUCH, 0),
            "Machine error number 12\nlevel sensor doesn't touch workpiece surface");
  XOptions.Mode = MD_ENGRAVE;
  EXPECT_EQ(ErrorText(OE_TCH_NOTOUCH, 0),
            "Machine error number 12\nneedle can't touch workpiece, put workpiece higher");
}
