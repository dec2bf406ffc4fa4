// The 3D scanner, milling, impact and laser engraving pages opened from the real Options dialog:
// each from its button, a bad value refused with the focus on it (838, or on the scanner page
// silently), OK storing into the edit copy (milling: into the options in force too), Reset asking
// 260, inch mode, a settings difference painted, and the milling font reaching the listing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "options/impact_page_fields.h"
#include "options/laser_page_fields.h"
#include "options/mill_page_fields.h"
#include "options/opt_page_format.h"
#include "options/scan_page_fields.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/ui/modal_answerer.h"
#include "views/listing/listing.h"
#include "views/ui/kwelt_view.h"

namespace {

// Drives the modal option pages through their widgets and compares the stored options and the
// message boxes with what was typed. A test first fills XOptions, then calls Open, then hands
// OnPage an action that runs while the page is up. Answers are queued in TScriptedUi ahead of the
// click or choice that raises the box, and its Shown list is checked once the page is gone.
// XOptionsEdit is the copy the pages write to, XOptions the options in force, so the tests tell
// the two apart by reading both. The last step cancels the dialog itself.
class OptionPagesTest : public OptionsDialogTest {
 protected:
  // Opens the page from its button and runs the action on it.
  void OnPage(CDlgOptions* dlg, int button, const std::function<void(QWidget*)>& action) {
    // The answerer must exist before the click: the page is modal, so Click comes back only after
    // the action has closed it. That is why actions may capture the test's locals by reference.
    TModalAnswerer page(action);
    Click(dlg, button);
  }
  static QString PageText(QWidget* page, int id) { return Find<QLineEdit>(page, id)->text(); }
  static bool PageOpen(QWidget* page) { return page->isVisible(); }
  // The colour comes back as 0xAARRGGBB with full alpha, so the expected values in the tests start
  // with FF.
  static QRgb BaseColor(QWidget* page, int id) {
    return Find<QWidget>(page, id)->palette().color(QPalette::Base).rgb();
  }
};

TEST_F(OptionPagesTest, EachButtonOpensItsPageAndResetAsks260WithNoPreselected) {
  const std::vector<std::pair<int, const char*>> pages = {
      {IDC_OPT_SCANNER, "3D scaner options"},
      {IDC_OPT_MILLING, "Milling"},
      {IDC_OPT_IMPACT, "Impact engraving options"},
      {IDC_OPT_LASER, "Laser engraving options"}};
  for (const auto& [button, title] : pages) {
    // A fresh script for each page keeps the count of shown boxes at one per pass of the loop.
    TScriptedUi ui;
    auto dlg = Open();
    // The Reset button has id 7 on the impact and laser pages and 3 on the other two. Ids 1 and 2
    // are OK and Cancel on all four.
    const int resetId = button == IDC_OPT_IMPACT || button == IDC_OPT_LASER ? 7 : 3;
    const std::string expected = title;
    OnPage(dlg.get(), button, [&ui, resetId, expected](QWidget* m) {
      EXPECT_EQ(m->windowTitle().toStdString(), expected);
      ui.Answer(IDNO);
      Click(m, resetId);
      Click(m, 2);
    });
    ASSERT_EQ(ui.Shown().size(), 1u) << title;
    EXPECT_EQ(ui.Shown()[0].Text, LoadStr(260));
    // With the second button as the default, a stray Enter answers No and the settings stay.
    EXPECT_TRUE(ui.Shown()[0].Flags & MB_DEFBUTTON2);
    EXPECT_TRUE(ui.StatusTexts().empty()) << "no page says it is not built";
    Click(dlg.get(), 2);
  }
}

TEST_F(OptionPagesTest, TheScannerPageRefusesSilentlyAndRoundsWhatItTakes) {
  TScriptedUi ui;
  // Twelve differs from the 5 stored below, so the last check can tell the options in force from
  // the edit copy.
  XOptions.ScanOpt.InterpSectors = 12;
  auto dlg = Open();
  OnPage(dlg.get(), IDC_OPT_SCANNER, [](QWidget* m) {
    Type(m, IDC_SCAN_LD_UNIT, "0");
    Click(m, 1);
    EXPECT_TRUE(PageOpen(m));
    // The refused 0 is replaced by the stored value, and focus returns to the field. With no
    // message box, these are the signs of the refusal that the test looks for.
    EXPECT_EQ(PageText(m, IDC_SCAN_LD_UNIT), QString::number(XOptionsEdit.K_ld_mkm));
    EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_SCAN_LD_UNIT));
    // The three fields do not convert alike: 4.5 becomes 5 and 2.5 becomes 3, so halves go up and
    // not to the even neighbour, while 1.9 becomes 1 because its fraction is dropped.
    Type(m, IDC_SCAN_SECTORS, "4.5");
    Type(m, IDC_SCAN_FILTER, "2.5");
    Type(m, IDC_SCAN_VOLUME, "1.9");
    Find<QComboBox>(m, IDC_SCAN_STL_TYPE)->setCurrentIndex(1);
    Click(m, 1);
    EXPECT_FALSE(PageOpen(m));
  });
  EXPECT_TRUE(ui.Shown().empty()) << "no message box on this page";
  EXPECT_EQ(XOptionsEdit.ScanOpt.InterpSectors, 5);
  EXPECT_EQ(XOptionsEdit.ScanOpt.SurfScanFiltCy, 3);
  EXPECT_EQ(XOptionsEdit.ScanOpt.SurfStlVolumeSz, 1);
  EXPECT_EQ(XOptionsEdit.ScanOpt.IsSurfStlTypeText, 1);
  EXPECT_EQ(XOptions.ScanOpt.InterpSectors, 12) << "the options in force wait for the dialog's OK";
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, TheScannerPageInInchesShowsInchesAndTheTouchValuesStepIntoTheCopy) {
  TScriptedUi ui;
  XOptions.IsInches = 1;
  auto dlg = Open();
  OnPage(dlg.get(), IDC_OPT_SCANNER, [](QWidget* m) {
    EXPECT_EQ(Find<QLabel>(m, IDC_SCAN_Z_UP_UNIT)->text().toStdString(), LoadStr(191));
    EXPECT_EQ(Find<QLabel>(m, IDC_SCAN_VZ_UNIT)->text().toStdString(), LoadStr(201));
    EXPECT_FALSE(Find<QWidget>(m, IDC_SCAN_Z_UP)->isEnabled());
    // The field is disabled, but setText still changes it and OK still reads it: 1 inch is stored
    // as 25.4 mm.
    Type(m, IDC_SCAN_Z_UP, "1");
    Type(m, IDC_SCAN_VZ, "3.93");
    Click(m, 1);
    EXPECT_TRUE(PageOpen(m)) << "3.93 inch/min is below 100 mm/min";
    // Z up is already in the edit copy although OK was refused because of VZ. A refused OK
    // therefore does not roll back the fields that were accepted before the bad one.
    EXPECT_NEAR(XOptionsEdit.ScanOpt.ZSafeUpLackMm, 25.4, 1e-9);
    EXPECT_EQ(PageText(m, IDC_SCAN_Z_UP), "1.000");
    // 3.94 x 25.4 = 100.076 mm/min, just over the limit and stored as 100, whereas 3.93 x 25.4 =
    // 99.822 falls short of it.
    Type(m, IDC_SCAN_VZ, "3.94");
    // A step of the arrows stores the stepped value at once.
    auto* phi = Find<CLstEdit>(m, IDC_SCAN_PHI);
    phi->setText("12.0");
    phi->StepValue(false, 1, false);
    // Checked before OK is clicked: the step from 12.0 to 12.1 has reached the edit copy by
    // itself.
    EXPECT_NEAR(XOptionsEdit.ScanOpt.PhiInterpGrad, 12.1, 1e-9);
    Click(m, 1);
    EXPECT_FALSE(PageOpen(m));
  });
  EXPECT_EQ(XOptionsEdit.ScanOpt.VzSurf, 100);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, ResetThenCancelKeepsTheDefaultsAndTheStlChoiceOnScreen) {
  TScriptedUi ui;
  // These starting values differ from what Reset must give, for instance 50 against the default
  // 10, so a Reset that did nothing would be noticed.
  XOptions.ScanOpt.InterpSectors = 30;
  XOptions.K_ld_mkm = 50;
  XOptions.ScanOpt.IsSurfStlTypeText = 1;
  auto dlg = Open();
  OnPage(dlg.get(), IDC_OPT_SCANNER, [&ui](QWidget* m) {
    Find<QComboBox>(m, IDC_SCAN_STL_TYPE)->setCurrentIndex(0);
    ui.Answer(IDYES);
    Click(m, 3);
    EXPECT_EQ(PageText(m, IDC_SCAN_LD_UNIT), "10");
    EXPECT_EQ(Find<QComboBox>(m, IDC_SCAN_STL_TYPE)->currentIndex(), 0) << "not refilled";
    // Cancel closes the page but does not bring the old values back: the checks below still find
    // the defaults in the edit copy.
    Click(m, 2);
  });
  const TOptions defaults;
  EXPECT_EQ(XOptionsEdit.K_ld_mkm, 10);
  EXPECT_EQ(XOptionsEdit.ScanOpt.InterpSectors, defaults.ScanOpt.InterpSectors);
  EXPECT_EQ(XOptionsEdit.ScanOpt.IsSurfStlTypeText, defaults.ScanOpt.IsSurfStlTypeText);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, OnlyTheMeasurementUnitIsEverPaintedAndItsPageOpensAtOnce) {
  TScriptedUi ui;
  // Minus one sets all bits of the word, so a field that stays unpainted does so because the page
  // has no mark for it, not because its bit is clear.
  gWorkThread.Results.SetDifWords[OPTDIF_SCAN3D] = -1;
  QRgb unit = 0, sectors = 0;
  QImage grab;
  {
    // OnPage does not fit here, since the page comes up by itself while the dialog opens. The
    // answerer has to be waiting before Open, and the colours are copied out because the widgets
    // are gone afterwards.
    TModalAnswerer page([&](QWidget* m) {
      EXPECT_EQ(m->windowTitle(), "3D scaner options");
      unit = BaseColor(m, IDC_SCAN_LD_UNIT);
      sectors = BaseColor(m, IDC_SCAN_SECTORS);
      QWidget* field = Find<QWidget>(m, IDC_SCAN_LD_UNIT);
      grab = field->grab().toImage();
      Click(m, 2);
    });
    auto dlg = Open();
    Click(dlg.get(), 2);
  }
  EXPECT_EQ(unit, 0xFFFFFF50u);
  EXPECT_NE(sectors, 0xFFFFFF50u);
  ASSERT_FALSE(grab.isNull());
  // The palette alone does not prove that the colour is drawn, so a pixel of the rendered field is
  // read as well, near the right edge at mid height, away from the short text.
  EXPECT_EQ(grab.pixel(grab.width() - 6, grab.height() / 2), 0xFFFFFF50u);
}

TEST_F(OptionPagesTest, MillingRefusesWithFocusStoresIntoTheOptionsInForceAndKeepsMmPerSecond) {
  TScriptedUi ui;
  XOptions.IsInches = 1;
  // The feed is kept in thousandths of a mm/s: 12000 shows as 12.00 and a typed 20 is stored as
  // 20000. A conversion from inches would give 508000 instead.
  XOptions.MillV = 12000;
  XOptions.IsRareOff = 0;  // the drive mapping is editable
  auto dlg = Open();
  OnPage(dlg.get(), IDC_OPT_MILLING, [&ui](QWidget* m) {
    EXPECT_EQ(Find<QLabel>(m, 2044)->text().toStdString(), LoadStr(620));
    EXPECT_EQ(Find<QLabel>(m, 2045)->text().toStdString(), LoadStr(620));
    EXPECT_EQ(Find<QLabel>(m, 2043)->text().toStdString(), LoadStr(191));
    EXPECT_EQ(PageText(m, IDC_MILL_FEED), "12.00");
    ui.Answer(IDOK);
    // X is named twice and Z not at all, so this is no mapping. The later "xzy" passes in lower
    // case and gives the axis numbers 0, 2, 1.
    Type(m, IDC_MILL_DRIVE_MAP, "XXY");
    Click(m, 1);
    EXPECT_TRUE(PageOpen(m));
    EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_MILL_DRIVE_MAP));
    Type(m, IDC_MILL_DRIVE_MAP, "xzy");
    Type(m, IDC_MILL_FEED, "20");
    Click(m, 1);
    EXPECT_FALSE(PageOpen(m));
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(838) + "\n\nDrive mapping:") << "no range for letters";
  EXPECT_EQ(XOptions.MillV, 20000) << "mm/s in inch mode too";
  EXPECT_EQ(XOptions.MillDriveMap, (std::array<int, 3>{0, 2, 1}));
  Click(dlg.get(), 2);
  EXPECT_EQ(XOptions.MillV, 20000) << "a later Cancel of Options keeps the page's OK";
}

TEST_F(OptionPagesTest, AContactSensorOnABoardOfFamilyKFallsBackToOffWith1219) {
  TScriptedUi ui;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  XOptions.MillSwToolType = 0;
  auto dlg = Open();
  OnPage(dlg.get(), IDC_OPT_MILLING, [&ui](QWidget* m) {
    ui.Answer(IDOK);
    // Choose is needed because setCurrentIndex does not emit activated, which stands for the
    // user's own choice. The answer to the box is queued first, as the box appears during this
    // call.
    Choose(m, IDC_MILL_SENSOR_TYPE, MILL_SENSOR_CONTACT);
    EXPECT_EQ(Find<QComboBox>(m, IDC_MILL_SENSOR_TYPE)->currentIndex(), MILL_SENSOR_OFF);
    EXPECT_FALSE(Find<QWidget>(m, IDC_MILL_SENSOR_A)->isEnabled());
    Click(m, 2);
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(1219));
  EXPECT_EQ(XOptionsEdit.MillSwToolType, MILL_SENSOR_OFF);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, AContactSensorsThicknessIsRefusedAboveItsRangeThoughTheArrowsGoFurther) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 1;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  OnPage(dlg.get(), IDC_OPT_MILLING, [&ui](QWidget* m) {
    Choose(m, IDC_MILL_SENSOR_TYPE, MILL_SENSOR_CONTACT);
    EXPECT_EQ(Find<QLabel>(m, IDC_MILL_SENSOR_A_LABEL)->text().toStdString(), LoadStr(1210));
    // The arrows reach at least 150, but OK takes no more than 100.0, so 150 is a value that the
    // arrows can produce and the page still refuses.
    EXPECT_GE(Find<CLstEdit>(m, IDC_MILL_SENSOR_A)->Params().Max, 150);
    ui.Answer(IDOK);
    Type(m, IDC_MILL_SENSOR_A, "150");
    Click(m, 1);
    EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_MILL_SENSOR_A));
    // 15 mm is inside the range and is stored in micrometres, as 15000.
    Type(m, IDC_MILL_SENSOR_A, "15");
    Click(m, 1);
    EXPECT_FALSE(PageOpen(m));
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(838) + "\n\nThickness Z: 0.0 .. 100.0 mm")
      << "the range it takes, not the arrows'";
  EXPECT_EQ(XOptions.MillSwToolZThk_Mkm, 15000);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, ANewFontSizeRenewsTheListingsFontInMilling) {
  TScriptedUi ui;
  CKweltView* view = Frame->GetMainView();
  ASSERT_NE(view, nullptr);
  XOptions.Mode = MD_MILL;
  XOptions.MillFontSize = 10;
  // Both fonts are built at size 10 before the row height is read. Otherwise the baseline could
  // come from a font of another size.
  view->SetListingFont(false, true);
  view->SetListingFont(true, true);
  const int before = view->Listing().RowHeight;
  auto dlg = Open();
  OnPage(dlg.get(), IDC_OPT_MILLING, [](QWidget* m) {
    Type(m, IDC_MILL_FONT, "40");
    Click(m, 1);
  });
  EXPECT_EQ(XOptions.MillFontSize, 40);
  // The test itself does not call SetListingFont again, so the taller rows come from the page's
  // OK.
  EXPECT_GT(view->Listing().RowHeight, before);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, ImpactFrequencyRefusedWithFocusThenStoredAndTheRampCorrectedOnce) {
  TScriptedUi ui;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  OnPage(dlg.get(), IDC_OPT_IMPACT, [&ui](QWidget* m) {
    EXPECT_TRUE(Find<QWidget>(m, IDC_IMPACT_LD_LEVEL)->isHidden());
    ui.Answer(IDOK);
    // 99.9 lies just under the lower limit of 100, which is accepted next. Frequencies are stored
    // in tenths of a hertz, so 100 becomes 1000 and the 0.4 below becomes 4.
    Type(m, IDC_IMPACT_FMAX, "99.9");
    Click(m, 1);
    EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_IMPACT_FMAX));
    Type(m, IDC_IMPACT_FMAX, "100");
    Type(m, IDC_IMPACT_MARK_FMAX, "0.4");
    Type(m, IDC_IMPACT_RAMP, "4.03");
    // Two boxes are expected in this test, and the second needs its own answer: one for the
    // refused frequency, one for the corrected ramp.
    ui.Answer(IDOK);
    Click(m, 1);
    EXPECT_TRUE(PageOpen(m));
    // The first OK only rewrites 4.03 as 4.0 and keeps the page open so the user can see the
    // change. The second OK finds nothing to correct and closes it.
    EXPECT_EQ(PageText(m, IDC_IMPACT_RAMP), "4.0");
    EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_IMPACT_RAMP));
    Click(m, 1);
    EXPECT_FALSE(PageOpen(m));
  });
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(838) + "\n\nMax frequency: 100 .. 801 Hz");
  EXPECT_EQ(ui.Shown()[1].Text, LoadStr(184));
  EXPECT_EQ(XOptionsEdit.FMax, 1000);
  EXPECT_EQ(XOptions.FMax, 1000) << "a new frequency limit takes effect at once";
  EXPECT_EQ(XOptionsEdit.MillMarkFMax, 4);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, ImpactMarksPaintTheFieldsAndTheDividerButtons) {
  TScriptedUi ui;
  gWorkThread.Results.IsSettingsFromMx = true;
  auto dlg = Open();
  // Set after Open but before the button is clicked, so the page has to read the word when it
  // opens. Two bits are set, and the neighbours Vmax and X/ must stay unpainted.
  gWorkThread.Results.SetDifWords[OPTDIF_IMPACT] = 0x2 | 0x10;
  OnPage(dlg.get(), IDC_OPT_IMPACT, [](QWidget* m) {
    EXPECT_EQ(BaseColor(m, IDC_IMPACT_FMAX), 0xFFFFC0C0u);
    EXPECT_NE(BaseColor(m, IDC_IMPACT_VMAX), 0xFFFFC0C0u);
    EXPECT_EQ(Find<CLightButton>(m, IDC_IMPACT_DIV_Y)->Look().NormalColor, 0xFFFFC0C0u);
    EXPECT_EQ(Find<CLightButton>(m, IDC_IMPACT_DIV_X)->Look().NormalColor, 0u);
    Click(m, 2);
  });
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, AnImpactDividerChoiceForYSetsTheACodeAndNeverPassesTheMachines) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 1;
  XOptions.HStep = 0x2324;
  // One hex digit per axis, X lowest, then Y, Z and A, and the divider is two to the power of the
  // digit. Y holds 2, shown as Y/4. Choosing Y/2 makes both Y and A 1, so 0x2221 becomes 0x1211.
  XOptions.HStepImpact = 0x2221;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  std::vector<bool> enabled;
  OnPage(dlg.get(), IDC_OPT_IMPACT, [&enabled](QWidget* m) {
    auto* button = Find<CLightButton>(m, IDC_IMPACT_DIV_Y);
    EXPECT_EQ(button->text(), "Y/4");
    // The menu blocks inside click() until it is closed, so the key press is queued beforehand and
    // runs from the menu's own event loop.
    QTimer::singleShot(0, [&enabled] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (QAction* a : menu->actions()) enabled.push_back(a->isEnabled());
      menu->setActiveAction(menu->actions()[1]);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    button->click();
    EXPECT_EQ(button->text(), "Y/2");
    Click(m, 1);
  });
  // The machine's HStep has 2 as its Y digit, so the items for 3 and 4 are disabled. The first
  // item is disabled too, which leaves Y/2 and Y/4.
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, false, false}));
  EXPECT_EQ(XOptionsEdit.HStepImpact, 0x1211);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, LaserRefusesWithFocusAndPaintsTheLimitAndTheSensorBox) {
  TScriptedUi ui;
  XOptions.IsInches = 1;
  XOptions.LaserType = 0;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  gWorkThread.Results.SetDifWords[OPTDIF_LASER] = 0x4000 | 0x400;
  OnPage(dlg.get(), IDC_OPT_LASER, [&ui](QWidget* m) {
    EXPECT_EQ(BaseColor(m, IDC_LASER_LIMIT), 0xFFFFFF50u);
    // The mark on this control is looked for in autoFillBackground, not in the Base colour used
    // for the text field above.
    EXPECT_TRUE(Find<QWidget>(m, IDC_LASER_PUMP_SENSOR)->autoFillBackground());
    EXPECT_FALSE(Find<QWidget>(m, IDC_LASER_R_CHECK)->autoFillBackground());
    EXPECT_EQ(Find<QLabel>(m, 1826)->text().toStdString(), LoadStr(191));
    ui.Answer(IDOK);
    Type(m, IDC_LASER_POWER_OFF, "1201");
    Click(m, 1);
    EXPECT_TRUE(PageOpen(m));
    EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_LASER_POWER_OFF));
    // The upper limit itself is accepted: 1200 seconds are stored as 1200000 milliseconds. The
    // focus of 1 inch is stored as 25400 micrometres.
    Type(m, IDC_LASER_POWER_OFF, "1200");
    Type(m, IDC_LASER_FOCUS, "1");
    Click(m, 1);
    EXPECT_FALSE(PageOpen(m));
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(838) + "\n\nPower off: 0 .. 1200 sec");
  EXPECT_EQ(XOptionsEdit.TLaserPumpManual, 1200000);
  EXPECT_EQ(XOptionsEdit.ZLaserGapMkm, 25400);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, LaserLimitByTypeAndTheLevelControlQuestions) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 1;
  XOptions.IsLaserScan = 0;
  XOptions.IsLdLevelLaser = 0;
  XOptions.LaserType = 1;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  OnPage(dlg.get(), IDC_OPT_LASER, [&ui](QWidget* m) {
    EXPECT_EQ(Find<QComboBox>(m, IDC_LASER_TYPE)->currentIndex(), 1);
    EXPECT_FALSE(Find<QWidget>(m, IDC_LASER_LD_DIV)->isEnabled());
    Type(m, IDC_LASER_LIMIT, "45.5");
    // Yes to question 850 switches on laser scanning along with level control: IsLaserScan goes
    // from 0 to 1 although the test does not touch a control for it.
    ui.Answer(IDYES);
    Find<QCheckBox>(m, IDC_LASER_LD_LEVEL)->click();
    EXPECT_TRUE(Find<QWidget>(m, IDC_LASER_LD_DIV)->isEnabled());
    Click(m, 1);
    EXPECT_FALSE(PageOpen(m));
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(850));
  EXPECT_EQ(XOptionsEdit.LTempLim, 455);
  EXPECT_EQ(XOptionsEdit.IsLaserScan, 1);
  EXPECT_EQ(XOptionsEdit.IsLdLevelLaser, 1);
  // The combo box on the dialog behind the page is read too, after the page's OK has stored the
  // new values.
  EXPECT_EQ(Find<QComboBox>(dlg.get(), IDC_OPT_LASER_SENSOR)->currentIndex(), 0);
  Click(dlg.get(), 2);
}

TEST_F(OptionPagesTest, LaserTypeSwitchShowsTheOtherTypesValuesAndKBoardRefusesLevelControl) {
  TScriptedUi ui;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  XOptions.LaserType = 0;
  // The two limits have different scales: 30 shows as 30.0, while 455 is in tenths and shows as
  // 45.5. The field's text thus tells which limit is on screen.
  XOptions.LPumpPressureLim = 30;
  XOptions.LTempLim = 455;
  XOptions.IsInches = 1;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  OnPage(dlg.get(), IDC_OPT_LASER, [&ui](QWidget* m) {
    EXPECT_EQ(Find<QLabel>(m, 1845)->text().toStdString(), LoadStr(201));
    EXPECT_EQ(PageText(m, IDC_LASER_LIMIT), "30.0");
    Type(m, IDC_LASER_LIMIT, "99");
    Choose(m, IDC_LASER_TYPE, 1);
    EXPECT_EQ(PageText(m, IDC_LASER_LIMIT), "45.5");
    Choose(m, IDC_LASER_TYPE, 0);
    EXPECT_EQ(PageText(m, IDC_LASER_LIMIT), "30.0") << "not what was typed before the switch";
    ui.Answer(IDOK);
    // On this board the click is undone: after the box with 1219 the check mark is gone again.
    Find<QCheckBox>(m, IDC_LASER_LD_LEVEL)->click();
    EXPECT_FALSE(Find<QCheckBox>(m, IDC_LASER_LD_LEVEL)->isChecked());
    Click(m, 2);
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(1219));
  Click(dlg.get(), 2);
}

}  // namespace

// A refused value names its field by the caption beside it and says the range it takes, in the
// field's format and unit, on every option page.
struct TRefusalCase {
  int Button;
  int Field;
  const char* Typed;
  const char* Named;  // what follows 838 and a blank line
};

// The parameter interface is mixed in separately because OptionPagesTest already derives from
// testing::Test. TestWithParam would bring in a second Test base.
class OptionPageRefusalTest : public OptionPagesTest,
                              public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(OptionPageRefusalTest, ABadValueNamesItsFieldAndRange) {
  const TRefusalCase& c = GetParam();
  TScriptedUi ui;
  // The expected texts are written in millimetres, so inch mode is switched off explicitly.
  XOptions.IsInches = 0;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  OnPage(dlg.get(), c.Button, [&](QWidget* m) {
    ui.Answer(IDOK);
    Type(m, c.Field, c.Typed);
    Click(m, 1);
    EXPECT_TRUE(PageOpen(m));
    EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, c.Field));
    Click(m, 2);
  });
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(838) + "\n\n" + c.Named);
  Click(dlg.get(), 2);
}

// The typed values lie just outside their ranges, such as 0.1 against a minimum of 0.2, or 341
// against a maximum of 340. Decimals follow the field, and a caption that ends in an equals sign
// gets no colon.
INSTANTIATE_TEST_SUITE_P(
    EveryPage, OptionPageRefusalTest,
    ::testing::Values(TRefusalCase{IDC_OPT_IMPACT, IDC_IMPACT_RAMP, "0.1", "Accel. standard: 0.2 .. 60.0 mm"},
                      TRefusalCase{IDC_OPT_LASER, IDC_LASER_POWER_OFF, "1201", "Power off: 0 .. 1200 sec"},
                      TRefusalCase{IDC_OPT_MILLING, IDC_MILL_DIR_DELAY, "-1",
                                   "Change direction delay: 0 .. 5000 ms"},
                      TRefusalCase{IDC_OPT_VELOCITIES, 1246, "5001", "Movement delay: 0 .. 5000 ms"},
                      TRefusalCase{IDC_OPT_ZCTL, 1410, "341", "1.5. T_REQ = 40 .. 340"}));
