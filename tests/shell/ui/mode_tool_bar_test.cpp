/*
 * Checks the mode toolbar of the real main frame and the picture files behind it. The frame tests
 * set XOptions first and then call SetModeMenu, which lays the bar out for those options. Pictures
 * are judged by drawing them and reading pixels, so an icon that exists but draws nothing still
 * fails. The last two tests need no frame: they compare the toolbar's resource folder with the
 * command tables and try the icons under a theme that does not exist.
 */
#include "shell/ui/mode_tool_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>
#include <set>
#include <string>

#include "common/frame/dpi_scale.h"
#include "shell/command_ids.h"
#include "shell/command_tables.h"
#include "shell/toolbar_pictures.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/program_icon.h"

namespace {

class ModeToolBar : public TFrameTest {};

constexpr int kModes[] = {MD_ENGRAVE, MD_SURF, MD_MILL};

// The picture drawn at that side has some opaque pixels: a picture that failed to load or
// draw is all transparent.
bool Draws(const QIcon& icon, int side) {
  const QImage image = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // More than half opaque, out of 255, so a faint trace at the edges does not count as a
      // picture.
      if (qAlpha(image.pixel(x, y)) > 128) return true;
    }
  }
  return false;
}

// A fixed 24 x 24 drawing, so that two icons can be compared pixel by pixel.
QImage Drawn(const QIcon& icon) { return icon.pixmap(24, 24).toImage(); }

// The picture side the frame's screen and the options ask for.
int ExpectedSide(const CMainFrame& f) {
  // Adding 0.5 before the cut rounds to the nearest whole dpi: 95.6 becomes 96, not 95.
  const int dpiY = static_cast<int>(f.screen()->logicalDotsPerInchY() + 0.5);
  // Reads IsBigIcons at the moment of the call, so a test must set the option first.
  return kToolbarPictureSide * GetToolbarImageScale(GetDpiScale(dpiY), XOptions.IsBigIcons != 0);
}

// Whole-window pictures for a person to judge, when VORBLEN_SCREENSHOTS names a folder.
void SaveScreenshot(CMainFrame& f, int mode) {
  const QString folder = qEnvironmentVariable("VORBLEN_SCREENSHOTS");
  // An unset variable reads as empty, so an ordinary run writes no files.
  if (folder.isEmpty()) return;
  const QString path = QDir(folder).filePath(QString("toolbar_mode%1.png").arg(mode));
  EXPECT_TRUE(f.grab().save(path)) << path.toStdString();
}

}  // namespace

TEST_F(ModeToolBar, At1280PixelsEveryButtonOfEveryModeShowsItsPicture) {
  CMainFrame f;
  f.OnCreate();
  f.resize(1280, 1024);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  auto* bar = f.findChild<CModeToolBar*>("59392");
  ASSERT_NE(bar, nullptr);
  // Big icons too: the engraving bar then just fits.
  for (int big : {1, 0}) {
    XOptions.IsBigIcons = big;
    for (int mode : kModes) {
      XOptions.Mode = mode;
      f.SetModeMenu(mode);
      // Lets the pending layout and show events run; the geometry read below would otherwise be
      // that of the mode before.
      QApplication::processEvents();
      const int side = ExpectedSide(f);
      EXPECT_EQ(bar->PictureSide(), side) << big << " " << mode;
      EXPECT_EQ(bar->iconSize(), QSize(side, side)) << big << " " << mode;
      // Nothing waits behind the overflow button.
      auto* overflow = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
      // The bar may have no such button or keep it hidden; either means that all actions fit.
      EXPECT_TRUE(overflow == nullptr || !overflow->isVisible()) << big << " " << mode;
      for (QAction* a : bar->actions()) {
        if (a->isSeparator()) continue;
        const int cmd = a->data().toInt();
        EXPECT_TRUE(Draws(a->icon(), side)) << big << " " << mode << " " << cmd;
        EXPECT_FALSE(a->toolTip().isEmpty()) << mode << " " << cmd;
        QWidget* button = bar->widgetForAction(a);
        ASSERT_NE(button, nullptr) << mode << " " << cmd;
        EXPECT_TRUE(button->isVisible()) << big << " " << mode << " " << cmd;
        EXPECT_TRUE(bar->rect().contains(button->geometry())) << big << " " << mode << " " << cmd;
        // A button is 7 pixels larger than its picture both ways: a side of 24 would give 31 x 31.
        EXPECT_EQ(button->size(), QSize(side + 7, side + 7)) << big << " " << mode << " " << cmd;
      }
      // The file name holds only the mode, so pictures of both sizes would overwrite each other;
      // only the small ones are saved.
      if (!big) SaveScreenshot(f, mode);
    }
  }
}

TEST_F(ModeToolBar, BigIconsDoubleThePictures) {
  CMainFrame f;
  f.OnCreate();
  // From 189.5 on, the dpi rounds to 190 or more; there the factor of big + 1 expected below does
  // not hold.
  if (f.screen()->logicalDotsPerInchY() >= 189.5) GTEST_SKIP() << "the screen doubles them already";
  auto* bar = f.findChild<CModeToolBar*>("59392");
  for (int big : {0, 1}) {
    XOptions.IsBigIcons = big;
    // The mode stays the same; the call is repeated so that the bar takes up the changed option.
    f.SetModeMenu(XOptions.Mode);
    EXPECT_EQ(bar->PictureSide(), kToolbarPictureSide * (big + 1)) << big;
    EXPECT_EQ(bar->widgetForAction(bar->actions().first())->width(),
              kToolbarPictureSide * (big + 1) + 7)
        << big;
  }
}

TEST_F(ModeToolBar, TheMenusKeepTheirCaptionsWithoutPictures) {
  CMainFrame f;
  f.OnCreate();
  for (int mode : kModes) {
    XOptions.Mode = mode;
    f.SetModeMenu(mode);
    for (int cmd : GetToolbarButtons(GetModeResourceId(mode))) {
      // An entry of 0 names no command, so there is no action to ask.
      if (cmd != 0) {
        EXPECT_FALSE(f.Menus().Action(cmd)->isIconVisibleInMenu()) << cmd;
      }
    }
  }
}

TEST_F(ModeToolBar, TheWindowAndTheProgramShowTheProgramsIcon) {
  CMainFrame f;
  EXPECT_TRUE(Draws(f.windowIcon(), 32));
  // QIcon has no comparison of its own, so the drawn pixels are compared.
  EXPECT_EQ(f.windowIcon().pixmap(32, 32).toImage(), ProgramIcon().pixmap(32, 32).toImage());
  for (int side : {16, 32, 48, 256}) EXPECT_TRUE(Draws(ProgramIcon(), side)) << side;
}

TEST(ToolbarPictureFiles, EveryFileIsAPictureOnTheGridOfOneToolbarCommand) {
  std::set<std::string> used;
  for (int res : {RES_ENGRAVE, RES_SURF, RES_MILL}) {
    for (int cmd : GetToolbarButtons(res)) {
      if (cmd != 0) used.insert(GetToolbarPicture(cmd).File);
    }
  }
  const QDir dir(":/pictures/toolbar");
  std::set<std::string> files;
  for (const QString& name : dir.entryList(QDir::Files)) {
    files.insert(name.toStdString());
    QSvgRenderer svg(dir.filePath(name));
    EXPECT_TRUE(svg.isValid()) << name.toStdString();
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, kToolbarPictureSide, kToolbarPictureSide))
        << name.toStdString();
  }
  // Equality works both ways: a file no command uses fails, and so does a command whose file is
  // missing. A picture shared by two commands counts once.
  EXPECT_EQ(files, used);
  EXPECT_TRUE(QSvgRenderer(QString(":/pictures/vorblen.svg")).isValid());
}

TEST(ToolbarPictureFiles, AThemeWithoutThePictureLeavesOurs) {
  // The theme name belongs to the whole process, so it is kept here and put back after the loop.
  // The checks between are EXPECTs, which do not leave the test before that.
  const QString theme = QIcon::themeName();
  QIcon::setThemeName("no-such-theme");
  for (int cmd : {ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_ZOOM_100}) {
    const QIcon ours(QString(":/pictures/toolbar/") + GetToolbarPicture(cmd).File);
    EXPECT_EQ(Drawn(ToolbarIcon(cmd)), Drawn(ours)) << cmd;
  }
  QIcon::setThemeName(theme);
  EXPECT_TRUE(ToolbarIcon(ID_OPTIONS).isNull());
}
