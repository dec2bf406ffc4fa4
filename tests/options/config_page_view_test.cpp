// What the machine configuration page shows: the button texts with the owed "Select...", the
// enabling by the model's equipment, the step texts and the popup menus' items.

#include "options/config_page_view.h"

#include <gtest/gtest.h>

#include <map>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "options/config_page.h"
#include "options/machine_models.h"

namespace {

// ConfigPageControls turns a page into a list of controls with text and enabled state, and the
// menu functions turn it into popup items; both are compared with what the user should see.
// ControlsOf indexes the controls by id. The result is a snapshot, so it has to be taken again
// after a choice on the page. Texts and Checked reduce a menu to its captions and to the values of
// its checked items.
std::map<int, TConfigControl> ControlsOf(const TConfigPage& page) {
  std::map<int, TConfigControl> out;
  for (const TConfigControl& c : ConfigPageControls(page)) out[c.Id] = c;
  return out;
}

// The order is kept, so comparing the result also checks the order of the items in the menu.
std::vector<std::string> Texts(const std::vector<TPopupItem>& items) {
  std::vector<std::string> out;
  for (const TPopupItem& i : items) out.push_back(i.Text);
  return out;
}

// Returns item values and not positions; an empty result means that no item is checked.
std::vector<int> Checked(const std::vector<TPopupItem>& items) {
  std::vector<int> out;
  for (const TPopupItem& i : items)
    if (i.Checked) out.push_back(i.Value);
  return out;
}

TOptions ViewStart(int boardIC) {
  TOptions o;
  o.SetDefaults(boardIC, 0);
  return o;
}

TEST(ConfigPageView, StepTexts) {
  // The first number is the step divided by 16000, the second 200 times that: 800 gives 0.05 and
  // 10. A step of 200 keeps its half as 2.5, while 32 and 1 come to less than 1 mm of screw and
  // show 0. Small steps get more decimals, so 1 is 0.0000625 rounded to 0.000063, and 16000 still
  // shows one decimal.
  const std::pair<int, const char*> cases[] = {
      {200, "0.0125mm, 2.5mm screw step"}, {400, "0.025mm, 5mm screw step"},
      {800, "0.05mm, 10mm screw step"},    {1600, "0.1mm, 20mm screw step"},
      {640, "0.04mm, 8mm screw step"},     {32, "0.002mm, 0mm screw step"},
      {4800, "0.3mm, 60mm screw step"},    {16000, "1.0mm, 200mm screw step"},
      {1, "0.000063mm, 0mm screw step"}};
  for (const auto& [step, text] : cases) EXPECT_EQ(StepText(step), text) << step;
}

TEST(ConfigPageView, OwedChoicesShowSelectAndDisableTheirDividers) {
  TConfigPage page(ViewStart(1), true);
  auto c = ControlsOf(page);
  EXPECT_EQ(c[IDC_CFG_MODEL].Text, "Select...");
  page.ChooseModel(MM_Z9A);
  // The map taken before the choice would still show the old texts.
  c = ControlsOf(page);
  EXPECT_EQ(c[IDC_CFG_MODEL].Text, "Morvell-Z9A, impact");
  EXPECT_EQ(c[IDC_CFG_STEP_X].Text, "Select...");
  EXPECT_EQ(c[IDC_CFG_STEP_Z].Text, "Select...");
  EXPECT_EQ(c[IDC_CFG_STEP_Y].Text, "0.05mm, 10mm screw step");
  // The widest divider depends on the step, so until the step is chosen there is none to show.
  // Controls 2013 and 2017 are switched together with the divider buttons for X and Z.
  EXPECT_EQ(c[IDC_CFG_DIV_X].Text, "");
  EXPECT_FALSE(c[IDC_CFG_DIV_X].Enabled);
  EXPECT_FALSE(c[2013].Enabled);
  EXPECT_FALSE(c[IDC_CFG_DIV_Z].Enabled);
  EXPECT_FALSE(c[2017].Enabled);
  EXPECT_TRUE(c[IDC_CFG_DIV_Y].Enabled);
  page.ChooseStep(AXIS_X, 1600);
  c = ControlsOf(page);
  EXPECT_EQ(c[IDC_CFG_STEP_X].Text, "0.1mm, 20mm screw step");
  // 1600 >> 5 is 50 and would still reach 48, yet the text is X/16, so the shift stops at 4.
  EXPECT_EQ(c[IDC_CFG_DIV_X].Text, "X/16");
  EXPECT_TRUE(c[IDC_CFG_DIV_X].Enabled);
  EXPECT_TRUE(c[2013].Enabled);
  // The axes are released one by one: Z still owes its step.
  EXPECT_FALSE(c[IDC_CFG_DIV_Z].Enabled);
}

TEST(ConfigPageView, TheModelsEquipmentEnablesItsChoices) {
  struct TCase {
    int Model;
    bool Sensor, LaserType, Mill;
  };
  // With no model chosen nothing is ruled out, so everything is enabled. The impact models lose
  // all three kinds of equipment, while the laser and mill models keep the laser sensor and differ
  // in the other two.
  const TCase cases[] = {{MM_NONE, true, true, true},    {MM_Z9A, false, false, false},
                         {MM_Z9, false, false, false},   {MM_Z9B, true, true, false},
                         {MM_Z9F, true, true, false},    {MM_Z9C, true, false, true},
                         {MM_Z9E, true, false, true}};
  for (const TCase& t : cases) {
    TConfigPage page(ViewStart(1), false);
    page.ChooseModel(t.Model);
    auto c = ControlsOf(page);
    EXPECT_EQ(c[IDC_CFG_LASER_SENSOR].Enabled, t.Sensor) << t.Model;
    EXPECT_EQ(c[2020].Enabled, t.Sensor) << t.Model;
    EXPECT_EQ(c[IDC_CFG_LASER_TYPE].Enabled, t.LaserType) << t.Model;
    EXPECT_EQ(c[2023].Enabled, t.LaserType) << t.Model;
    // A braced list in a loop needs a single element type, which int{...} gives to the named ids
    // beside the plain numbers.
    for (int id : {int{IDC_CFG_TOOL_SENSOR}, 2021, int{IDC_CFG_INVERTER}, 2022})
      EXPECT_EQ(c[id].Enabled, t.Mill) << t.Model << " " << id;
  }
  TConfigPage special(ViewStart(1), false);
  special.ChooseModel(MM_Z9B);
  // Power 0 makes the model special, and the inverter that MM_Z9B had disabled can be chosen
  // again: a special machine may have any equipment.
  special.ChoosePower(0);
  EXPECT_EQ(ControlsOf(special)[IDC_CFG_MODEL].Text, "Special");
  EXPECT_TRUE(ControlsOf(special)[IDC_CFG_INVERTER].Enabled);
}

TEST(ConfigPageView, ButtonTextsFollowTheRecord) {
  TOptions o = ViewStart(1);
  o.Pwr = 2;
  o.MDriveType = 3;
  o.IsDriveA = 1;
  o.IsLaserScan = 0;
  o.LaserType = 1;
  o.MillSwToolType = 2;
  o.IsSpndCtl = 1;
  o.NInvModel = 2;
  o.CurInvModel = 1;
  // The second field is left empty for one model and filled for the other, since the button adds
  // it after a comma only when there is one.
  o.InvModels[0] = {"E500", "Sunfar", "", ""};
  o.InvModels[1] = {"YL620", "", "", ""};
  TConfigPage page(o, false);
  auto c = ControlsOf(page);
  EXPECT_EQ(c[IDC_CFG_BOARD].Text, "M31");
  // No model is known but none is owed either, so the text differs from the bare "Select..." of an
  // owed choice.
  EXPECT_EQ(c[IDC_CFG_MODEL].Text, "Select model...");
  EXPECT_EQ(c[IDC_CFG_POWER].Text, "48 V");
  EXPECT_EQ(c[IDC_CFG_DRIVES].Text, "user defined");
  EXPECT_EQ(c[IDC_CFG_DRIVE_A].Text, "yes");
  EXPECT_EQ(c[IDC_CFG_LASER_SENSOR].Text, "no");
  EXPECT_EQ(c[IDC_CFG_LASER_TYPE].Text, "diode");
  EXPECT_EQ(c[IDC_CFG_TOOL_SENSOR].Text, "touch");
  EXPECT_EQ(c[IDC_CFG_INVERTER].Text, "YL620");
  page.ChooseInverter(0);
  EXPECT_EQ(ControlsOf(page)[IDC_CFG_INVERTER].Text, "E500, Sunfar");
  // "off" is an inverter that could be used but isn't; "no", a few lines down, is a model without
  // one.
  page.ChooseInverter(-1);
  EXPECT_EQ(ControlsOf(page)[IDC_CFG_INVERTER].Text, "off");
  page.ChooseDriveType(1);
  EXPECT_EQ(ControlsOf(page)[IDC_CFG_DRIVES].Text, "Morvell-Z9C (light mill)");
  page.ChooseModel(MM_Z9B);
  EXPECT_EQ(ControlsOf(page)[IDC_CFG_INVERTER].Text, "no");
  // Board 0 belongs to family K, which has no drive choice, so the type chosen above is no longer
  // shown.
  page.ChooseBoard(0);
  EXPECT_EQ(ControlsOf(page)[IDC_CFG_DRIVES].Text, "off");
  EXPECT_EQ(ControlsOf(page)[IDC_CFG_BOARD].Text, "K31");
  // What no board names.
  TOptions odd = ViewStart(1);
  odd.DriveIC = 7;
  odd.Pwr = 9;
  odd.MillSwToolType = -1;
  // The temporary page lasts until the end of this statement, and the map holds copies of the
  // controls, so c can be used afterwards. An unknown board shows question marks, while unknown
  // power and sensor values fall back to the first text of their lists.
  c = ControlsOf(TConfigPage(odd, false));
  EXPECT_EQ(c[IDC_CFG_BOARD].Text, "???");
  EXPECT_EQ(c[IDC_CFG_POWER].Text, "24/27 V");
  EXPECT_EQ(c[IDC_CFG_TOOL_SENSOR].Text, "off");
}

TEST(ConfigPageView, TheStepMenuOffersAThirdItemForAStepOfItsOwn) {
  TOptions o = ViewStart(1);
  // 800 is one of the two steps offered for X, so it is checked in place. 640 is not offered for Z
  // and has to get an item of its own.
  o.StepX = 800;
  o.StepZ = 640;
  TConfigPage page(o, false);
  auto x = StepMenu(page, AXIS_X);
  EXPECT_EQ(Texts(x), (std::vector<std::string>{"0.1mm, 20mm screw step",
                                                "0.05mm, 10mm screw step", "set other step..."}));
  EXPECT_EQ(Checked(x), std::vector<int>{800});
  EXPECT_EQ(x.back().Value, STEP_ITEM_OTHER);
  auto z = StepMenu(page, AXIS_Z);
  EXPECT_EQ(Texts(z), (std::vector<std::string>{"0.025mm, 5mm screw step",
                                                "0.0125mm, 2.5mm screw step",
                                                "0.04mm, 8mm screw step", "set other step..."}));
  // The extra item carries STEP_ITEM_KEEP and not 640, so picking it means leaving the step as it
  // is.
  EXPECT_EQ(Checked(z), std::vector<int>{STEP_ITEM_KEEP});
  EXPECT_EQ(Texts(StepMenu(page, AXIS_Y)).front(), "0.05mm, 10mm screw step");
  // An owed step offers no item of its own and checks none.
  page.ChooseModel(MM_Z9);
  // Two standard steps and the item for another step remain; the 640 of the record is not offered
  // while the choice is owed.
  EXPECT_EQ(StepMenu(page, AXIS_Z).size(), 3u);
  EXPECT_TRUE(Checked(StepMenu(page, AXIS_X)).empty());
}

TEST(ConfigPageView, MenusCheckTheCurrentChoice) {
  TOptions o = ViewStart(1);
  o.StepX = 400;
  // X is the lowest digit, so its shift is 2, or X/4. A step of 400 allows shifts up to 3, as 400
  // >> 4 is only 25, and the menu therefore ends at X/8.
  o.HStep = 0x4342;
  o.Pwr = 1;
  o.MDriveType = 2;
  o.LaserType = 0;
  o.MillSwToolType = 1;
  o.NInvModel = 1;
  o.InvModels[0] = {"E500", "Sunfar", "", ""};
  o.IsSpndCtl = 0;
  TConfigPage page(o, false);
  auto div = DividerMenu(page, AXIS_X);
  EXPECT_EQ(Texts(div), (std::vector<std::string>{"X/2", "X/4", "X/8"}));
  EXPECT_EQ(Checked(div), std::vector<int>{2});
  EXPECT_EQ(Texts(BoardMenu(page)), (std::vector<std::string>{"K31", "K32", "M31", "M32"}));
  // Values are places in the list, the same numbers ChooseBoard takes: BoardIC 1 with drive 0 is
  // place 2.
  EXPECT_EQ(Checked(BoardMenu(page)), std::vector<int>{2});
  EXPECT_EQ(Texts(PowerMenu(page)), (std::vector<std::string>{"24/27 V", "36 V", "48 V"}));
  EXPECT_EQ(Checked(PowerMenu(page)), std::vector<int>{1});
  EXPECT_EQ(Checked(DriveTypeMenu(page)), std::vector<int>{2});
  EXPECT_EQ(DriveTypeMenu(page).size(), 4u);
  EXPECT_EQ(Texts(YesNoMenu(false)), (std::vector<std::string>{"yes", "no"}));
  // This menu takes a plain value instead of the page, with 1 for yes and 0 for no.
  EXPECT_EQ(Checked(YesNoMenu(false)), std::vector<int>{0});
  EXPECT_EQ(Texts(LaserTypeMenu(page)), (std::vector<std::string>{"CO2 tube", "diode"}));
  EXPECT_EQ(Texts(ToolSensorMenu(page)), (std::vector<std::string>{"off", "press", "touch"}));
  EXPECT_EQ(Checked(ToolSensorMenu(page)), std::vector<int>{1});
  EXPECT_EQ(Texts(InverterMenu(page)), (std::vector<std::string>{"off", "E500, Sunfar"}));
  // Off has the value -1, which is also what ChooseInverter takes for it.
  EXPECT_EQ(Checked(InverterMenu(page)), std::vector<int>{-1});
  // The record fills the other menus, but a model is known only once it has been chosen on the
  // page.
  EXPECT_TRUE(Checked(ModelMenu(page)).empty());
  page.ChooseModel(MM_Z9C);
  EXPECT_EQ(Checked(ModelMenu(page)), std::vector<int>{MM_Z9C});
  // IsSpndCtl started at 0, yet off isn't checked: while the inverter is owed, off has to be
  // chosen like any model.
  EXPECT_TRUE(Checked(InverterMenu(page)).empty()) << "owed";
}

}  // namespace
