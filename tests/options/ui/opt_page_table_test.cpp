// The option pages' buttons of the Options dialog: each opens its page through the dialog's
// table, and a page whose settings differ from the controller's opens at once when the dialog
// opens; a page not available yet says so in the status bar.

#include <gtest/gtest.h>

#include <set>

#include "options/opt_page_format.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/scripted_ui.h"

namespace {

TEST_F(OptionsDialogTest, EveryPageButtonHasOneRowAndEveryDifferenceWordAtMostOne) {
  std::set<int> buttons, words;
  for (const TOptPageEntry& page : OptPageTable()) {
    EXPECT_TRUE(buttons.insert(page.Button).second) << page.Button;
    if (page.DifWord != OPTDIF_NONE) {
      EXPECT_TRUE(words.insert(page.DifWord).second);
    }
    EXPECT_NE(page.DifWord, OPTDIF_MAIN);
  }
}

TEST_F(OptionsDialogTest, APageNotAvailableOpensAtOnceOnlyWhenItsWordIsSet) {
  TScriptedUi ui;
  {
    auto dlg = Open();
    EXPECT_TRUE(ui.StatusTexts().empty());
    Click(dlg.get(), 2);
  }
  gWorkThread.Results.SetDifWords[OPTDIF_INVERTER] = 1;
  auto dlg = Open();
  ASSERT_FALSE(ui.StatusTexts().empty());
  EXPECT_NE(ui.StatusText().find("Inverter"), std::string::npos);
  EXPECT_NE(ui.StatusText().find("is not available in this version yet"), std::string::npos);
  Click(dlg.get(), 2);
}

}  // namespace
