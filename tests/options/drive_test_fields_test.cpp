// The drive test dialog's fields without its window: shown in millimetres, read back in turn
// with the first wrong one reported, reset to a new record's values, and the change that asks
// for the controller's setup to be written.

#include "options/drive_test_fields.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"

namespace {

// The six texts have the same type and are matched by position, so two swapped arguments would
// still compile. Keep them in the order of the record: length, passes, start velocity, maximum
// velocity, acceleration, reference voltage.
TDriveTestTexts Texts(const char* length, const char* passes, const char* startV,
                      const char* maxV, const char* accel, const char* ref) {
  return {length, passes, startV, maxV, accel, ref};
}

TEST(DriveTestFields, ShownInMillimetresForTheAxis) {
  TOptions o;
  // The record holds micrometres. The length is shown in whole millimetres, so 123400 becomes
  // "123", while velocities keep two rounded decimals: 12345 becomes "12.35".
  o.MillTestLenMkm = 123400;
  o.MillTestNPass = 7;
  o.MillVStart_Y = 12345;
  o.MillVMax_Y = 250000;
  o.MillAMax_Y = 900;
  // The reference voltage of axis N is at MDrive[2 * N], so axis 1 reads index 2 and axis 2 reads
  // index 4.
  o.MDrive[2] = 99;
  // The unit setting changes nothing: the labels say mm.
  o.IsInches = 1;
  EXPECT_EQ(FormatDriveTestFields(o, 1), Texts("123", "7", "12.35", "250.00", "900", "99"));
}

TEST(DriveTestFields, EachFieldIsCheckedInTurn) {
  struct TCase {
    const char* Name;
    TDriveTestTexts In;
    // The index of the first refused field. DTF_COUNT, one past the fields, means that nothing was
    // refused.
    int Wrong;
  };
  // Each refused row spoils one field of the good row, so the returned index can be blamed on that
  // field alone. The rows sit close to the limits: 1000 mm is taken and 1000.6 refused, and 10001
  // passes are one too many.
  const TCase cases[] = {
      {"all good", Texts("100", "2", "5", "50", "800", "60"), DTF_COUNT},
      {"0.5 mm refused", Texts("0.5", "2", "5", "50", "800", "60"), DTF_LENGTH},
      {"1000 mm taken", Texts("1000", "2", "5", "50", "800", "60"), DTF_COUNT},
      {"1000.6 mm refused", Texts("1000.6", "2", "5", "50", "800", "60"), DTF_LENGTH},
      {"a length that is no number", Texts("1e", "2", "5", "50", "800", "60"), DTF_LENGTH},
      {"an empty length", Texts("", "2", "5", "50", "800", "60"), DTF_LENGTH},
      {"a huge length", Texts("1e300", "2", "5", "50", "800", "60"), DTF_LENGTH},
      {"0 passes", Texts("10", "0", "5", "50", "800", "60"), DTF_PASSES},
      {"10001 passes", Texts("10", "10001", "5", "50", "800", "60"), DTF_PASSES},
      {"passes not whole", Texts("10", "2.5", "5", "50", "800", "60"), DTF_PASSES},
      {"start velocity 0.04", Texts("10", "2", "0.04", "50", "800", "60"), DTF_START_V},
      {"start velocity 50.01", Texts("10", "2", "50.01", "50", "800", "60"), DTF_START_V},
      {"max velocity 500.1", Texts("10", "2", "5", "500.1", "800", "60"), DTF_MAX_V},
      {"acceleration 9", Texts("10", "2", "5", "50", "9", "60"), DTF_ACCEL},
      {"reference voltage 128", Texts("10", "2", "5", "50", "800", "128"), DTF_REF_VOLTAGE},
      {"reference voltage -1", Texts("10", "2", "5", "50", "800", "-1"), DTF_REF_VOLTAGE},
  };
  for (const TCase& c : cases) {
    // A new record per case keeps the values stored by an earlier row from hiding a failure in
    // this one.
    TOptions o;
    EXPECT_EQ(StoreDriveTestFields(o, 2, 1, c.In), c.Wrong) << c.Name;
    // Axis and direction are stored even when a field is refused, so they must not depend on the
    // outcome of the field checks.
    EXPECT_EQ(o.MillTestCurCh, 2) << c.Name;
    EXPECT_EQ(o.MillTestDirZ, 1) << c.Name;
  }
}

// Storing is not all or nothing. Fields are written as they are checked, and the first wrong one
// ends the work. Here length, passes and start velocity are in the record by the time the maximum
// velocity "0" is refused. A caller that wants the old values back after a refusal has to keep its
// own copy.
TEST(DriveTestFields, StoredFieldsBeforeTheWrongOneStay) {
  TOptions o;
  const TOptions before = o;
  EXPECT_EQ(StoreDriveTestFields(o, 0, 0, Texts("12.5", "3", "7.25", "0", "800", "60")),
            DTF_MAX_V);
  EXPECT_EQ(o.MillTestLenMkm, 12500);
  EXPECT_EQ(o.MillTestNPass, 3);
  EXPECT_EQ(o.MillVStart_X, 7250);
  EXPECT_EQ(o.MillVMax_X, before.MillVMax_X);
  // The acceleration "800" is valid but comes after the refused field, so it is never reached and
  // the old value stays.
  EXPECT_EQ(o.MillAMax_X, before.MillAMax_X);
}

TEST(DriveTestFields, InchModeKeepsMillimetres) {
  TOptions o;
  // With inches on, a start velocity of "2.5" must still be stored as 2500 micrometres per second.
  // Converted from inches it would be 63500.
  o.IsInches = 1;
  ASSERT_EQ(StoreDriveTestFields(o, 1, 0, Texts("100", "1", "2.5", "40", "700", "50")),
            DTF_COUNT);
  EXPECT_EQ(o.MillTestLenMkm, 100000);
  EXPECT_EQ(o.MillVStart_Y, 2500);
  EXPECT_EQ(o.MillVMax_Y, 40000);
  EXPECT_EQ(o.MillAMax_Y, 700);
  EXPECT_EQ(o.MDrive[2], 50);
}

TEST(DriveTestFields, ResetKeepsAxisAndDirections) {
  TOptions o;
  const TOptions fresh;
  o.MillTestCurCh = 1;
  // Flipping the default direction makes the later check meaningful: had the reset touched it, the
  // value would be back at the default.
  o.MillTestDirY = 1 - fresh.MillTestDirY;
  o.MillTestLenMkm = 5000;
  o.MillTestNPass = 9;
  o.MillVStart_Y = 60;
  o.MillVMax_Y = 70;
  o.MillAMax_Y = 80;
  o.MDrive[2] = 1;
  // A value on axis X that differs from the one given to Y, so that a reset reaching the wrong
  // axis shows up.
  o.MillVStart_X = 61;
  // The reset covers the length, the passes and the drive values of the axis passed in, and takes
  // them from a newly constructed record. The expected values are therefore read from `fresh` and
  // not written as numbers, and a changed default needs no change here.
  ResetDriveTestValues(o, 1);
  EXPECT_EQ(o.MillTestCurCh, 1);
  EXPECT_EQ(o.MillTestDirY, 1 - fresh.MillTestDirY);
  EXPECT_EQ(o.MillTestLenMkm, fresh.MillTestLenMkm);
  EXPECT_EQ(o.MillTestNPass, fresh.MillTestNPass);
  EXPECT_EQ(o.MillVStart_Y, fresh.MillVStart_Y);
  EXPECT_EQ(o.MillVMax_Y, fresh.MillVMax_Y);
  EXPECT_EQ(o.MillAMax_Y, fresh.MillAMax_Y);
  EXPECT_EQ(o.MDrive[2], fresh.MDrive[2]);
  // Another axis's drive is not the test's.
  EXPECT_EQ(o.MillVStart_X, 61);
}

TEST(DriveTestFields, OnlyTheAxissDriveSettingsAskForTheSetup) {
  const TOptions before;
  struct TCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table may not capture anything. Each one
    // gets the record to alter as its argument.
    void (*Change)(TOptions&);
    bool Changed;
  };
  // The comparison is made for axis 2, whose fields end in _Z and whose reference voltage is
  // MDrive[4]. The neighbouring MDrive[5] must not count, so the bytes cannot be compared as a
  // pair. Length and passes belong to the test program and not to the drive settings, so they ask
  // for nothing either.
  const TCase cases[] = {
      {"nothing", [](TOptions&) {}, false},
      {"length and passes", [](TOptions& o) { o.MillTestLenMkm += 1000; o.MillTestNPass += 1; },
       false},
      {"start velocity", [](TOptions& o) { o.MillVStart_Z += 1; }, true},
      {"acceleration", [](TOptions& o) { o.MillAMax_Z += 1; }, true},
      {"max velocity", [](TOptions& o) { o.MillVMax_Z += 1; }, true},
      {"reference voltage", [](TOptions& o) { o.MDrive[4] ^= 1; }, true},
      {"overcurrent byte", [](TOptions& o) { o.MDrive[5] ^= 1; }, false},
      {"another axis", [](TOptions& o) { o.MillVStart_X += 1; }, false},
  };
  for (const TCase& c : cases) {
    // Each case starts again from the unchanged record, so exactly one kind of change is compared
    // at a time.
    TOptions after = before;
    c.Change(after);
    EXPECT_EQ(DriveTestSettingsChanged(before, after, 2), c.Changed) << c.Name;
  }
}

}  // namespace
