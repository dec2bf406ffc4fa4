// The motor drive page's fields without the window: what each typed text stores, what a board
// lets the page change, the order OK reads them in, the second Y drive and the machine type.

#include "options/motor_fields.h"

#include <gtest/gtest.h>

#include <map>

#include "common/options/drive_defaults.h"

namespace {

// Searches the table by control number. An unknown number records a failure but still returns the
// first entry, since the function has to return a valid reference and ADD_FAILURE does not stop
// the test.
const TMotorField& MotorFieldOf(int control) {
  for (const TMotorField& f : MotorFields())
    if (f.Control == control) return f;
  ADD_FAILURE() << control;
  return MotorFields().front();
}

struct TMotorCase {
  int Control;
  const char* Text;
  // Empty means that the text must be refused.
  std::optional<int> Want;
};

TEST(MotorFields, TypedTextsStoreTheirValueOrAreRefused) {
  // The rows sit on both sides of each limit. Control 1576 stores thousandths: 0.05 gives 50 and
  // 50 gives 50000, while 0.04 and 50.001 are refused. Control 1568 stores the number as typed,
  // from 10 to 10000. Control 1893 takes neither a fraction nor an empty text.
  const std::vector<TMotorCase> cases = {
      {1870, "127", 127},    {1870, "128", {}},    {1870, "300", {}},      {1870, "-1", {}},
      {1893, "31", 31},      {1893, "32", {}},     {1893, "7.5", {}},      {1893, "", {}},
      {1576, "0.04", {}},    {1576, "0.05", 50},   {1576, "50", 50000},    {1576, "50.001", {}},
      {1568, "9", {}},       {1568, "10", 10},     {1568, "10000", 10000}, {1568, "10001", {}},
      {1567, "500", 500000}, {1567, "500.01", {}}, {1575, "12.5", 12500},  {1575, "x", {}},
  };
  for (const TMotorCase& c : cases)
    EXPECT_EQ(ParseMotorField(MotorFieldOf(c.Control), c.Text), c.Want)
        << c.Control << " \"" << c.Text << "\"";
}

TEST(MotorFields, TheBoardDecidesWhatThePageChanges) {
  for (const TMotorField& f : MotorFields()) {
    // Board 1 with drive kind 0 locks just these two kinds. Board 0 opens the maximum velocities
    // alone, whatever the drive kind.
    const bool current = f.Kind == MOTOR_VOLTAGE || f.Kind == MOTOR_THRESHOLD;
    const bool vmax = f.Kind == MOTOR_VMAX;
    EXPECT_TRUE(MotorFieldEnabled(f, 1, 1)) << f.Control;
    EXPECT_EQ(MotorFieldEnabled(f, 1, 0), !current) << f.Control;
    EXPECT_EQ(MotorFieldEnabled(f, 0, 1), vmax) << f.Control;
    EXPECT_EQ(MotorFieldEnabled(f, 0, 2), vmax) << f.Control;
  }
}

TEST(MotorFields, OkStoresOnlyTheBoardsFieldsAndTheSecondYDriveFollows) {
  TOptions o;
  o.SetDefaults(1, 1);
  std::map<int, std::string> texts;
  // Every control starts with the text of its stored value, so only the texts replaced below can
  // change the record or cause a refusal.
  for (const TMotorField& f : MotorFields()) texts[f.Control] = FormatMotorField(f, o);
  // One typed value lands in two places: the 100 is expected in MDrive[2] and again in MDrive[6],
  // the second Y drive.
  texts[1877] = "100";
  texts[1895] = "20";
  texts[1575] = "33.33";
  // Captures the map by reference, so texts edited later are seen by the next ReadMotorFields
  // call.
  auto text = [&texts](int control) { return texts[control]; };
  EXPECT_EQ(ReadMotorFields(o, text), 0);
  EXPECT_EQ(o.MDrive[2], 100);
  EXPECT_EQ(o.MDrive[6], 100);
  EXPECT_EQ(o.MDrive[7], 20);
  EXPECT_EQ(o.MillVFast, 33330);

  // Drive kind 0: the currents are neither read nor refused.
  o.DriveIC = 0;
  // 300 is above the limit of 127, yet the refusal comes from 1576, whose 0.04 is too small. That
  // shows 1870 is skipped for this drive kind. The result is the refused control, or 0 when all
  // passed.
  texts[1870] = "300";
  texts[1576] = "0.04";
  EXPECT_EQ(ReadMotorFields(o, text), 1576);
  o.BoardIC = 0;
  EXPECT_EQ(ReadMotorFields(o, text), 0) << "family K reads the maximum velocities alone";
}

TEST(MotorFields, TheMachineTypeIsFoundAgainOnOk) {
  TOptions o;
  o.SetDefaults(1, 1);
  o.MDriveType = 2;
  // Fills the record with the values of drive type 2 before the texts are made from it.
  RecalcMachineCfg(o, 1);
  std::map<int, std::string> texts;
  for (const TMotorField& f : MotorFields()) texts[f.Control] = FormatMotorField(f, o);
  auto text = [&texts](int control) { return texts[control]; };
  // Wipes the type after the texts were formatted, so the 2 expected below can only come from
  // recognising the values.
  o.MDriveType = 0;
  EXPECT_EQ(ReadMotorFields(o, text), 0);
  EXPECT_EQ(o.MDriveType, 2);
  // A single acceleration moved by 10 no longer matches type 2, and the record falls to type 3.
  texts[1568] = std::to_string(o.MillAMax_X + 10);
  EXPECT_EQ(ReadMotorFields(o, text), 0);
  EXPECT_EQ(o.MDriveType, 3);
}

TEST(MotorFields, SpeedsShowInMillimetresPerSecond) {
  TOptions o;
  // Start speeds are stored in thousandths, so 15000 shows as 15.00. The acceleration and the
  // MDrive value are shown unscaled.
  o.MillVStart_X = 15000;
  o.MillAMax_X = 2000;
  o.MDrive[4] = 90;
  EXPECT_EQ(FormatMotorField(MotorFieldOf(1576), o), "15.00");
  EXPECT_EQ(FormatMotorField(MotorFieldOf(1568), o), "2000");
  EXPECT_EQ(FormatMotorField(MotorFieldOf(1885), o), "90");
}

}  // namespace
