// The language chosen in the options while the program runs: a G-code program open in milling
// keeps its listing as the file's own bytes, the scanner page's STL choices follow the language,
// and in every work mode the main window, its panels, the options and their pages show no word
// of the other language where the tables know one.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "common/texts/ui_texts.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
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

// A shown text of the other language where the tables know the one in use.
bool LsSpeaksOther(const QString& shown, bool russian) {
  if (shown.isEmpty()) return false;
  const std::string text = shown.toStdString();
  if (russian) {
    const std::string ru = RussianUiText(text);
    return !ru.empty() && ru != text;
  }
  return UiText(text) != text;
}

// The texts of the window and its children that speak the other language, with where they are.
std::vector<std::string> LsOtherTexts(QWidget* root, bool russian) {
  std::vector<std::string> found;
  const auto check = [&](QWidget* w, const QString& text) {
    if (LsSpeaksOther(text, russian))
      found.push_back(root->objectName().toStdString() + "/" + w->metaObject()->className() +
                      " \"" + text.toStdString() + "\"");
  };
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (!w->isVisibleTo(root) && w != root) continue;
    if (w->isWindow()) check(w, w->windowTitle());
    if (auto* l = qobject_cast<QLabel*>(w)) check(w, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) check(w, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) check(w, g->title());
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) check(w, c->itemText(i));
    if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w))
      for (QAction* a : w->actions()) check(w, a->text());
  }
  return found;
}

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
  // File > Options..., then the page of the button; action sees the page; both are cancelled.
  void OnOptionsPage(int button, const std::function<void(QWidget*)>& action) {
    AnswerModalsInTest();
    TModalAnswerer options([&](QWidget* modal) {
      if (button) {
        TModalAnswerer page([&](QWidget* inner) {
          action(inner);
          inner->findChild<QAbstractButton*>(QString::number(IDCANCEL))->click();
        });
        modal->findChild<QAbstractButton*>(QString::number(button))->click();
      } else {
        action(modal);
      }
      modal->findChild<QAbstractButton*>(QString::number(IDCANCEL))->click();
    });
    Frame->RunOptionsDlg(0);
  }
  // Every shown window of the program and the options with their pages.
  std::vector<std::string> OtherLanguageTexts(bool russian) {
    std::vector<std::string> found;
    const auto add = [&](QWidget* w) {
      for (std::string& t : LsOtherTexts(w, russian)) found.push_back(std::move(t));
    };
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) add(w);
    for (int button :
         {0, int{IDC_OPT_SCANNER}, int{IDC_OPT_MILLING}, int{IDC_OPT_IMPACT}, int{IDC_OPT_LASER}})
      OnOptionsPage(button, add);
    return found;
  }
  TLsEnglishAfter English;
  std::optional<CMainFrame> Frame;
};

TEST_F(LanguageSwitchWindow, AProgramOpenInMillingKeepsItsListingBytesThroughTheSwitch) {
  ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
  // A comment in code page 1251, as programs written for the machine carry them.
  const std::string path = Home.Path + "/cp1251.tap";
  const std::string second = "(\xCA\xEE\xED\xF2\xF3\xF0 1)";
  ASSERT_TRUE(
      WriteText(path, "G0 X0 Y0 Z5\r\n" + second + "\r\nG1 Z-1 F300\r\nG1 X10 Y5\r\nM30\r\n"));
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

  ChooseLanguage(1);
  EXPECT_EQ(ListedLines(), before);
  // The fast plunge switch reads the program again as well.
  const int plunge = XOptions.IsMillFastZPlunge;
  Frame->OnCommand(ID_FAST_Z_PLUNGE);
  ASSERT_NE(XOptions.IsMillFastZPlunge, plunge);
  EXPECT_EQ(ListedLines(), before);
}

TEST_F(LanguageSwitchWindow, TheScannerPagesStlChoicesFollowTheLanguage) {
  const std::vector<std::pair<int, QStringList>> cases = {{2, {"Двоичный", "Текстовой"}},
                                                          {1, {"Binary", "Text"}}};
  for (const auto& [language, items] : cases) {
    ChooseLanguage(language);
    QStringList shown;
    OnOptionsPage(IDC_OPT_SCANNER, [&shown](QWidget* page) {
      auto* stl = page->findChild<QComboBox*>("1974");
      ASSERT_NE(stl, nullptr);
      for (int i = 0; i < stl->count(); ++i) shown << stl->itemText(i);
    });
    EXPECT_EQ(shown, items) << "language " << language;
  }
}

// Qt's own windows (the file dialog, standard buttons) follow the switch through Qt's translation.
TEST_F(LanguageSwitchWindow, QtsOwnButtonsFollowTheLanguage) {
  const std::vector<std::pair<int, QString>> cases = {{2, "Отмена"}, {1, "Cancel"}};
  for (const auto& [language, cancel] : cases) {
    ChooseLanguage(language);
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), cancel) << "language " << language;
  }
}

TEST_F(LanguageSwitchWindow, EveryModesWindowsSpeakOnlyTheChosenLanguageWhereTheTablesKnowIt) {
  for (int mode : {MD_ENGRAVE, MD_MILL, MD_SURF}) {
    ASSERT_TRUE(DocFrameServices().SetWorkMode(mode));
    ChooseLanguage(2);
    ASSERT_TRUE(IsStringLanguageRussian());
    for (const std::string& t : OtherLanguageTexts(true))
      ADD_FAILURE() << "mode " << mode << ": " << t;
    ChooseLanguage(1);
    ASSERT_FALSE(IsStringLanguageRussian());
    for (const std::string& t : OtherLanguageTexts(false))
      ADD_FAILURE() << "mode " << mode << ": " << t;
  }
}

}  // namespace
