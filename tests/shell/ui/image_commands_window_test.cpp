// The Image menu's picture commands and the Service menu's gradient in the real main window,
// over a picture the user opened with File > Open, each reached from its menu item.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/undo/undo_record.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "views/selection/selection.h"

namespace fs = std::filesystem;

namespace {

constexpr int kImgWidth = 6, kImgHeight = 4;

// The pixels of the current layer's picture, top row first, as the user sees them.
std::vector<std::vector<int>> ShownPixels() {
  const TLayer& l = *gLayers->GetLyrAt(-1);
  std::vector<std::vector<int>> rows;
  for (int top = 0; top < l.Img.Height; ++top) {
    std::vector<int> row;
    const size_t first = static_cast<size_t>(l.Img.Height - 1 - top) * l.Img.Stride;
    for (int c = 0; c < l.Img.Width; ++c) row.push_back(l.Img.GetPixel(first + c));
    rows.push_back(row);
  }
  return rows;
}

template <class T>
T* IcControl(QWidget* modal, int id) {
  T* c = modal->findChild<T*>(QString::number(id));
  EXPECT_TRUE(c) << id;
  return c;
}

// Types into an edit as a user does: the edit has the focus in the active dialog.
void IcType(QWidget* modal, int id, const QString& text) {
  QLineEdit* edit = IcControl<QLineEdit>(modal, id);
  ASSERT_TRUE(edit);
  modal->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void IcClick(QWidget* modal, int id) {
  if (auto* b = IcControl<QAbstractButton>(modal, id)) b->click();
}

class ImageCommandsWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    Folder = Home.Path + "/stones";
    fs::create_directories(Folder);
    Picture = Folder + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(Picture, kImgWidth, kImgHeight));
    AnswerModalsInTest();
    {
      TScriptedUi ui;
      ui.ChooseFile(Picture);
      Trigger(ID_FILE_OPEN);
    }
    ASSERT_NE(gLayers->GetLyrAt(-1), nullptr);
    Start = ShownPixels();
  }

  // The command as the user reaches it: its menu item, which must be offered.
  void Trigger(int id) {
    QAction* a = Frame.Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    Frame.Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    bool inMenu = false;
    for (QObject* o : a->associatedObjects()) inMenu = inMenu || qobject_cast<QMenu*>(o);
    ASSERT_TRUE(inMenu) << a->text().toStdString();
    a->trigger();
  }

  CMainFrame Frame;
  std::string Folder, Picture;
  std::vector<std::vector<int>> Start;
};

std::vector<std::vector<int>> FlippedVertically(std::vector<std::vector<int>> p) {
  return {p.rbegin(), p.rend()};
}

}  // namespace

TEST_F(ImageCommandsWindow, FlipVerticalIsOneUndoStepThatRedoes) {
  Trigger(ID_IMAGE_FLIP_VERT);
  EXPECT_EQ(ShownPixels(), FlippedVertically(Start));
  const std::string& path = gLayers->GetLyrAt(-1)->ImgPath;
  EXPECT_EQ(fs::file_size(path) % 4, 0u);
  Trigger(ID_EDIT_UNDO);
  EXPECT_EQ(ShownPixels(), Start);
  Trigger(ID_EDIT_REDO);
  EXPECT_EQ(ShownPixels(), FlippedVertically(Start));
}

TEST_F(ImageCommandsWindow, TurnsAndMirrorsFromTheImageMenu) {
  Trigger(ID_IMAGE_ROTATE_CW);
  ASSERT_EQ(ShownPixels().size(), static_cast<size_t>(kImgWidth));
  // Clockwise: the left column, read from the bottom up, becomes the top row.
  EXPECT_EQ(ShownPixels()[0][0], Start[kImgHeight - 1][0]);
  Trigger(ID_IMAGE_ROTATE_CCW);
  EXPECT_EQ(ShownPixels(), Start);
  Trigger(ID_IMAGE_ROTATE_180);
  Trigger(ID_IMAGE_FLIP_HORZ);
  Trigger(ID_IMAGE_FLIP_VERT);
  EXPECT_EQ(ShownPixels(), Start);
  // Each command was one step: Undo takes back the last flip only.
  Trigger(ID_EDIT_UNDO);
  EXPECT_EQ(ShownPixels(), FlippedVertically(Start));
}

TEST_F(ImageCommandsWindow, CropSelectionKeepsTheRegionInPlace) {
  const int slot = gLayers->CurSlot;
  const int x = gLayers->GetLyr(slot).X, y = gLayers->GetLyr(slot).Y;
  SetSelectionLayer(slot);
  gSelection.Rect = TRect{1, 1, 4, 3};
  Trigger(ID_CROP_SELECTION);
  const std::vector<std::vector<int>> cut = ShownPixels();
  ASSERT_EQ(cut.size(), 2u);
  ASSERT_EQ(cut[0].size(), 3u);
  EXPECT_EQ(cut[0][0], Start[1][1]);
  EXPECT_EQ(cut[1][2], Start[2][3]);
  EXPECT_EQ(gLayers->GetLyr(slot).X, x);
  EXPECT_EQ(gLayers->GetLyr(slot).Y, y);
  // The region was the part kept: no rectangle is left over the smaller picture.
  EXPECT_EQ(gSelection.Rect, TRect{});
  Trigger(ID_EDIT_UNDO);
  EXPECT_EQ(ShownPixels(), Start);
}

TEST_F(ImageCommandsWindow, ImageSizeResizesThroughItsDialog) {
  XOptions.ImgSizeUnit = 0;
  XOptions.ImgSizeProportional = 0;
  // Pixels of 1 mm, so that the new size passes the dialog's check of at least 1 mm a side.
  gLayers->GetLyrAt(-1)->Material.CpStep = 16000;
  {
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Image Size");
      IcType(modal, 1093, "12");
      IcType(modal, 1094, "2");
      IcClick(modal, 1);
    });
    Trigger(ID_IMAGE_SIZE);
  }
  const TLayer& l = *gLayers->GetLyrAt(-1);
  EXPECT_EQ(l.Img.Width, 12);
  EXPECT_EQ(l.Img.Height, 2);
  EXPECT_EQ(gUndo.OpId, 837);
}

TEST_F(ImageCommandsWindow, ImageSizeTakesEachTypedSizeWhenNoEditLostTheFocus) {
  XOptions.ImgSizeUnit = 0;
  XOptions.ImgSizeProportional = 0;
  gLayers->GetLyrAt(-1)->Material.CpStep = 16000;
  {
    // Keys sent straight to the edits while another control holds the focus, as when the window
    // was not active: no edit loses the focus between the two sizes.
    TModalAnswerer answer([](QWidget* modal) {
      if (auto* ok = IcControl<QAbstractButton>(modal, 1)) ok->setFocus();
      for (const auto& [id, text] : {std::pair{1093, "12"}, std::pair{1094, "2"}}) {
        QLineEdit* edit = IcControl<QLineEdit>(modal, id);
        ASSERT_TRUE(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
      }
      IcClick(modal, 1);
    });
    Trigger(ID_IMAGE_SIZE);
  }
  const TLayer& l = *gLayers->GetLyrAt(-1);
  EXPECT_EQ(l.Img.Width, 12);
  EXPECT_EQ(l.Img.Height, 2);
}

TEST_F(ImageCommandsWindow, StepChangeKeepsTheSizeOnTheStone) {
  TLayer& l = *gLayers->GetLyrAt(-1);
  l.Material.CpStep = 1600;
  {
    TModalAnswerer answer([](QWidget* modal) {
      IcType(modal, 1812, "0.2");
      IcClick(modal, 1);
    });
    Trigger(ID_CHANGE_IMAGE_STEP);
  }
  EXPECT_EQ(l.Material.CpStep, 3200);
  EXPECT_EQ(l.Img.Width, kImgWidth / 2);
  EXPECT_EQ(l.Img.Height, kImgHeight / 2);
  Trigger(ID_EDIT_UNDO);
  EXPECT_EQ(l.Material.CpStep, 1600);
  EXPECT_EQ(ShownPixels(), Start);
}

TEST_F(ImageCommandsWindow, TheGradientOpensAsTheDocument) {
  {
    TModalAnswerer answer([](QWidget* modal) {
      IcType(modal, 1548, "2");
      IcClick(modal, 1);
    });
    Trigger(ID_MAKE_HALFTONE_GRADIENT);
  }
  EXPECT_EQ(gDoc->GetPathName(), GetDataPath("Gradient.bmp"));
  ASSERT_NE(gLayers->GetLyrAt(-1), nullptr);
  const std::vector<std::vector<int>> p = ShownPixels();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p[0].back(), 255);
}
