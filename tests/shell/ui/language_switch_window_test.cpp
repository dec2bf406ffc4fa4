// The language chosen in the options while the program runs: a G-code program open in milling
// keeps its listing as the file's own bytes and its 3D view, and the windows speak the new
// language.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/doc_frame_services.h"
#include "options/ui/dlg_options.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/file_contents.h"
#include "support/test_data.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"
#include "views/listing/listing.h"
#include "views/listing/listing_rows.h"
#include "views/listing/toolpath_listing_source.h"
#include "views/ui/kwelt_view.h"

namespace {

// The English texts come back for the tests that run after this one.
struct TLsEnglishAfter {
  TLsEnglishAfter() = default;
  TLsEnglishAfter(const TLsEnglishAfter&) = delete;
  TLsEnglishAfter& operator=(const TLsEnglishAfter&) = delete;
  ~TLsEnglishAfter() { SetStringLanguage(false); }
};

class LanguageSwitchWindow : public TFrameTest {
 protected:
  LanguageSwitchWindow() {
    XOptions.VorblenLang = 1;
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame.emplace();
    Frame->OnCreate();
    Frame->resize(900, 700);
    Frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&*Frame));
  }
  ~LanguageSwitchWindow() override {
    Frame->SetCloseWithoutSaving(true);
    Frame.reset();
    gRecentDocs = TRecentDocs();
  }
  // File > Options..., the language combo set to index and OK.
  void ChooseLanguage(int index) {
    AnswerModalsInTest();
    TModalAnswerer options([index](QWidget* modal) {
      auto* lang = modal->findChild<QComboBox*>(QString::number(IDC_OPT_LANG));
      ASSERT_NE(lang, nullptr);
      lang->setCurrentIndex(index);
      auto* ok = modal->findChild<QAbstractButton*>(QString::number(IDOK));
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
    Frame->RunOptionsDlg(0);
    QApplication::processEvents();
  }
  // The texts of the listing's rows as the view plans them.
  std::vector<std::string> ListedLines() {
    TToolpathListingSource source;
    const TListing& listing = Frame->GetMainView()->Listing();
    std::vector<std::string> lines;
    for (const TListingRow& row : PlanListingRows(listing, source, TListingStyle{}))
      lines.push_back(row.Text);
    return lines;
  }
  TLsEnglishAfter English;
  std::optional<CMainFrame> Frame;
};

TEST_F(LanguageSwitchWindow, AProgramOpenInMillingKeepsItsListingBytesThroughTheSwitch) {
  ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
  // A comment in code page 1251, as programs written for the machine carry them.
  const std::string path = Home.Path + "/cp1251.tap";
  const std::string second = "(\xCA\xEE\xED\xF2\xF3\xF0 1)";
  ASSERT_TRUE(WriteText(path, "G0 X0 Y0 Z5\r\n" + second + "\r\nG1 Z-1 F300\r\nG1 X10 Y5\r\nM30\r\n"));
  AnswerModalsInTest();
  ASSERT_NE(gDoc->OpenFile(path, 2), 0);
  QApplication::processEvents();
  ASSERT_EQ(gToolpath.LineCount, 5);
  const std::vector<std::string> before = ListedLines();
  ASSERT_GE(before.size(), 5u);
  EXPECT_EQ(before[1], second);

  ChooseLanguage(2);
  ASSERT_TRUE(IsStringLanguageRussian());
  EXPECT_EQ(gToolpath.LineCount, 5);
  EXPECT_EQ(ListedLines(), before);
  const QImage shown = Frame->GetMainView()->viewport()->grab().toImage();
  EXPECT_FALSE(shown.isNull());

  ChooseLanguage(1);
  EXPECT_EQ(ListedLines(), before);
}

}  // namespace
