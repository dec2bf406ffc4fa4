/*
 * Checks how FormatMxErrorCode turns an error code and its detail into a code text and a message.
 * The first table runs pairs it accepts, the second pairs it refuses. Both pass in strings that
 * already hold text, so the function has to overwrite them on success and clear them on refusal.
 */
#include "link/wire/mx_error_text.h"

#include <gtest/gtest.h>

TEST(FormatMxErrorCode, NamedDetailsFollowTheMessage) {
  struct TCase {
    unsigned Code, Detail;
    const char* CodeText;
    const char* Message;
  };
  // Detail 0 is a value and not an absence: code 1 still shows it as "1 / 0" and calls it unknown,
  // and code 16 has a text of its own for it.
  const TCase cases[] = {
      {1, 3, "1 / 3", "end-switch (Y0)"},
      {1, 0, "1 / 0", "end-switch (unknown)"},
      {1, 6, "1 / 6", "end-switch (Z1)"},
      {3, 9, "3 / 9", "level sensor R fault (can't write device)"},
      {4, 6, "4 / 6", "magnet sensor T fault (receive data CRC error)"},
      {16, 0, "16 / 0", "warning (change engraving tip)"},
      {16, 3, "16 / 3", "warning (workpiece slope too big)"},
      // Details without names show only in the code text.
      {29, 5, "29 / 5", "spindle overcurrent, load is too high"},
      {39, 123, "39 / 123", "spindle inverter error"},
      // Codes without a detail ignore it.
      {2, 5, "2", "memory write fault"},
      {23, 1, "23", "axis %s: stepper motor driver error"},
      {46, 0, "46", "can't set focus with laser sensor: Z movement is differ from L value"},
      // Codes that were never assigned a message read as an unknown error.
      {13, 0, "13", "unknown error"},
      {14, 0, "14", "unknown error"},
  };
  for (const TCase& c : cases) {
    std::string codeText = "old", message = "old";
    EXPECT_TRUE(FormatMxErrorCode(c.Code, c.Detail, codeText, message)) << c.Code;
    EXPECT_EQ(codeText, c.CodeText);
    EXPECT_EQ(message, c.Message);
  }
}

TEST(FormatMxErrorCode, UnknownCodesAndDetailsBeyondTheirNamesAreRefused) {
  struct TCase {
    unsigned Code, Detail;
  };
  // The second row steps just past the named details: code 1 accepts 6 but refuses 7, and code 16
  // accepts 3 but refuses 4.
  const TCase cases[] = {{0, 0}, {47, 0}, {254, 0}, {255, 0}, {0xFFFFFFFFu, 0},
                         {1, 7}, {3, 10}, {4, 10},  {16, 4},  {1, 0xFFFFFFFFu}};
  for (const TCase& c : cases) {
    std::string codeText = "old", message = "old";
    EXPECT_FALSE(FormatMxErrorCode(c.Code, c.Detail, codeText, message))
        << c.Code << " / " << c.Detail;
    EXPECT_EQ(codeText, "");
    EXPECT_EQ(message, "");
  }
}
