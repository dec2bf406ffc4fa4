#pragma once
// The chart of the oscillation test: a black plot with grid lines every 5 units of magnitude
// and every 100 ticks (10 s) from the right edge, the magnitude's curve with its label and the
// line of the highest magnitude with its own. Painted into an image first and copied whole.

#include <QFont>
#include <QWidget>

#include "options/mgtest/mg_chart.h"

class CMgChartView final : public QWidget {
 public:
  explicit CMgChartView(QWidget* parent);

  TMgChart& History() { return Chart; }
  // Adds a point and repaints.
  void AddPoint(double magnitude);
  // Empties the history and repaints.
  void ClearHistory();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  int LeftMargin() const;
  int BottomMargin() const;

  TMgChart Chart;
  QFont SmallFont;
  QFont LabelFont;
};
