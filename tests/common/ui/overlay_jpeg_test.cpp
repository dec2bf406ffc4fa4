/*
 * Saves what a window paints as a JPEG. RequestOverlayPaint arms a request and makes the window
 * paint; its paintEvent sees the armed request and hands the off-screen image to
 * SaveHBitmapAsJpeg. The request has to be disarmed on return, whether the save worked, failed or
 * no paint came.
 */
#include "common/ui/overlay_jpeg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// A graph window as the program has them: it paints off-screen first and, while a save is
// requested, hands that painting over.
class TGraphWindow : public QWidget {
 public:
  TOverlayPaintRequest Request;
  int Paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++Paints;
    QImage painting(size(), QImage::Format_RGB32);
    painting.fill(Qt::white);
    // The unnamed painter ends with this statement, so the image is finished before it is saved or
    // drawn.
    QPainter(&painting).fillRect(10, 10, 20, 20, Qt::blue);
    // Without the check for Armed, every later paint would save again.
    if (Request.Armed) SaveHBitmapAsJpeg(Request, painting);
    QPainter(this).drawImage(0, 0, painting);
  }
};

}  // namespace

TEST(OverlayJpeg, TheWindowsPaintingIsSavedAtOnce) {
  QTemporaryDir dir;
  TGraphWindow window;
  window.resize(120, 80);
  window.show();
  // The request depends on a paint event, so the window has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const std::string file = dir.filePath("graph.jpg").toStdString();
  ASSERT_TRUE(RequestOverlayPaint(window.Request, &window, file));
  EXPECT_FALSE(window.Request.Armed);
  EXPECT_FALSE(window.Request.Failed);

  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(file), "jpg"));
  EXPECT_EQ(saved.size(), QSize(120, 80));
  // The middle of the blue square, away from its edges; the limits are loose because JPEG doesn't
  // keep colours exactly.
  const QColor inside = saved.pixelColor(20, 20);
  EXPECT_GT(inside.blue(), 200);
  EXPECT_LT(inside.red(), 60);

  // Later paints save nothing more.
  const int paints = window.Paints;
  window.repaint();
  EXPECT_GT(window.Paints, paints);
  EXPECT_FALSE(window.Request.Armed);
}

TEST(OverlayJpeg, NoPaintOrAFailedSaveReportsFailureAndDisarms) {
  QTemporaryDir dir;
  TGraphWindow hidden;
  hidden.resize(50, 50);
  // A hidden window isn't painted, so nothing picks up the request.
  EXPECT_FALSE(RequestOverlayPaint(hidden.Request, &hidden, dir.filePath("h.jpg").toStdString()));
  EXPECT_FALSE(hidden.Request.Armed);
  EXPECT_FALSE(QFile::exists(dir.filePath("h.jpg")));

  TGraphWindow window;
  window.resize(50, 50);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(RequestOverlayPaint(window.Request, &window,
                                   dir.filePath("no/such/folder/g.jpg").toStdString()));
  EXPECT_TRUE(window.Request.Failed);
  EXPECT_FALSE(window.Request.Armed);

  // The next request starts clean.
  EXPECT_TRUE(RequestOverlayPaint(window.Request, &window, dir.filePath("g.jpg").toStdString()));
}
