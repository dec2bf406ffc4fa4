/*
 * Checks the texts put into the log for flag words, action codes and error details. The formatting
 * functions write into a string given by the caller and replace what it held, which is why the
 * tests start from a non-empty one.
 */
#include "link/wire/log_flag_names.h"

#include <gtest/gtest.h>

#include <string>

#include "link/wire/mx_codes.h"
#include "link/wire/oe_detail_text.h"

TEST(LogFlagNames, SetBitsFromTheHighestDown) {
  // Each name brings its own leading blank, so nothing has to be trimmed or joined. 0x10000 | 0x20
  // has bits 16 and 5 set and gives AF_ZPRESCAN before AF_ZCTL; asked for 16 bits only, bit 16 is
  // left out. The nameless bit 6 still adds its blank, hence the double one before MC_ZCTL. An
  // unknown table or a count of zero or less gives an empty text.
  struct {
    uint32_t Flags;
    int Table;
    int Bits;
    const char* Names;
  } cases[] = {
      {0, FLAG_NAMES_AF, 17, ""},
      {0x1 | 0x4, FLAG_NAMES_AF, 17, " AF_RESUME AF_LEFT"},
      {0x10000 | 0x20, FLAG_NAMES_AF, 17, " AF_ZPRESCAN AF_ZCTL"},
      // Bits above the count asked for, and above the table, name nothing.
      {0x10000 | 0x1, FLAG_NAMES_AF, 16, " AF_LEFT"},
      {0xFFFE0000u, FLAG_NAMES_AF, 32, ""},
      {0x1 | 0x400000, FLAG_NAMES_M, 23, " M_LDLEVEL_IMPACT M_RUS"},
      {0x40000 | 0x2000, FLAG_NAMES_M, 23, " M_MOTOR_A M_SPINDLESTOP_PAUSE"},
      {0x800000, FLAG_NAMES_M, 23, ""},
      // The unnamed bit 6 of the command flags is the blank alone.
      {0x80 | 0x40 | 0x20, FLAG_NAMES_MC, 23, " MC_RESERVED_00  MC_ZCTL"},
      {0x400000 | 0x1, FLAG_NAMES_MC, 23, " MC_ESCAN MC_SECONDPASS"},
      {0x1, 4, 23, ""},
      {0x1, 0, 23, ""},
      {0x1, FLAG_NAMES_AF, 0, ""},
      {0x1, FLAG_NAMES_AF, -5, ""},
  };
  for (const auto& c : cases) {
    std::string out = "left over";
    FormatFlagNames(out, c.Flags, c.Table, c.Bits);
    EXPECT_EQ(out, c.Names) << std::hex << c.Flags << " table " << c.Table;
  }
}

TEST(LogFlagNames, EveryNamedAfBitInOrder) {
  std::string out;
  FormatFlagNames(out, 0x1FFFF, FLAG_NAMES_AF, 17);
  EXPECT_EQ(out,
            " AF_ZPRESCAN AF_ZBASE AF_MGSAVETESTFA AF_MGINTERLACE AF_NOERR_MGALOW AF_MOVEXFIRST"
            " AF_RETUNIDIR AF_ESW_NOERR AF_CLRABS AF_MOVEOUTSW AF_ZOFF AF_ZCTL AF_VECLAST"
            " AF_VECDIRBACK AF_RESUME AF_RIGHT AF_LEFT");
}

TEST(LogFlagNames, Actions) {
  const char* names[] = {"NULL", "LINE", "MOVE", "STOP", "VEC", "SCAN", "UNKNOWN"};
  for (int code = 0; code <= 6; ++code) EXPECT_STREQ(GetActName(code), names[code]) << code;
  // Codes outside the table, negative ones included, must not index it.
  EXPECT_STREQ(GetActName(-1), "UNKNOWN");
  EXPECT_STREQ(GetActName(255), "UNKNOWN");
}

TEST(OeDetailText, SubCodeTakesTheLowFourBitsUpToNine) {
  struct {
    int Code;
    const char* Text;
  } cases[] = {{0x1C, "/00"}, {0x07, "/07"}, {0x09, "/09"},  {0x0A, "/00"},
               {0x0F, "/00"}, {0x00, "/00"}, {0x123, "/03"}, {-1, "/00"}};
  for (const auto& c : cases) {
    std::string out = "x";
    FormatSubCode(out, c.Code);
    EXPECT_EQ(out, c.Text) << c.Code;
  }
}

TEST(OeDetailText, SuffixByErrorWord) {
  struct {
    // The error word picks the form: sensor errors cut the detail to its sub-code, so 0x17 gives
    // 07, while OE_LASERDIST prints 52 whole in decimal and OE_SPINDLE pads to three digits.
    // Errors without a detail must clear the text.
    int Err;
    int Detail;
    const char* Text;
  } cases[] = {{OE_RSENSOR, 0x17, "/07"},
               {OE_TSENSOR, 0x0C, "/00"},
               {OE_SPINDLE_ALIM, 125, ", A = 125"},
               {OE_RVERR, 5, "/05"},
               {OE_LASERDIST, 52, "/52"},
               {OE_SPINDLE, 0, "/000"},
               {OE_SPINDLE, 35, "/035"},
               {OE_ENDSW, 4, ""},
               {OE_MSP_OCD, 6, ""},
               {OE_USERBREAK, 3, ""},
               {OE_END, 3, ""}};
  for (const auto& c : cases) {
    std::string out = "x";
    FormatOeDetail(out, c.Err, c.Detail);
    EXPECT_EQ(out, c.Text) << c.Err;
  }
}
