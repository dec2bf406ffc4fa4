// The "3D Surface scanner" panel in the real main window in relief scanning, over a relief
// opened as the document: its edits, Reset, "Start..." and its refinement, the detail mask
// loaded from a picture or made in the Mask dialog, the relief saved as a grey bitmap, the
// relief's exports and its "Information".

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/lst_edit.h"
#include "document/layers/layer_pictures.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/picture_files.h"
#include "support/relief_files.h"
#include "support/scripted_ui.h"
#include "support/without_file_override.h"
#include "surface/relief/relief.h"
#include "surface/relief/surf_mask_worker.h"
#include "work/ui/surf_dlg.h"
#include "work/ui/surf_file_prop_dlg.h"
#include "work/ui/surf_mask_dlg.h"

namespace {

// The grid of the dome. The mask pictures, the saved bitmap and the cell counts below are all
// measured against it.
constexpr int kSurfCols = 60, kSurfRows = 40;

// SetUp brings up the frame in relief scanning but opens no document. Panel and Ui stay null until
// OpenRelief has run, so every test calls it first and uses Control, Type and StartOn only
// afterwards.
class SurfPanelWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    Frame.OnCommand(ID_MODE_RELIEF_SCAN);
    ASSERT_EQ(XOptions.Mode, 1);
    Dome = MakeReliefDome(kSurfCols, kSurfRows, 400);
  }
  // Lets go of the scripted UI while the main window still exists, ahead of the members' own
  // destruction.
  void TearDown() override { Ui.reset(); }
  // Opens the dome (without its voids when asked) and takes the panel.
  void OpenRelief(bool withVoids) {
    // A height of 0 marks a void, so each one is given a real depth before the file is written.
    // The relief then opens with nothing left to measure.
    if (!withVoids)
      for (int16_t& h : Dome.Heights)
        if (h == 0) h = -7;
    const std::string path = Home.Path + "/dome.kws";
    ASSERT_TRUE(WriteReliefDome(path, Dome));
    Frame.OpenStartDocument(path);
    ASSERT_TRUE(gRelief.IsOpen());
    // A relief opens filtered, its voids filled: with the filter off they show again.
    if (withVoids) gRelief.SetFilterState(false, false);
    // Relief scanning arranges the panel open; its Window command closes and opens it.
    ASSERT_TRUE(Frame.Panels().IsOpen(PANEL_SURFACE));
    // The command works as a toggle: the first call closes the panel and the second opens it
    // again. The pointer is taken after that, so it is the panel now standing open.
    Frame.OnCommand(ID_PANEL_SURFACE_SCANNER);
    ASSERT_FALSE(Frame.Panels().IsOpen(PANEL_SURFACE));
    Frame.OnCommand(ID_PANEL_SURFACE_SCANNER);
    Panel = dynamic_cast<CSurfDlg*>(Frame.Panels().Panel(PANEL_SURFACE));
    ASSERT_NE(Panel, nullptr);
    // Made last, so that Shown() and FileDialogs() count only what the test itself brings about.
    Ui = std::make_unique<TScriptedUi>();
  }
  template <class T>
  T* Control(int id) {
    return Panel->findChild<T*>(QString::number(id));
  }
  // Replaces the whole text by key strokes, as an operator would, and commits it with Return.
  // Setting the text directly would skip the edit's own key handling.
  void Type(int id, const QString& text) {
    auto* edit = Control<QLineEdit>(id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Refreshes the enabled states first, so a change made straight in the globals is seen at once
  // and the answer is not a stale one.
  bool StartOn() {
    Panel->UpdateEnable();
    return Control<QPushButton>(IDC_SURF_START)->isEnabled();
  }

  CMainFrame Frame;
  TReliefDome Dome;
  CSurfDlg* Panel = nullptr;
  std::unique_ptr<TScriptedUi> Ui;
};

TEST_F(SurfPanelWindow, TitleEditsAndStartFollowTheRelief) {
  OpenRelief(true);
  EXPECT_TRUE(Panel->windowTitle().startsWith("3D Surface scanner, mm"))
      << Panel->windowTitle().toStdString();
  EXPECT_EQ(Control<QLineEdit>(IDC_SURF_MAX_Z)->text(), "60.0");
  EXPECT_EQ(Control<QLineEdit>(IDC_SURF_Z_VELOCITY)->text(), "400");
  EXPECT_TRUE(Control<QCheckBox>(IDC_SURF_SHOW_MASK)->isChecked());
  // Voids left: no refinement.
  EXPECT_FALSE(StartOn());
  // Opening a mask is held back here too, while Reset does not depend on the voids.
  EXPECT_FALSE(Control<QPushButton>(IDC_SURF_OPEN_MASK)->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(IDC_SURF_RESET)->isEnabled());
  // Typed values: inside the typed range taken, outside ignored.
  struct TTyped {
    int Id;
    const char* Text;
    const char* Shown;
  };
  // The order of the rows matters, as a refused value must leave the one before it. 5001 and 99
  // both fall back to the 4000 of the first row, and 1234.6 is rounded to 1235.
  const TTyped typed[] = {{IDC_SURF_Z_VELOCITY, "4000", "4000"},
                          {IDC_SURF_Z_VELOCITY, "5001", "4000"},
                          {IDC_SURF_Z_VELOCITY, "99", "4000"},
                          {IDC_SURF_Z_VELOCITY, "1234.6", "1235"},
                          {IDC_SURF_MAX_Z, "401", "60.0"},
                          {IDC_SURF_MAX_Z, "0.5", "60.0"},
                          {IDC_SURF_MAX_Z, "abc", "60.0"},
                          {IDC_SURF_MAX_Z, "400", "400.0"},
                          {IDC_SURF_MAX_Z, "12.25", "12.2"}};
  for (const TTyped& t : typed) {
    Type(t.Id, t.Text);
    EXPECT_EQ(Control<QLineEdit>(t.Id)->text(), t.Shown) << t.Text;
  }
  EXPECT_EQ(XOptions.ScanOpt.VzSurf, 1235);
  // The edit shows 12.2, but the option keeps the 12.25 that was typed; rounding touches only the
  // display.
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.ZMaxProbeMm, 12.25);
  // The arrows stop at 2500 even from a typed 4000.
  Type(IDC_SURF_Z_VELOCITY, "4000");
  auto* velocity = Control<QLineEdit>(IDC_SURF_Z_VELOCITY);
  QTest::keyClick(velocity, Qt::Key_Up);
  // Typing reaches further than the arrows do: Up from 4000 goes down to the arrows' own limit of
  // 2500.
  EXPECT_EQ(XOptions.ScanOpt.VzSurf, 2500);
  // The first Up goes from 2499 to 2500 and the second has to stay there.
  Type(IDC_SURF_Z_VELOCITY, "2499");
  QTest::keyClick(velocity, Qt::Key_Up);
  QTest::keyClick(velocity, Qt::Key_Up);
  EXPECT_EQ(velocity->text(), "2500");
  EXPECT_EQ(XOptions.ScanOpt.VzSurf, 2500);
  // With Ctrl the arrow moves by 10, from 2500 to 2490.
  QTest::keyClick(velocity, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(XOptions.ScanOpt.VzSurf, 2490);
  // Leaving an edit takes its value.
  auto* maxZ = Control<QLineEdit>(IDC_SURF_MAX_Z);
  // No Return here: the text is set and a focus-out event is sent straight to the edit, so the
  // test does not depend on which window the desktop holds active.
  maxZ->setText("33");
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(maxZ, &leave);
  EXPECT_EQ(maxZ->text(), "33.0");
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.ZMaxProbeMm, 33);
}

TEST_F(SurfPanelWindow, StartNeedsNoVoidsAndTheMaskShown) {
  OpenRelief(false);
  // The premise of this test: with no voids left, the mask check box is the only thing that moves
  // Start until work runs.
  ASSERT_EQ(gRelief.NVoid, 0);
  EXPECT_TRUE(StartOn());
  QTest::mouseClick(Control<QCheckBox>(IDC_SURF_SHOW_MASK), Qt::LeftButton);
  EXPECT_EQ(XOptions.ScanOpt.IsShowAlphaMask, 0);
  EXPECT_FALSE(StartOn());
  // Hiding the mask stops the refinement only; a mask can still be loaded.
  EXPECT_TRUE(Control<QPushButton>(IDC_SURF_OPEN_MASK)->isEnabled());
  QTest::mouseClick(Control<QCheckBox>(IDC_SURF_SHOW_MASK), Qt::LeftButton);
  EXPECT_TRUE(StartOn());
  // Running work holds every button.
  gWorkThread.Flags.WorkRunning = true;
  EXPECT_FALSE(StartOn());
  EXPECT_FALSE(Control<QPushButton>(IDC_SURF_RESET)->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(IDC_SURF_MAX_Z)->isEnabled());
  gWorkThread.Flags.WorkRunning = false;
  EXPECT_TRUE(StartOn());
}

TEST_F(SurfPanelWindow, StartRefinesTheFinishedReliefAndAsksBeforeScanning) {
  OpenRelief(false);
  ASSERT_TRUE(StartOn());
  // Taken before the click, because refining replaces the relief's grid.
  const int32_t cols = gRelief.Columns;
  // Refined to half the step; No to the scan of the new cells starts no work.
  Ui->Answer(IDNO);
  QTest::mouseClick(Control<QPushButton>(IDC_SURF_START), Qt::LeftButton);
  ASSERT_EQ(Ui->Shown().size(), 1u);
  EXPECT_NE(Ui->Shown()[0].Text.find("Points to process:"), std::string::npos);
  // One new column goes between each pair of neighbours, so 60 columns become 60 x 2 - 1 = 119.
  EXPECT_EQ(gRelief.Columns, cols * 2 - 1);
  EXPECT_GT(gRelief.NVoid, 0);
  // The relief's picture has the refined grid's size, its new cells void.
  EXPECT_EQ(GetLyrImgWidth(false, -1), gRelief.Columns);
  EXPECT_EQ(GetLyrImgHeight(false, -1), gRelief.Rows);
  // Old cells land on even positions: (10, 10) is the former (5, 5) and keeps its height. (11, 11)
  // lies between old cells and has not been measured.
  EXPECT_EQ(GetLyrPixelAt(11, 11), 0);
  EXPECT_NE(GetLyrPixelAt(10, 10), 0);
  EXPECT_FALSE(gWorkThread.Flags.WorkRunning);
  // New cells wait to be scanned: no further refinement.
  EXPECT_FALSE(StartOn());
}

TEST_F(SurfPanelWindow, ResetAsksThenPutsTheDefaultsBack) {
  OpenRelief(true);
  Type(IDC_SURF_MAX_Z, "100");
  Type(IDC_SURF_Z_VELOCITY, "900");
  QTest::mouseClick(Control<QCheckBox>(IDC_SURF_SHOW_MASK), Qt::LeftButton);
  // Two replies are queued at once: the first click on Reset uses up No, the second Yes.
  for (int answer : {IDNO, IDYES}) Ui->Answer(answer);
  auto* reset = Control<QPushButton>(IDC_SURF_RESET);
  QTest::mouseClick(reset, Qt::LeftButton);
  // After No, both the option and the edit keep the typed values.
  EXPECT_EQ(XOptions.ScanOpt.VzSurf, 900);
  EXPECT_EQ(Control<QLineEdit>(IDC_SURF_MAX_Z)->text(), "100.0");
  QTest::mouseClick(reset, Qt::LeftButton);
  const auto shown = Ui->Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].Text, "Reset settings to defaults?");
  EXPECT_EQ(shown[1].Caption, "Warning");
  // The second button, No, is the default, so a bare Enter does not throw the settings away.
  EXPECT_EQ(shown[1].Flags & MB_DEFMASK, static_cast<unsigned>(MB_DEFBUTTON2));
  EXPECT_EQ(Control<QLineEdit>(IDC_SURF_MAX_Z)->text(), "60.0");
  EXPECT_EQ(Control<QLineEdit>(IDC_SURF_Z_VELOCITY)->text(), "400");
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.ZMaxProbeMm, 60.0);
  EXPECT_EQ(XOptions.ScanOpt.VzSurf, 400);
  EXPECT_TRUE(Control<QCheckBox>(IDC_SURF_SHOW_MASK)->isChecked());
  EXPECT_EQ(XOptions.ScanOpt.IsShowAlphaMask, 1);
}

TEST_F(SurfPanelWindow, TheDetailMaskComesFromAPictureOfTheReliefsSize) {
  OpenRelief(false);
  const std::string wrong = Home.Path + "/wrong.bmp";
  // One column too wide, which is enough for the picture to be refused.
  ASSERT_TRUE(WritePicture(wrong, kSurfCols + 1, kSurfRows, [](int, int) { return 0; }));
  // Black in the left half of every row: those cells are interpolated.
  const std::string right = Home.Path + "/right.bmp";
  ASSERT_TRUE(WritePicture(right, kSurfCols, kSurfRows,
                           [](int c, int) { return c < kSurfCols / 2 ? 0 : 200; }));
  Ui->ChooseFile(wrong);
  Ui->Answer(IDOK);
  QTest::mouseClick(Control<QPushButton>(IDC_SURF_OPEN_MASK), Qt::LeftButton);
  ASSERT_EQ(Ui->Shown().size(), 1u);
  EXPECT_EQ(Ui->Shown()[0].Text, "Image size and mask size (width/height) are different");
  // A refused picture leaves the mask untouched, not partly filled.
  EXPECT_EQ(gRelief.NDetail, 0);
  EXPECT_EQ(Control<QLabel>(IDC_SURF_PERCENT)->text(), "(0.0%)");
  // An unreadable file changes nothing.
  Ui->ChooseFile(Home.Path + "/none.bmp");
  QTest::mouseClick(Control<QPushButton>(IDC_SURF_OPEN_MASK), Qt::LeftButton);
  EXPECT_EQ(gRelief.NDetail, 0);
  Ui->ChooseFile(right);
  QTest::mouseClick(Control<QPushButton>(IDC_SURF_OPEN_MASK), Qt::LeftButton);
  // The unreadable file counts as well: a dialog was shown for each of the three tries.
  ASSERT_EQ(Ui->FileDialogs().size(), 3u);
  EXPECT_EQ(Ui->FileDialogs()[0].Filter, "Bitmap images (*.bmp)|*.bmp||");
  // The dome's top-left 3 x 3 corner is outside: never marked.
  int32_t marked = 0;
  for (int32_t r = 0; r < kSurfRows; ++r)
    for (int32_t c = 0; c < kSurfCols; ++c) {
      const uint8_t m = gRelief.MaskAt(c, r);
      const bool outside = (m & RM_OUTSIDE) != 0;
      // Detail is set exactly where the picture is black, in columns 0 to 29, and the cell is not
      // outside. An outside cell stays unmarked even under black.
      EXPECT_EQ((m & RM_DETAIL) != 0, c < kSurfCols / 2 && !outside) << c << "," << r;
      marked += (m & RM_DETAIL) ? 1 : 0;
    }
  // The stored count has to agree with the mask itself, since the panel's percentage is worked out
  // from it.
  EXPECT_EQ(gRelief.NDetail, marked);
  // The share is taken of the unmasked cells, not of all 60 x 40, so the outside corner does not
  // lower it.
  const double percent = marked * 100.0 / gRelief.NUnmasked;
  EXPECT_EQ(Control<QLabel>(IDC_SURF_PERCENT)->text(), QString::asprintf("(%.1f%%)", percent));
}

TEST_F(SurfPanelWindow, SaveWritesTheGreyBitmapWithTheDetailMaskBlack) {
  OpenRelief(false);
  // A single marked cell in the middle of the dome; its neighbour at (31, 20) stays unmarked and
  // serves as the comparison below.
  gRelief.MaskAt(30, 20) = RM_DETAIL;
  const std::string path = Home.Path + "/grey.bmp";
  Ui->ChooseFile(path);
  QTest::mouseClick(Control<QPushButton>(IDC_SURF_SAVE), Qt::LeftButton);
  EXPECT_EQ(Ui->StatusText(), "File \"" + path + "\" saved successfully");
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(kSurfCols, kSurfRows));
  EXPECT_TRUE(image.isGrayscale());
  // Row 0 of the grid is the picture's top; the masked corner and the marked cell are black.
  EXPECT_EQ(qGray(image.pixel(30, 20)), 0);
  EXPECT_EQ(qGray(image.pixel(0, 0)), 0);
  EXPECT_GT(qGray(image.pixel(31, 20)), 0);
  // The corner opposite the masked one has to carry a grey, which would fail if the picture were
  // written turned or mirrored top to bottom.
  EXPECT_GT(qGray(image.pixel(kSurfCols - 1, kSurfRows - 1)), 0);
}

TEST_F(SurfPanelWindow, CreateOpensTheMaskDialogWhoseResultReachesThePanel) {
  OpenRelief(false);
  // Switched off beforehand, so the check after the click shows that opening the dialog turns the
  // mask on.
  XOptions.ScanOpt.IsShowAlphaMask = 0;
  XOptions.ScanOpt.DetailAngle = 10;
  XOptions.ScanOpt.DetailRange = 2;
  QTest::mouseClick(Control<QPushButton>(IDC_SURF_CREATE_MASK), Qt::LeftButton);
  auto* dlg = Frame.findChild<CSurfMaskDlg*>();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  // Being modeless, the dialog leaves the click handler free to return, and the test goes on with
  // both the dialog and the panel in reach.
  EXPECT_FALSE(dlg->isModal());
  EXPECT_EQ(dlg->windowTitle(), "Mask");
  EXPECT_EQ(XOptions.ScanOpt.IsShowAlphaMask, 1);
  Panel->UpdateEnable();
  // One mask dialog at a time: the button stays off until this one has been closed and deleted.
  EXPECT_FALSE(Control<QPushButton>(IDC_SURF_CREATE_MASK)->isEnabled());
  auto* angle = dlg->findChild<QLineEdit*>(QString::number(IDC_MASK_ANGLE));
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->text(), "10.0");
  // A new angle starts the worker again; its result reaches the relief and the panel.
  angle->setFocus();
  angle->selectAll();
  QTest::keyClicks(angle, "20");
  QTest::keyClick(angle, Qt::Key_Return);
  EXPECT_EQ(XOptions.ScanOpt.DetailAngle, 20.0);
  // The worker's end is settled before its result is applied. The counts below can then read the
  // mask without a thread still at work on it.
  ASSERT_EQ(StopSurfMaskThread(gRelief, false), 1);
  ASSERT_TRUE(dlg->ApplyResult());
  int32_t marked = 0;
  for (int32_t r = 0; r < kSurfRows; ++r)
    for (int32_t c = 0; c < kSurfCols; ++c) marked += (gRelief.MaskAt(c, r) & RM_DETAIL) ? 1 : 0;
  EXPECT_GT(marked, 0);
  // Where the edge falls depends on the dome's slopes, so no fixed number is expected, only that
  // count, mask and label agree.
  EXPECT_EQ(gRelief.NDetail, marked);
  EXPECT_EQ(Control<QLabel>(IDC_SURF_PERCENT)->text(),
            QString::asprintf("(%.1f%%)", marked * 100.0 / gRelief.NUnmasked));
  // The relief's header takes over the values the mask was made with, the new angle of 20 and not
  // the 10 the dialog opened with.
  EXPECT_EQ(gRelief.Hdr->DetailAngle, 20.0);
  EXPECT_EQ(gRelief.Hdr->DetailRange, 2);
  QTest::mouseClick(dlg->findChild<QPushButton*>("2"), Qt::LeftButton);
  // The closed dialog is only marked for deletion. Without sending these events findChild would
  // still find it and the button would stay off.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Frame.findChild<CSurfMaskDlg*>(), nullptr);
  Panel->UpdateEnable();
  EXPECT_TRUE(Control<QPushButton>(IDC_SURF_CREATE_MASK)->isEnabled());
}

// Runs the command while a watcher looks at the "Information" dialog it shows, then closes it.
void RunWithInformationOpen(CMainFrame& frame, int id, const std::function<void(CSurfFileProp&)>& look) {
  // The command does not return while the dialog is open, so the look at it is queued beforehand
  // and runs in the dialog's own event loop. The flag tells a dialog that never came up from one
  // that passed its checks, as look would not have run at all.
  bool seen = false;
  QTimer::singleShot(0, &frame, [&] {
    auto* dlg = frame.findChild<CSurfFileProp*>();
    if (!dlg) return;
    seen = true;
    look(*dlg);
    QTest::mouseClick(dlg->findChild<QPushButton*>("1"), Qt::LeftButton);
  });
  frame.OnCommand(id);
  EXPECT_TRUE(seen);
}

TEST_F(SurfPanelWindow, InformationListsTheReliefAndKeepsTheColumnWidths) {
  OpenRelief(false);
  RunWithInformationOpen(Frame, ID_RELIEF_INFORMATION, [](CSurfFileProp& dlg) {
    auto* list = dlg.findChild<QTreeWidget*>(QString::number(IDC_PROP_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Information");
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->headerItem()->text(1), "Parameter");
    ASSERT_EQ(list->topLevelItemCount(), 13);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "dome.kws");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "1.1.");
    // 60 columns and 40 rows at a step of 0.2 mm give 12.0 x 8.0.
    EXPECT_EQ(list->topLevelItem(1)->text(2), "12.0 x 8.0");
    // An unusual width, so that finding it in the second dialog, a new object, shows that it was
    // carried over.
    list->setColumnWidth(1, 333);
  });
  RunWithInformationOpen(Frame, ID_RELIEF_INFORMATION, [](CSurfFileProp& dlg) {
    EXPECT_EQ(dlg.findChild<QTreeWidget*>(QString::number(IDC_PROP_LIST))->columnWidth(1), 333);
  });
}

TEST_F(SurfPanelWindow, TheExportCommandsWriteAndSaySo) {
  OpenRelief(false);
  struct TCase {
    int Id;
    const char* Name;
  };
  for (const TCase& t : {TCase{ID_SAVE_AS_STL, "Relief.STL"}, TCase{ID_SAVE_RELIEF_TRAJECTORY, "r.txt"},
                         TCase{ID_SAVE_RELIEF_BITMAP, "r.bmp"}}) {
    const std::string path = Home.Path + "/" + t.Name;
    // The file dialog is answered in advance; each command takes the one path queued for it.
    Ui->ChooseFile(path);
    Frame.OnCommand(t.Id);
    EXPECT_EQ(Ui->StatusText(), "File \"" + path + "\" saved successfully") << t.Name;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << t.Name;
  }
}

// An export that cannot be written says which file and why; the old file and the status bar's
// text stay, and a long name the user gave is written as any other.
TEST_F(SurfPanelWindow, AnExportThatFailsSaysWhichFileAndWhy) {
  OpenRelief(false);
  const std::string locked = Home.Path + "/locked";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(locked)));
  ASSERT_TRUE(WriteText(locked + "/Relief.STL", "old"));
  // Without write permission on the directory no file can be created or replaced in it, whatever
  // the mode of the old file.
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const std::string full = Home.Path + "/r.txt";
  ASSERT_TRUE(WriteText(full, "old"));
  // A marker text: a failed export that reported success would overwrite it.
  Ui->SetStatusText("earlier");

  Ui->ChooseFile(locked + "/Relief.STL");
  Ui->Answer(IDOK);
  // A privileged user passes over permission bits, so the command has to run without that right
  // for the directory to refuse it.
  ASSERT_TRUE(RunWithoutFileOverride([this] { Frame.OnCommand(ID_SAVE_AS_STL); }));
  Ui->ChooseFile(full);
  Ui->Answer(IDOK);
  {
    // The failure holds only inside this block; the reads and the last export need normal writing
    // again.
    const TFullDisk disk;
    Frame.OnCommand(ID_SAVE_RELIEF_TRAJECTORY);
  }
  const auto shown = Ui->Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text,
            "The file \"" + locked + "/Relief.STL\" cannot be written: Permission denied.");
  EXPECT_EQ(shown[1].Text, "The file \"" + full + "\" cannot be written: File too large.");
  EXPECT_EQ(Ui->StatusText(), "earlier");
  // The old contents are still whole, so a failed export must not have cut the existing file short
  // before it gave up.
  EXPECT_EQ(ReadText(locked + "/Relief.STL"), "old");
  EXPECT_EQ(ReadText(full), "old");
  ::chmod(locked.c_str(), 0755);

  // 236 letters and ".txt" make a name of 240 bytes, close to the limit of 255 on common Linux
  // file systems. Little room is left for lengthening it while writing.
  const std::string longName = Home.Path + "/" + std::string(236, 't') + ".txt";
  Ui->ChooseFile(longName);
  Frame.OnCommand(ID_SAVE_RELIEF_TRAJECTORY);
  EXPECT_EQ(Ui->StatusText(), "File \"" + longName + "\" saved successfully");
  // Still the two messages from before, so the last export raised none.
  EXPECT_EQ(Ui->Shown().size(), 2u);
}

}  // namespace
