/*
 * Checks the lookups that turn protocol codes into printable names. Each is given codes with names
 * along with codes that have none, among them gaps inside a range and values just past its end.
 * The lookups must answer such codes with a fixed fallback word, and that word is not the same for
 * all of them.
 */
#include "link/wire/mx_names.h"

#include <gtest/gtest.h>

#include <string>

#include "link/wire/mx_codes.h"

TEST(MxNames, PcCommandsByCode) {
  // The whole integer has to match. -0x7F and 0x181 both have 0x81 as their low byte, so a lookup
  // that cut the code down to a byte would wrongly answer GET.
  struct {
    int Code;
    const char* Name;
  } cases[] = {{0x80, "UNKNOWN"},  {0x81, "GET"},     {0x82, "STOP"},    {0x83, "RESET"},
               {0x84, "VIEW"},     {0x85, "START"},   {0x86, "INFO"},    {0x87, "WRSETUP"},
               {0x88, "RDSETUP"},  {0x89, "TEST"},    {0x8A, "EXINFO"},  {0x8B, "UNKNOWN"},
               {0x8C, "UPDDINFO"}, {0x8D, "UNKNOWN"}, {0x8E, "EXT"},     {0x8F, "UNKNOWN"},
               {0, "UNKNOWN"},     {0x01, "UNKNOWN"}, {-0x7F, "UNKNOWN"}, {0x181, "UNKNOWN"}};
  for (const auto& c : cases) EXPECT_STREQ(GetPcCmdName(c.Code), c.Name) << c.Code;
}

TEST(MxNames, HubStates) {
  // The position in this array is the state number, so both ends, 0 and 8, are states without a
  // name.
  const char* names[] = {"UNKNOWN", "BUSY", "SETUP", "WAIT", "WORK",
                         "ERROR",   "READY", "DISABLE", "UNKNOWN"};
  for (int s = 0; s <= 8; ++s) EXPECT_STREQ(GetHubStateName(s), names[s]) << s;
  EXPECT_STREQ(GetHubStateName(-1), "UNKNOWN");
  EXPECT_STREQ(GetHubStateName(255), "UNKNOWN");
}

TEST(MxNames, MachineCommandsInFull) {
  EXPECT_STREQ(GetMCmdName(0), "UNKNOWN");
  EXPECT_STREQ(GetMCmdName(MCMD_INFO), "MCMD_INFO");
  EXPECT_STREQ(GetMCmdName(MCMD_DINFO), "MCMD_DINFO");
  EXPECT_STREQ(GetMCmdName(MCMD_SWTOOL), "MCMD_SWTOOL");
  EXPECT_STREQ(GetMCmdName(15), "UNKNOWN");
  EXPECT_STREQ(GetMCmdName(-3), "UNKNOWN");
}

TEST(MxNames, ExitCodes) {
  struct {
    int Code;
    const char* Name;
  } cases[] = {{EXIT_UNKNOWN, "UNKNOWN"},   {EXIT_DONE, "DONE"},
               {EXIT_RSNOACCESS, "RSNOACCESS"}, {8, "UNKNOWN"},
               {EXIT_CANTWRSETUP, "CANTWRSETUP"}, {EXIT_STARTCOORDSDIF, "STARTCOORDSDIF"},
               {15, "???"},                 {16, "UNKNOWN"},
               {-1, "UNKNOWN"}};
  for (const auto& c : cases) EXPECT_STREQ(GetExitCodeName(c.Code), c.Name) << c.Code;
}

TEST(MxNames, ErrorWordsByTheirIndex) {
  // Ordinary error codes sit three places up in the name table: OE_ENDSW, error 1, is at 4 and
  // OE_TB6600, error 23, is at 26. The places below them hold UNKNOWN at 0, OE_USERBREAK at 1 and
  // OE_END at 2.
  struct {
    int Code;
    int Index;
    const char* Name;
  } cases[] = {{OE_OK, 3, "OK"},          {OE_ENDSW, 4, "ENDSW"},     {OE_RSV13, 16, "RSV13"},
               {OE_RSV14, 17, "RSV14"},    {OE_TB6600, 26, "TB6600"},  {OE_LDZMOVE, 49, "LDZMOVE"},
               {47, 0, "UNKNOWN"},         {253, 0, "UNKNOWN"},        {OE_END, 2, "END"},
               {OE_USERBREAK, 1, "USERBREAK"}, {256, 0, "UNKNOWN"},    {-1, 0, "UNKNOWN"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetOeNameIndex(c.Code), c.Index) << c.Code;
    EXPECT_STREQ(GetOeName(c.Code), c.Name) << c.Code;
  }
}

TEST(MxNames, OtherTables) {
  EXPECT_STREQ(GetWorkModeName(0), "MD_ENGRAVE");
  EXPECT_STREQ(GetWorkModeName(2), "MD_MILL");
  EXPECT_STREQ(GetWorkModeName(3), "UNKNOWN");
  EXPECT_STREQ(GetWorkModeName(-1), "UNKNOWN");
  EXPECT_STREQ(GetMInfName(MINF_RDWPZPOS), "MINF_RDWPZPOS");
  EXPECT_STREQ(GetMInfName(MINF_WRWPZPOS), "MINF_WRWPZPOS");
  // This lookup falls back to ERROR, unlike its neighbours here, which fall back to UNKNOWN.
  EXPECT_STREQ(GetMInfName(5), "ERROR");
  EXPECT_STREQ(GetNextActionName(0), "UNKNOWN");
  EXPECT_STREQ(GetNextActionName(NEXTACTION_MPOSSTART), "MPOSSTART");
  EXPECT_STREQ(GetNextActionName(NEXTACTION_SWTOOLCORR), "SWTOOLCORR");
  EXPECT_STREQ(GetNextActionName(14), "UNKNOWN");
  EXPECT_STREQ(GetMgModeName(0), "FA");
  EXPECT_STREQ(GetMgModeName(5), "MI_CNT");
  EXPECT_STREQ(GetMgModeName(6), "UNKNOWN");
}
