// What the core installs for the vector import until it is built answers exactly as the
// do-nothing version does, so that installing it changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/frame/ui_services.h"
#include "document/seams/null/core/null_vec_import_services.h"
#include "support/scripted_ui.h"
#include "toolpath/services/vec_import_stand_in.h"

namespace {

// What one call left behind. The starting values are ones a real answer is unlikely to give, so an
// output the call never wrote can be told from one it set.
struct TImportAnswer {
  int Result = -99;
  int ErrorId = -99;
  std::string Converted = "untouched";
  std::vector<TScriptedUi::TShown> Shown;
};

// told: the call is to show a message box.
TImportAnswer AskImport(bool told, const std::function<int(int& errorId, std::string& converted)>& call) {
  // Each call gets a scripted UI of its own, so the boxes of the two versions are never mixed;
  // Shown is copied out before it goes.
  TScriptedUi ui;
  if (told) ui.Answer(IDOK);
  TImportAnswer a;
  a.Result = call(a.ErrorId, a.Converted);
  a.Shown = ui.Shown();
  return a;
}

// Makes the same call on both versions through their common interface and compares result, error
// id, converted name and boxes.
TEST(VecImportStandIn, AnswersAsTheDoNothingVersion) {
  TVecImportStandIn standIn;
  TNullVecImportServices none;
  using TCall = std::function<int(IVecImportServices&, int&, std::string&)>;
  const struct {
    const char* What;
    bool Told;
    TCall Call;
  } cases[] = {
      {"a DXF as vectors", true,
       [](IVecImportServices& s, int& e, std::string& out) {
         int z = 0;
         int32_t x = 0, y = 0;
         return s.ImportVecFile("/d/drawing.dxf", false, true, out, z, x, y, e);
       }},
      {"a G-code file as vectors", true,
       [](IVecImportServices& s, int& e, std::string& out) {
         int z = 0;
         int32_t x = 0, y = 0;
         return s.ImportVecFile("/d/path.nc", true, false, out, z, x, y, e);
       }},
      {"a DXF into G-code", true,
       [](IVecImportServices& s, int& e, std::string&) {
         // This call has no error id to give, so a fixed value fills the field and the comparison
         // of ErrorId says nothing here.
         e = 0;
         return s.ConvertDxfToGCode("/d/drawing.dxf", "/d/drawing.tap");
       }},
      {"a colour layer's file", false,
       [](IVecImportServices& s, int& e, std::string& out) {
         e = 0;
         // The name goes through the converted text, which lets the common comparison check it.
         out = s.MakeVecLayerFileName(3, "/d/plate.kwl");
         return 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const TImportAnswer got =
        AskImport(c.Told, [&](int& e, std::string& out) { return c.Call(standIn, e, out); });
    const TImportAnswer want =
        AskImport(c.Told, [&](int& e, std::string& out) { return c.Call(none, e, out); });
    EXPECT_EQ(got.Result, want.Result);
    EXPECT_EQ(got.ErrorId, want.ErrorId);
    EXPECT_EQ(got.Converted, want.Converted);
    // Checked against the table as well as against the other version, or two versions that both
    // wrongly stayed silent would pass.
    ASSERT_EQ(got.Shown.size(), c.Told ? 1u : 0u);
    // Equal lengths are required before the loop, which indexes both lists with one counter.
    ASSERT_EQ(want.Shown.size(), got.Shown.size());
    for (size_t i = 0; i < got.Shown.size(); ++i) {
      EXPECT_EQ(got.Shown[i].Text, want.Shown[i].Text);
      EXPECT_EQ(got.Shown[i].Caption, want.Shown[i].Caption);
    }
  }
}

}  // namespace
