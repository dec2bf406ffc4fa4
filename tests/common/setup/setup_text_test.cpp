/*
 * Compares the setup-file text for ZCtl and MDrive with exact expected lines, each written over
 * old content that must vanish.
 */
#include "common/setup/setup_text.h"

#include <gtest/gtest.h>

TEST(SetupText, ZCtlWritesTheNamedValuesWithTheSensorKindInHex) {
  TZCtlParams p;
  for (int i = 0; i < ZCTL_N_PARAMS; ++i) p.Val[static_cast<size_t>(i)] = i * 10 - 20;
  // Replaces the 110 the loop left here, so 0x0112 appears between 100 and 120.
  p.Val[ZCTL_KIND_FIELD] = 0x112;
  std::string out = "old text";
  FormatZCtl(out, p);
  EXPECT_EQ(out,
            "ZCtl = -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0x0112, 120, 130, 140, "
            "150, 160, 170, 180, 190, 200, 210, 220, 230, 240\n");
}

TEST(SetupText, MDriveWritesThreePairs) {
  // The two trailing 0xEE bytes must not reach the text.
  const std::array<uint8_t, 8> bytes{0x0F, 0x19, 0x7F, 0x1F, 0x00, 0x0A, 0xEE, 0xEE};
  std::string out = "old text";
  FormatMDrive(out, bytes);
  EXPECT_EQ(out, "MDrive = 0x0F, 0x19,   0x7F, 0x1F,   0x00, 0x0A\n");
}
