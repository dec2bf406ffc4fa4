/*
 * Keeps a history of magnitudes in Chart and draws it with one pixel column per point, counted
 * back from the right edge. AddPoint and ClearHistory change the history and request a repaint.
 * Layout gives the chart its plot size from the widget's size and the small font, and paintEvent
 * takes that size back from the chart, so both have to use the same margins.
 */
#include "options/ui/mg_chart_view.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/texts/string_table.h"
#include "common/ui/sans_font.h"

namespace {

constexpr int MARGIN = 5;
constexpr int GRID_STEP = 5;
constexpr int GRID_TOP = 35;
constexpr int TICKS_PER_LINE = 100;  // 10 s of 100 ms ticks
constexpr int TEXT_MAGNITUDE = 216;
constexpr int TEXT_MAXIMAL = 217;
constexpr QRgb BACKGROUND = 0xFF000000;
constexpr QRgb GRID = 0xFF282828;
constexpr QRgb AXIS_TEXT = 0xFF9090A0;
constexpr QRgb MAX_LINE = 0xFFFF4060;
constexpr QRgb CURVE = 0xFF30B060;

// A point is 1/72 inch: at 96 dpi, 8 points give 8 * 96 / 72 = 10.67, rounded to 11 pixels.
int PointsToPixels(const QWidget* w, double points) {
  return static_cast<int>(std::lround(points * w->logicalDpiY() / 72.0));
}

// The table's string is used as a printf format with one double, so it must not hold a conversion
// that expects another type.
QString Formatted(int id, double value) {
  return QString::asprintf(LoadStr(id).c_str(), value);
}

}  // namespace

CMgChartView::CMgChartView(QWidget* parent) : QWidget(parent) {
  SmallFont = MakeArialLogFont(PointsToPixels(this, 8.0), PointsToPixels(this, 2.5), 300);
  LabelFont = MakeArialLogFont(PointsToPixels(this, 34.0 / 3.0), 0, 500);
  setMinimumSize(200, 120);
}

// Room for the magnitude numbers, measured on a sample text so that it follows the font.
int CMgChartView::LeftMargin() const {
  return QFontMetrics(SmallFont).horizontalAdvance("00.0");
}

int CMgChartView::BottomMargin() const { return QFontMetrics(SmallFont).height(); }

// With L and B for the left and bottom margins, the plot is width() - 10 - L by height() - 10 - B.
// Drawn from x = 5 + L, it ends 5 pixels short of the widget's right edge.
void CMgChartView::Layout() {
  Chart.Resize(width() - 2 * MARGIN - LeftMargin(), height() - 2 * MARGIN - BottomMargin());
}

void CMgChartView::resizeEvent(QResizeEvent*) {
  // The history is laid out anew for the new width; what it held goes.
  Layout();
}

void CMgChartView::AddPoint(double magnitude) {
  Chart.Add(magnitude);
  // update() only schedules a paint, so several points added before the next one are drawn
  // together.
  update();
}

void CMgChartView::ClearHistory() {
  Chart.Clear();
  update();
}

void CMgChartView::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(BACKGROUND));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int left = MARGIN + LeftMargin();
  const int top = MARGIN;
  const int w = Chart.Width();
  const int h = Chart.Height();
  const int right = left + w;
  const int bottom = top + h;

  p.setFont(SmallFont);
  const QFontMetrics small(SmallFont);
  // Lines go up from the bottom for 0, 5, 10 up to 35. With a scale of 4, magnitude 10 lies 40
  // pixels above the bottom; the first line above the plot ends the loop.
  for (int m = 0; m <= GRID_TOP; m += GRID_STEP) {
    const int y = bottom - static_cast<int>(std::lround(m * Chart.Scale()));
    if (y < top) break;
    p.setPen(QPen(QColor::fromRgba(GRID), 1));
    p.drawLine(left, y, right, y);
    // A number that would be cut off by the widget's edge is left out, though its grid line stays.
    if (y - small.ascent() / 2 >= 0 && y + small.height() / 2 <= height()) {
      p.setPen(QColor::fromRgba(AXIS_TEXT));
      p.drawText(QRect(MARGIN, y - small.height() / 2, LeftMargin() - 2, small.height()),
                 Qt::AlignRight | Qt::AlignVCenter, QString::number(m));
    }
  }
  // With a plot 250 pixels wide, back takes 0, 100 and 200, and the labels read 0, -10 and -20
  // seconds.
  for (int back = 0, label = 0; back < w; back += TICKS_PER_LINE, label -= 10) {
    const int x = right - back;
    p.setPen(QPen(QColor::fromRgba(GRID), 1));
    p.drawLine(x, top, x, bottom);
    p.setPen(QColor::fromRgba(AXIS_TEXT));
    p.drawText(QRect(x - 30, bottom, 60, small.height()), Qt::AlignCenter, QString::number(label));
  }

  p.setFont(LabelFont);
  const QFontMetrics labels(LabelFont);
  int labelY = top + labels.ascent();
  // Without a maximum there is no line or label for it, and labelY stays put, so the magnitude's
  // label moves up to the first text line.
  if (Chart.MaxY() != MG_CHART_EMPTY) {
    p.setPen(QPen(QColor::fromRgba(MAX_LINE), 1));
    p.drawLine(left, top + Chart.MaxY(), right, top + Chart.MaxY());
    p.drawText(left + 4, labelY, Formatted(TEXT_MAXIMAL, Chart.Max()));
    labelY += labels.height();
  }
  QPainterPath curve;
  double magnitude = 0;
  int y = 0;
  // The curve ends at the first position for which At returns false, so a short history fills only
  // the right part of the plot.
  for (int back = 0; back < w && Chart.At(back, magnitude, y); ++back) {
    const QPointF point(right - back, top + y);
    if (back == 0)
      curve.moveTo(point);
    else
      curve.lineTo(point);
  }
  p.setPen(QPen(QColor::fromRgba(CURVE), 2));
  p.drawPath(curve);
  p.drawText(left + 4, labelY, Formatted(TEXT_MAGNITUDE, Chart.Newest()));
  // Painting on the image has to be finished before the image is drawn to the screen.
  p.end();

  QPainter screen(this);
  screen.drawImage(0, 0, image);
}
