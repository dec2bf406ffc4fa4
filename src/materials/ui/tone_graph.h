#pragma once
// The tone graph of the Materials panel: the current layer's tone curves over their level and
// value axes, with the tone groups selected for tone engraving, edited with the mouse (handles,
// nodes and bend points; Shift paints tone groups). The panel places it over its background
// rectangle; the editing itself is TToneGraphEdit, which works on the layer's material.

#include <QWidget>

#include "materials/graph/graph_edit.h"

struct TMaterial;
class QPainter;

class CToneGraph : public QWidget {
  Q_OBJECT
 public:
  explicit CToneGraph(QWidget* panel);

  // The snap step of dragged values follows the graph's height; the panel asks on its full
  // refresh.
  void RecalcSnapStep();
  // Which value edit of the panel has the focus (-1 none, 0 A, 1 P): its bound label turns red
  // or underlined while the selected level is that bound.
  void SetFocusedCurveEdit(int curve);

  const TToneGraphEdit& Editor() const { return Edit; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateGeometry();
  void Apply(const TGraphUpdate& u);
  void DrawAxes(QPainter& p, const TMaterial* m);
  void DrawLabels(QPainter& p, const TMaterial& m);
  void DrawCurves(QPainter& p, const TMaterial& m);
  void DrawMarks(QPainter& p, const TMaterial& m);
  void DrawEdge(QPainter& p);
  double Points(double pt) const;

  TToneGraphEdit Edit;
  QFont AxisFont;
  QFont LabelFont;
  int FocusedCurve = -1;
  bool LastNodeEditing = false;
};
