// The Layers panel in the real main window, opened by its menu command over a picture in the
// engraving mode with a repeat pass and a vector layer added, driven by mouse and keys.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "common/units/units.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_table.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/null/window/null_doc_frame_services.h"
#include "document/ui/layer_dlg.h"
#include "document/undo/undo_record.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/installed_seam.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"

namespace {

constexpr int kPanelWidth = 40, kPanelHeight = 30;

// Counts the requests to switch the layout view off.
class TLayoutViewWatch final : public TNullDocFrameServices {
 public:
  bool SetLayoutView(bool on) override {
    if (!on) ++Offs;
    return true;
  }
  int Offs = 0;
};

class LayersPanelWindow : public TFrameTest {
 protected:
  void SetUp() override {
    KeptScale = gAmpScale;
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string picture = Home.Path + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(picture, kPanelWidth, kPanelHeight));
    Frame.OpenStartDocument(picture);
    ASSERT_NE(gLayers->GetLyrAt(0), nullptr);
    // The Layers panel belongs to the layout view.
    ASSERT_TRUE(Frame.SetLayoutView(true));
    gAmpScale.Scale = 1000;
  }
  void TearDown() override {
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.WorkLyr.reset();
    gAmpScale = KeptScale;
  }
  // The base layer with its mask, its repeat pass above it and a vector layer on top.
  void AddPassAndVector() {
    TLayer& base = gLayers->GetLyr(gLayers->Order[0]);
    base.Name = "plate";
    SetImpactDot(base.Material);
    const std::string mask = Home.Path + "/plate_mask.bmp";
    ASSERT_TRUE(WritePatternPicture(mask, kPanelWidth, kPanelHeight));
    ASSERT_EQ(OpenLyrMask(base.Slot, MASK_NO_ASK, mask, nullptr, nullptr), 1);
    const int pass = gLayers->NewLyr(1, LF_RASTER | LF_REPEAT);
    ASSERT_GE(pass, 0);
    TLayer& p = gLayers->GetLyr(pass);
    p.LinkRepeatPass(base, &base);
    p.Flags |= LF_VISIBLE;
    p.Material.F = 2000;
    const int vector = gLayers->NewLyr(2, LF_VECTOR);
    ASSERT_GE(vector, 0);
    TLayer& v = gLayers->GetLyr(vector);
    v.Name = "outline";
    v.Flags |= LF_VISIBLE;
    v.Material.MtMode = MT_VECTOR;
    gLayers->SetCurLyr(0, true);
  }
  static void SetImpactDot(TMaterial& m) {
    m.MtMode = MT_DOT;
    m.CpStep = 4800;
    m.F = 3000;
    m.NPasses = 2;
    m.IsUnidir = 0;
    m.Halftone.Preset = 1;
    TAmpTable& t = m.AC_A.MakeTable();
    t[1] = 3000;
    t[255] = 6200;
  }
  CLayerDlg* OpenPanel() {
    // Window > Layer toggles the panel: an earlier test's panels may come back open with the frame.
    if (!Frame.Panels().IsOpen(PANEL_LAYERS)) Frame.OnCommand(ID_PANEL_LAYER);
    auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
    if (panel) {
      panel->resize(360, 320);
      QApplication::processEvents();
      panel->RenderList();  // the item rectangles
    }
    return panel;
  }
  // A point in the text area of the row, and in its icon and thumbnail columns.
  static QPoint TextPoint(CLayerDlg& d, int pos, int dy = 0) {
    const TLyrPanelGeom& g = d.Geom();
    return {g.List.left + g.TextX() + 20,
            g.List.top + g.RowTop(pos, gLayers->Count, gLayers->PanelScroll) + g.M.RowHeight / 2 + dy};
  }
  static QPoint ColumnPoint(CLayerDlg& d, int pos, int dx) {
    QPoint p = TextPoint(d, pos);
    p.setX(d.Geom().List.left + dx);
    return p;
  }
  static void Drag(CLayerDlg& d, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(&d, Qt::LeftButton, mods, from);
    QTest::mouseMove(&d, QPoint(from.x(), (from.y() + to.y()) / 2));
    QTest::mouseMove(&d, to);
    QTest::mouseRelease(&d, Qt::LeftButton, mods, to);
  }
  std::vector<int> Order() const {
    return std::vector<int>(gLayers->Order.begin(), gLayers->Order.begin() + gLayers->Count);
  }
  QString Pane0() { return Frame.findChild<QLabel*>("StatusPane0")->text(); }

  CMainFrame Frame;
  TAmpScale KeptScale;
};

}  // namespace

TEST_F(LayersPanelWindow, OpensWithItsButtonsAndRows) {
  AddPassAndVector();
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Layers (1)");
  const std::pair<int, const char*> buttons[] = {
      {IDC_LYR_ADD, "Add"}, {IDC_LYR_REPEAT, "Repeat"}, {IDC_LYR_DELETE, "Delete"}, {IDC_LYR_OVERLAY, "Overlay"}};
  for (const auto& [id, text] : buttons) {
    ASSERT_NE(d->Button(id), nullptr);
    EXPECT_EQ(d->Button(id)->text(), text);
    EXPECT_EQ(d->Button(id)->objectName(), QString::number(id));
  }
  // The last display position on top.
  EXPECT_EQ(d->HitTestRow(d->Geom().List.top + 1), 2);
  EXPECT_EQ(d->RowName(2), "outline");
  EXPECT_EQ(d->RowName(0), "plate");
  QStringList items;
  for (int k = 0; k < 9; ++k) items << d->ItemText(0, k);
  EXPECT_EQ(items, (QStringList{"Dot", "S0.300", "F300", "A", "3.0", "..", "6.2", "HQ", "R2"}));
  // The current row's text area, a repeat pass's shaded left part, the grid.
  const QImage list = d->RenderList();
  const TLyrPanelGeom& g = d->Geom();
  const int r = g.M.RowHeight;
  const int y0 = g.RowTop(0, 3, 0);
  EXPECT_EQ(list.pixel(g.W - 3, y0 + r / 2), LYR_CURRENT_BG);
  QColor face = d->palette().color(QPalette::Button);
  face.setAlpha(255);
  EXPECT_EQ(list.pixel(1, g.RowTop(2, 3, 0) + r / 2), face.rgba());
  EXPECT_NE(list.pixel(1, g.RowTop(1, 3, 0) + r / 2), face.rgba());  // the repeat pass's shade
  EXPECT_EQ(list.pixel(g.C1 + 1, y0 + r - 1), LYR_GRID);
  // The hint of a button, then the idle text over an empty spot.
  d->ShowControlHint(d->Button(IDC_LYR_ADD)->mapToGlobal(QPoint(5, 5)));
  EXPECT_EQ(Pane0(), "Add layer");
  d->ShowControlHint(d->mapToGlobal(QPoint(d->width() / 2, d->height() - 4)));
  EXPECT_NE(Pane0(), "Add layer");  // the frame's idle text
}

TEST_F(LayersPanelWindow, ClicksSelectShowAndStepTheMask) {
  AddPassAndVector();
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  const int s = d->Geom().M.SmallGap;
  // A move of less than s pixels is a click: the row becomes current, nothing moves.
  const std::vector<int> order = Order();
  Drag(*d, TextPoint(*d, 2), TextPoint(*d, 2, s - 1));
  EXPECT_EQ(gLayers->CurPos, 2);
  EXPECT_EQ(Order(), order);
  // Shift selects the range to the current row; Shift on the current row clears it.
  QTest::mouseClick(d, Qt::LeftButton, Qt::ShiftModifier, TextPoint(*d, 0));
  EXPECT_EQ(gLayers->SelMask, 0b111u);
  QTest::mouseClick(d, Qt::LeftButton, Qt::ShiftModifier, TextPoint(*d, 2));
  EXPECT_EQ(gLayers->SelMask, 0u);
  // The visibility column hides and shows.
  const QPoint eye = ColumnPoint(*d, 2, d->Geom().C1 / 2);
  QTest::mouseClick(d, Qt::LeftButton, {}, eye);
  EXPECT_FALSE(gLayers->GetLyrAt(2)->IsVisible());
  QTest::mouseClick(d, Qt::LeftButton, {}, eye);
  EXPECT_TRUE(gLayers->GetLyrAt(2)->IsVisible());
  // Thumbnail clicks step the base layer's mask: on, on and inverted, off.
  TLayer& base = *gLayers->GetLyrAt(0);
  base.MaskState = {0, 0};
  const QPoint thumb = ColumnPoint(*d, 0, d->Geom().C1 + d->Geom().M.Margin + 2);
  const std::pair<int, int> want[] = {{1, 0}, {1, 1}, {0, 0}};
  for (const auto& [on, inverted] : want) {
    QTest::mouseClick(d, Qt::LeftButton, {}, thumb);
    EXPECT_EQ(base.MaskState.IsMaskOn, on);
    EXPECT_EQ(base.MaskState.MaskMode, inverted);
  }
  // A double click on a row's text turns the layout view off.
  TLayoutViewWatch watch;
  TInstalledSeam<IDocFrameServices> installed(gDocFrameServices, &watch);
  QTest::mouseDClick(d, Qt::LeftButton, {}, TextPoint(*d, 1));
  EXPECT_EQ(watch.Offs, 1);
}

TEST_F(LayersPanelWindow, RowsDragToNewPlaces) {
  AddPassAndVector();
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  const std::vector<int> order = Order();
  const int r = d->Geom().M.RowHeight;
  // Onto itself and onto the boundary just above it: nothing changes.
  Drag(*d, TextPoint(*d, 1), TextPoint(*d, 1, r / 2 - 1));
  EXPECT_EQ(Order(), order);
  Drag(*d, TextPoint(*d, 1), TextPoint(*d, 1, -r / 2 - 1));
  EXPECT_EQ(Order(), order);
  // Onto the top boundary: the highest position; the undo record is cleared.
  gUndo.OpId = 7;
  Drag(*d, TextPoint(*d, 0), QPoint(TextPoint(*d, 2).x(), d->Geom().List.top + 2));
  EXPECT_EQ(Order(), (std::vector<int>{order[1], order[2], order[0]}));
  EXPECT_EQ(gUndo.OpId, 0);
}

TEST_F(LayersPanelWindow, WithOneLayerAPressNeverDrags) {
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(gLayers->Count, 1);
  QTest::mousePress(d, Qt::LeftButton, {}, TextPoint(*d, 0));
  QTest::mouseMove(d, TextPoint(*d, 0, 40));
  EXPECT_FALSE(d->IsDragStarted());
  QTest::mouseRelease(d, Qt::LeftButton, {}, TextPoint(*d, 0, 40));
  EXPECT_EQ(Order().size(), 1u);
}

TEST_F(LayersPanelWindow, AltDragCopiesOneParameter) {
  AddPassAndVector();
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  const QRect f300 = d->ItemRect(0, 2);
  ASSERT_EQ(d->ItemText(0, 2), "F300");
  // Onto the repeat pass, another impact raster layer: it becomes current and takes 300.
  Drag(*d, f300.center(), TextPoint(*d, 1), Qt::AltModifier);
  EXPECT_EQ(gLayers->CurPos, 1);
  EXPECT_EQ(gLayers->GetLyrAt(1)->Material.F, 3000);
  // Onto the vector layer: error 473, nothing handed over.
  TScriptedUi ui;
  ui.Answer(IDOK);
  d->RenderList();
  Drag(*d, d->ItemRect(0, 2).center(), TextPoint(*d, 2), Qt::AltModifier);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Parameters for raster and vector layers are incomportable");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_EQ(gLayers->CurPos, 1);
}

TEST_F(LayersPanelWindow, TheLayerHeldByWorkIsBusy) {
  AddPassAndVector();
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  const int baseSlot = gLayers->Order[0];
  gWorkThread.Flags.WorkRunning = true;
  gWorkThread.WorkLyr = TWorkLayer{};
  gWorkThread.WorkLyr->Slot = baseSlot;
  // The worked row has the busy frame.
  const QImage list = d->RenderList();
  const TLyrPanelGeom& g = d->Geom();
  const QRgb frame = list.pixel(g.W / 2, g.RowTop(0, 3, 0) + 1);
  EXPECT_GT(qRed(frame), qGreen(frame) + 40);
  // A row drag does nothing.
  const std::vector<int> order = Order();
  Drag(*d, TextPoint(*d, 2), TextPoint(*d, 0));
  EXPECT_EQ(Order(), order);
  // Delete only for a current repeat pass not in work.
  gLayers->SetCurLyr(1, true);
  d->UpdateEnable();
  EXPECT_TRUE(d->Button(IDC_LYR_DELETE)->isEnabled());
  EXPECT_FALSE(d->Button(IDC_LYR_ADD)->isEnabled());
  gLayers->SetCurLyr(0, true);
  d->UpdateEnable();
  EXPECT_FALSE(d->Button(IDC_LYR_DELETE)->isEnabled());
  // Onto the busy layer only the frequency and the curve's values drop, not the step.
  TLayer& pass = *gLayers->GetLyrAt(1);
  pass.Material.CpStep = 3200;
  d->RenderList();
  Drag(*d, d->ItemRect(1, 1).center(), TextPoint(*d, 0), Qt::AltModifier);
  EXPECT_EQ(gLayers->GetLyrAt(0)->Material.CpStep, 4800);
  d->RenderList();
  Drag(*d, d->ItemRect(1, 2).center(), TextPoint(*d, 0), Qt::AltModifier);
  EXPECT_EQ(gLayers->GetLyrAt(0)->Material.F, 2000);
}

TEST_F(LayersPanelWindow, TheMaskMenuOffersOnlyOpeningWithoutAMaskPicture) {
  gLayers->GetLyrAt(0)->Name = "plate";
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  auto enabled = [&] {
    QStringList on;
    // The menu owns its actions: it must outlive the loop over them.
    const std::unique_ptr<QMenu> menu = d->MakeMenu(LYR_MENU_MASK, 0);
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->isEnabled()) on << a->text();
    return on;
  };
  QApplication::clipboard()->clear();
  EXPECT_EQ(enabled(), QStringList{"Open mask..."});
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QApplication::clipboard()->setImage(picture);
  EXPECT_EQ(enabled(), (QStringList{"Open mask...", "Paste mask"}));
  QApplication::clipboard()->clear();
}

TEST_F(LayersPanelWindow, TheWheelScrollsOneRow) {
  AddPassAndVector();
  for (int i = 0; i < 6; ++i) gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  d->resize(360, 160);
  QApplication::processEvents();
  d->UpdateScrollBar(0);
  const int r = d->Geom().M.RowHeight;
  const int largest = r * gLayers->Count - d->Geom().H;
  ASSERT_GT(largest, r);
  const QPointF at = TextPoint(*d, gLayers->Count - 1);
  auto wheel = [&](int delta) {
    QWheelEvent e(at, d->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, {},
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(d, &e);
  };
  wheel(-120);
  EXPECT_EQ(gLayers->PanelScroll, r);
  EXPECT_EQ(d->ScrollBar()->value(), r);
  wheel(240);
  EXPECT_EQ(gLayers->PanelScroll, 0);
  for (int i = 0; i < 20; ++i) wheel(-120);
  EXPECT_EQ(gLayers->PanelScroll, largest);
}

TEST_F(LayersPanelWindow, TheLayerTableReachesThePanelOnlyWhileItIsOpen) {
  AddPassAndVector();
  for (int i = 0; i < 6; ++i) gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  d->resize(360, 160);
  QApplication::processEvents();
  d->UpdateScrollBar(0);
  const int r = d->Geom().M.RowHeight;
  // The bottom row comes into view: the list scrolls down to it.
  LayersPanelServices().ScrollToLyr(0);
  const int scrolled = gLayers->PanelScroll;
  EXPECT_GT(scrolled, r);
  EXPECT_EQ(d->ScrollBar()->value(), scrolled);

  ASSERT_TRUE(Frame.Panels().ShowToolDlg(PANEL_LAYERS, false));
  // Closed, the panel hears nothing: the scroll offset stays as it was.
  LayersPanelServices().ScrollToLyr(gLayers->Count - 1);
  LayersPanelServices().UpdateLyrScrollRange();
  LayersPanelServices().RepaintLyrRow(-1);
  EXPECT_EQ(gLayers->PanelScroll, scrolled);

  // Open again, it is reached again.
  d = OpenPanel();
  ASSERT_NE(d, nullptr);
  LayersPanelServices().ScrollToLyr(gLayers->Count - 1);
  EXPECT_LT(gLayers->PanelScroll, scrolled);
}
