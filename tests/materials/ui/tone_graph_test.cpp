/*
 * Checks the tone graph widget in two ways: it paints the graph into an image and reads single
 * pixels, and it sends mouse events that drag the curve's upper end. Positions come from the
 * geometry of the graph's own editor, so the checks follow the layout and need no fixed
 * coordinates. Material, options and tone state are changed directly before a painting, which then
 * has to pick them up.
 */
#include "materials/ui/tone_graph.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "materials/tone_graph_env.h"

namespace {

class ToneGraphWidget : public TToneGraphTest {
 protected:
  void SetUp() override {
    TToneGraphTest::SetUp();
    Panel.resize(kRight + 5, 300);
    Graph = new CToneGraph(&Panel);
    Graph->setGeometry(0, 0, kRight + 5, 240);
    Graph->RecalcSnapStep();
  }
  // The widget painted on its own.
  QImage Painted() {
    QImage image(Graph->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    Graph->render(&image);
    return image;
  }

  QWidget Panel;
  CToneGraph* Graph = nullptr;
};

// Red has to lead both other channels by more than 60, so a grey pixel, whose channels are equal,
// does not pass.
bool Reddish(QRgb c) { return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60; }

TEST_F(ToneGraphWidget, PaintsAxesBandsCurveAndIndicator) {
  XOptions.IsShowHalftones = 1;
  // One bit stands for four levels: bit 20 begins at 20 * 4 = 80.
  Layer().Material.SelTones0 = 1u << 20;  // levels 80..83
  const QImage image = Painted();
  const TGraphGeometry& g = Graph->Editor().Geometry;
  EXPECT_GT(g.Graph.right - g.Graph.left, 200);
  const TRect ind = g.Indicator();
  EXPECT_EQ(image.pixel(ind.left + 1, ind.top + 1), 0xFFB0B0B0u);
  const int curveAt = g.Y((*Layer().Material.AC_A.Table)[200]);
  EXPECT_TRUE(Reddish(image.pixel(g.X(200), curveAt)));
  // The tone band tints the background red, unlike the plain background beside it (below the
  // bound labels).
  const QRgb band = image.pixel(g.X(81) + 1, g.Graph.top + 60);
  const QRgb plain = image.pixel(g.X(89) + 1, g.Graph.top + 60);
  EXPECT_GT(qRed(band) - qBlue(band), qRed(plain) - qBlue(plain));

  // From here on only the painting itself is exercised, with node editing, laser curves and a
  // focused curve; no pixel is compared.
  gTonesState.NodeEditing = true;
  Layer().Material.AC_A.AmpNodes[1].BendLevel = 100;
  Layer().Material.AC_A.AmpNodes[1].BendValue = 4000;
  XOptions.IsLaserEngrave = 1;
  Layer().Material.SetLaserCurves(false, 300, 9000, 200, 8000);
  Graph->SetFocusedCurveEdit(1);
  EXPECT_FALSE(Painted().isNull());
}

TEST_F(ToneGraphWidget, DraggingAmaxDownStopsAtA2) {
  Panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
  const TGraphGeometry& g = Graph->Editor().Geometry;
  const QPoint amax(g.X(255), g.Y(Curve().SetP_Amax));
  QTest::mousePress(Graph, Qt::LeftButton, {}, amax);
  EXPECT_TRUE(Graph->Editor().IsDragging());
  QTest::mouseMove(Graph, amax + QPoint(0, 2));
  // The target is near the bottom edge, so the stop has to come from the curve's own limit.
  QTest::mouseMove(Graph, QPoint(amax.x(), g.Graph.bottom - 1));
  QTest::mouseRelease(Graph, Qt::LeftButton, {}, QPoint(amax.x(), g.Graph.bottom - 1));
  EXPECT_FALSE(Graph->Editor().IsDragging());
  EXPECT_EQ(gTonesState.CurToneLevel, 255);
  EXPECT_EQ(Curve().SetP_Amax, Curve().SetP_A1);
  EXPECT_EQ(Graph->Editor().IndicatorColor, GRAPH_CLASS_GRAB);
  EXPECT_FALSE(Painted().isNull());
}

}  // namespace
