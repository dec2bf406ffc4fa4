/*
 * Checks the text shown for a failed link operation and the codes that errno values become. An
 * errno goes through Win32CodeFromErrno, and ShowLinkSysError turns the code into a prefix with
 * the direction and a description. The description comes in the language set for the string table,
 * which is shared state.
 */
#include "common/texts/link_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/texts/string_table.h"

TEST(LinkErrorText, CodeDirectionAndDescription) {
  struct {
    unsigned code;
    // 1 adds "/TX" and 0 adds "/RX"; other values, here -1 and 2, add nothing.
    int direction;
    // The two rows for code 23 differ in direction as well as in this flag.
    bool crc;
    // An unknown code keeps its prefix and the space after it: 9999 gives "(code 9999) ".
    const char* text;
  } cases[] = {
      {1167, 1, false, "(code 1167/TX) The device is not connected"},
      {5, -1, false, "(code 5) Access is denied."},
      {258, 0, false, "(code 258/RX) Timeout error"},
      {23, 0, true,
       "(code 23/RX) Data error (CRC). Check if the machine and Vorblen versions are differ.\n"},
      {23, 1, false, "(code 23/TX) Control sum error"},
      {1, -1, false, "(code 1) Incorrect function"},
      {2, -1, true, "(code 2) USB device not found"},
      {13, -1, false, "(code 13) Data error"},
      {31, -1, false, "(code 31) USB device attached general failure"},
      {87, -1, false, "(code 87) The parameter is incorrect"},
      {433, -1, false, "(code 433) No such device exists"},
      {995, -1, false, "(code 995) The I/O operation has been aborted"},
      {996, -1, false, "(code 996) The I/O operation is incomplete"},
      {6, -1, false, "(code 6) The handle is invalid."},
      {121, -1, false, "(code 121) The semaphore timeout period has expired."},
      {9999, -1, false, "(code 9999) "},
      {4294967295u, 2, false, "(code 4294967295) "},
  };
  for (auto& c : cases) EXPECT_EQ(ShowLinkSysError(c.code, c.direction, c.crc), c.text);
}

TEST(LinkErrorText, RussianTable) {
  SetStringLanguage(true);
  EXPECT_EQ(ShowLinkSysError(1167, 1, false), "(код 1167/TX) Устройство не подключено");
  // Back to English, which the other tests here expect.
  SetStringLanguage(false);
}

TEST(LinkErrorText, SystemErrorsMapToLinkCodes) {
  struct {
    int err;
    // 0 stays 0, and a value that is no errno, such as -1, becomes 31.
    unsigned code;
  } cases[] = {
      {0, 0},        {EACCES, 5},       {EPERM, 5},     {ENOENT, 2},  {ENODEV, 1167},
      {ENXIO, 1167}, {EIO, 1167},       {ETIMEDOUT, 258}, {ECANCELED, 995}, {EINVAL, 87},
      {EBUSY, 31},   {EAGAIN, 31},      {-1, 31},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Win32CodeFromErrno(c.err), c.code) << c.err;
    // Every failure the mapping gives has a description.
    if (c.code != 0) {
      // An empty description would leave exactly this prefix.
      EXPECT_NE(ShowLinkSysError(c.code, -1, false),
                "(code " + std::to_string(c.code) + ") ")
          << c.code;
    }
  }
}
