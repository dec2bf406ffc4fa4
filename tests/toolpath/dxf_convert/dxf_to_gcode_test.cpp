// The milling conversion of a drawing around its reader: the settings first, without the
// layers-by-colour box; a G-code file of the program's name that the program did not write is
// replaced only after asking; a program written is the program's own the next time.

#include "toolpath/dxf_convert/dxf_to_gcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/written_files.h"
#include "common/frame/ui_services.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"

namespace {

class TFakeDxfOptDlg final : public IDxfOptDlg {
 public:
  TFakeDxfOptDlg() { SetDxfOptDlg(this); }
  ~TFakeDxfOptDlg() override { SetDxfOptDlg(nullptr); }
  int Run(bool offerLayersByColour) override {
    Offered.push_back(offerLayersByColour);
    return Answer;
  }
  int Answer = DXF_OPT_OK;
  std::vector<bool> Offered;
};

class DxfToGCode : public ::testing::Test {
 protected:
  // A reader that writes the program, or fails with the code leaving the file as it was.
  TDxfGCodeReader Reader(int code = 0) {
    return [this, code] {
      ++Reads;
      if (code == 0) {
        EXPECT_TRUE(WriteText(Tap, "G0 Z2\r\nM30\r\n"));
      }
      return code;
    };
  }
  TTempHome Home;
  TScriptedUi Ui;
  TFakeDxfOptDlg Dlg;
  const std::string Tap = Home.File("part.tap");
  int Reads = 0;
};

TEST_F(DxfToGCode, ACancelledDialogReadsNothing) {
  Dlg.Answer = DXF_OPT_CANCEL;
  EXPECT_EQ(ConvertDxfToGCodeFile(Tap, Reader()), DXF_CONVERT_CANCELLED);
  EXPECT_EQ(Reads, 0);
  EXPECT_EQ(Dlg.Offered, std::vector<bool>{false});
}

TEST_F(DxfToGCode, TheProgramsOwnFileIsReplacedUnaskedAndAUsersOnlyOnYes) {
  ASSERT_EQ(ConvertDxfToGCodeFile(Tap, Reader()), 0);
  EXPECT_TRUE(IsWrittenFile(Tap));
  ASSERT_EQ(ConvertDxfToGCodeFile(Tap, Reader()), 0);
  EXPECT_EQ(Reads, 2);
  EXPECT_TRUE(Ui.Shown().empty());

  // The user's own program under the name.
  ASSERT_TRUE(WriteText(Tap, "(mine)\r\nM30\r\n"));
  Ui.Answer(IDNO);
  EXPECT_EQ(ConvertDxfToGCodeFile(Tap, Reader()), DXF_CONVERT_CANCELLED);
  EXPECT_EQ(Reads, 2);
  EXPECT_EQ(ReadText(Tap), "(mine)\r\nM30\r\n");
  Ui.Answer(IDYES);
  EXPECT_EQ(ConvertDxfToGCodeFile(Tap, Reader()), 0);
  EXPECT_EQ(Reads, 3);
  EXPECT_EQ(Ui.Shown().size(), 2u);
  EXPECT_TRUE(IsWrittenFile(Tap));
}

TEST_F(DxfToGCode, AFailedReadLeavesTheFileTheUsers) {
  ASSERT_TRUE(WriteText(Tap, "(mine)\r\n"));
  Ui.Answer(IDYES);
  // The reader's code goes back to the open; it said what went wrong.
  EXPECT_EQ(ConvertDxfToGCodeFile(Tap, Reader(11)), 11);
  EXPECT_FALSE(IsWrittenFile(Tap));
  EXPECT_EQ(ReadText(Tap), "(mine)\r\n");
}

}  // namespace
