/*
 * Checks the helpers under the G-code readers: which G and M numbers are accepted, which plane an
 * arc lies in once axes are reassigned to drives, and what is logged for a code. The last two work
 * through the global XOptions, so those tests hold a TOptionsGuard while they change it.
 */
#include "toolpath/gcode/gcode_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/config/axis_order.h"
#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_folder.h"

namespace {

TEST(GCodeDialect, SupportedNumbers) {
  const int g[] = {0, 1, 2, 3, 4, 5, 17, 18, 19, 20, 21, 70, 71, 74, 90, 91, 97};
  const int m[] = {0, 1, 2, 3, 4, 5, 8, 9, 30};
  // Going through all numbers below 1000 also proves that those outside the lists are refused.
  for (int n = 0; n < 1000; ++n) {
    EXPECT_EQ(IsGCodeSupported(n, 'G'), std::find(std::begin(g), std::end(g), n) != std::end(g))
        << "G" << n;
    EXPECT_EQ(IsGCodeSupported(n, 'M'), std::find(std::begin(m), std::end(m), n) != std::end(m))
        << "M" << n;
  }
  // 1 is accepted after both G and M, so only the letter can refuse it here.
  EXPECT_FALSE(IsGCodeSupported(1, 'S'));
}

// MillDriveMap names, per drive, the axis it moves; a plane is named by the slots of its axes.
TEST(GCodeDialect, PlanesMapOntoTheDriveSlots) {
  TOptionsGuard guard;
  const struct {
    const char* Map;
    int G17, G18, G19;
  } cases[] = {{"XYZ", 17, 18, 19}, {"YXZ", 17, 19, 18}, {"ZYX", 19, 18, 17},
               {"XZY", 18, 17, 19}, {"YZX", 18, 19, 17}, {"ZXY", 19, 17, 18}};
  for (const auto& k : cases) {
    ASSERT_TRUE(ParseAxisOrder(k.Map, XOptions.MillDriveMap)) << k.Map;
    EXPECT_EQ(MapPlaneToDrives(17), k.G17) << k.Map;
    // With "YXZ", X sits in slot 1 and Z in slot 2, so the XZ plane G18 becomes G19.
    EXPECT_EQ(MapPlaneToDrives(18), k.G18) << k.Map;
    EXPECT_EQ(MapPlaneToDrives(19), k.G19) << k.Map;
    // Numbers that name no plane give 17 under every map, even where 17 itself maps elsewhere.
    EXPECT_EQ(MapPlaneToDrives(20), 17) << k.Map;
    EXPECT_EQ(MapPlaneToDrives(0), 17) << k.Map;
  }
}

TEST(GCodeDialect, UnknownNumbersAreLoggedWhileLoggingIsOn) {
  TOptionsGuard guard;
  TFakeMainFrame frame;
  TTempFolder folder;
  const std::string logPath = folder.File("wlog.kwv");
  ASSERT_TRUE(gWorkThread.OpenLogFile(logPath, false));
  XOptions.IsLogFile = 0;
  LogUnsupportedCode('G', 12);
  XOptions.IsLogFile = 1;
  LogUnsupportedCode('M', 6);
  // G97 is a supported number yet is logged: the call checks the logging option, not the dialect.
  LogUnsupportedCode('G', 97);
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  EXPECT_EQ(ReadText(logPath), "Unknown G-code: M6\nUnknown G-code: G97\n");
}

}  // namespace
