// "Create vector outline" in the real main window over a layout with a ring picture: from the
// Image menu on the current layer, and from the Layers panel's menu on the clicked layer. The
// layout "job" keeps the picture as its member file "job__ring.bmp", beside which the outline
// goes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "common/options/options_record.h"
#include "document/layers/layer_names.h"
#include "document/layers/layer_table.h"
#include "document/ui/layer_dlg.h"
#include "document/vectors/vector_path.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"

namespace fs = std::filesystem;

namespace {

// A 100 x 100 pixel ring: a square with a 50 x 50 hole.
constexpr int kRingSide = 100;
uint8_t RingValue(int c, int r) {
  const bool hole = c >= 25 && c < 75 && r >= 25 && r < 75;
  return hole ? 0 : 200;
}

class VecOutlineWindow : public TFrameTest {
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
    ASSERT_TRUE(WritePicture(Folder + "/ring.bmp", kRingSide, kRingSide, RingValue));
    Frame.OpenStartDocument(Folder + "/ring.bmp");
    ASSERT_NE(gLayers->GetLyrAt(0), nullptr);
    ASSERT_EQ(gLayers->MakeLayout(Folder + "/job.kwl"), 1);
  }

  void Trigger(int id) {
    QAction* a = Frame.Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    Frame.Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    a->trigger();
  }
  QString Pane0() { return Frame.findChild<QLabel*>("StatusPane0")->text(); }
  static int Figures(const TLayer& l) {
    return static_cast<int>(std::count(l.VecPath->types.begin(), l.VecPath->types.end(),
                                       kPathPointTypeStart));
  }
  // The outline layer, checked to hold the ring's two figures.
  void ExpectOutlineLayer(const char* name) {
    const int slot = FindLyrByName(name);
    ASSERT_GE(slot, 0) << name;
    const TLayer& l = gLayers->GetLyr(slot);
    ASSERT_TRUE(l.IsVector() && l.VecPath);
    EXPECT_EQ(Figures(l), 2);
    const QString want = QString("Number of contours: 2, number of points: %1")
                             .arg(static_cast<int>(l.VecPath->points.size()));
    EXPECT_EQ(Pane0(), want);
  }

  CMainFrame Frame;
  std::string Folder;
};

}  // namespace

TEST_F(VecOutlineWindow, TheImageMenuAddsTheRingsOutlineFromItsFileAndUndoRemovesIt) {
  const int layers = gLayers->Count;
  Trigger(ID_CREATE_VECTOR_OUTLINE);
  EXPECT_TRUE(fs::exists(Folder + "/job__ring_outline.kvx"));
  ASSERT_EQ(gLayers->Count, layers + 1);
  ExpectOutlineLayer("ring-outline");
  Trigger(ID_EDIT_UNDO);
  EXPECT_EQ(gLayers->Count, layers);
  EXPECT_LT(FindLyrByName("ring-outline"), 0);
}

TEST_F(VecOutlineWindow, TheLayersPanelsItemTracesTheClickedLayer) {
  if (!Frame.Panels().IsOpen(PANEL_LAYERS)) Frame.OnCommand(ID_PANEL_LAYER);
  auto* d = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(d, nullptr);
  const std::unique_ptr<QMenu> menu = d->MakeMenu(LYR_MENU_LAYER, 0);
  QAction* item = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "Create vector outline") item = a;
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  d->RunMenuItem(LYR_MENU_LAYER, 0, item->data().toInt());
  EXPECT_TRUE(fs::exists(Folder + "/job__ring_outline.kvx"));
  ExpectOutlineLayer("ring-outline");
  // The item on the outline layer, a vector layer, is not offered.
  const int pos = gLayers->GetLyrPos(FindLyrByName("ring-outline"));
  const std::unique_ptr<QMenu> onVector = d->MakeMenu(LYR_MENU_LAYER, pos);
  for (QAction* a : onVector->actions()) {
    if (a->text() == "Create vector outline") {
      EXPECT_FALSE(a->isEnabled());
    }
  }
}
