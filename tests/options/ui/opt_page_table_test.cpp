// The option pages' buttons of the Options dialog: each opens its page through the dialog's
// table, and a page whose settings differ from the controller's opens at once when the dialog
// opens.

#include <gtest/gtest.h>

#include <set>

#include "options/opt_page_format.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"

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

TEST_F(OptionsDialogTest, APageOpensAtOnceOnlyWhenItsWordIsSet) {
  TScriptedUi ui;
  {
    auto dlg = Open();
    Click(dlg.get(), 2);
  }
  gWorkThread.Results.SetDifWords[OPTDIF_INVERTER] = 1;
  std::string opened;
  std::unique_ptr<CDlgOptions> dlg;
  {
    TModalAnswerer page([&opened](QWidget* p) {
      opened = p->windowTitle().toStdString();
      Click(p, 2);
    });
    dlg = Open();
  }
  EXPECT_EQ(opened, "Frequency Inverter");
  EXPECT_TRUE(ui.StatusTexts().empty());
  Click(dlg.get(), 2);
}

}  // namespace
