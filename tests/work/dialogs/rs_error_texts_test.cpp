/*
 * Checks the texts of the communication error dialog: the state line with its countdown, the error
 * type for a USB or a serial link, and the caption. The functions build them from their arguments
 * alone, so no fixture is needed.
 */
#include "work/dialogs/rs_error_texts.h"

#include <gtest/gtest.h>

#include "common/texts/link_error_text.h"
#include "link/serial/rs_channel.h"

namespace {

// A remaining time of -1 leaves the time out, while 0 is still shown. Milliseconds are cut to
// whole seconds, so 12999 gives 12. An unknown id leaves only the time, if there is one.
TEST(RsErrorTexts, TheStateLineNamesWhatTheThreadTriesAndTheTimeLeft) {
  struct TCase {
    int StateId;
    int RemainingMs;
    const char* Text;
  };
  const TCase cases[] = {
      {820, -1, "Restarting channel..."},
      {821, -1, "Trying to connect..."},
      {820, 12999, "Time: 12 sec. Restarting channel..."},
      {821, 0, "Time: 0 sec. Trying to connect..."},
      // Any other id is no state of the link.
      {0, -1, ""},
      {404, -1, ""},
      {0, 5000, "Time: 5 sec. "},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(RsErrorStateText(c.StateId, c.RemainingMs), c.Text) << c.StateId << " " << c.RemainingMs;
}

TEST(RsErrorTexts, TheErrorTypeFollowsTheLink) {
  EXPECT_EQ(RsErrorTypeText(0, true), "");
  EXPECT_EQ(RsErrorTypeText(0, false), "");
  EXPECT_EQ(RsErrorTypeText(31, true), ShowLinkSysError(31, -1, false));
  // Bit 31 of a USB code marks a CRC mismatch.
  EXPECT_EQ(RsErrorTypeText(0x80000000u | 23, true), ShowLinkSysError(23, -1, true));
  char bits[512];
  RsGetErrType(0x0004, bits, sizeof bits);
  EXPECT_EQ(RsErrorTypeText(0x0004, false), bits);
  // Without this the comparison above would also hold if both texts were empty.
  EXPECT_NE(RsErrorTypeText(0x0004, false), "");
}

TEST(RsErrorTexts, TheCaptionNamesThePort) {
  EXPECT_EQ(RsErrorCaption(7), "Communication Error (COM7)");
}

}  // namespace
