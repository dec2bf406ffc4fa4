#pragma once
// The information bar of the work mode (CKweltDlgBar), docked under the views: the read-outs of
// running work as the mode's layout has them (102 engraving, 232 relief scanning, 440 milling),
// each a text field whose objectName is its control number and which carries its caption on
// its left. The work execution reads and writes them by number through the main frame.
//
// The bar has two rows: the mode's own controls above, the read-outs of running work below, so
// that every caption and field shows whole on a 1280 pixel wide screen. The elapsed time shows in
// one box although the work writes its hours and minutes (1020) and its seconds (1026) apart:
// the box holds the two as frameless texts side by side.
//
// Besides the read-outs the work execution writes, the engraving and relief layouts have the
// zoom box (1001) and all three the picture size text (1214). The bar's other controls (current
// line, second pass, current layer only, total time, relief filter and detail, feed override),
// the relief read-outs and the notices are not built (docs/stand-ins.md).

#include <QWidget>
#include <string>

class QBoxLayout;
class QComboBox;
class QLabel;

// The picture size text ("Picture size on workpiece").
constexpr int SIZE_TEXT_ID = 1214;

class CKweltDlgBar final : public QWidget {
  Q_OBJECT
 public:
  // layout: the dialog template, 102, 232 or 440; another one is taken as 102.
  CKweltDlgBar(int layout, QWidget* parent);

  int Layout() const { return LayoutId; }
  // The layout has the read-out.
  bool HasControl(int id) const;
  // The read-out's text; empty when the layout has no such control.
  std::string GetInfoText(int id) const;
  // Sets the read-out's text; nothing when the layout has no such control.
  void SetInfoText(int id, const std::string& text);
  // The zoom box (control 1001); null in the milling layout.
  QComboBox* ZoomBox() const { return Zoom; }

 private:
  QLabel* Control(int id) const;
  void AddCaption(QBoxLayout* row, const QString& text);
  void AddReadOut(QBoxLayout* row, const QString& caption, int id, const QString& widest);
  void AddElapsedBox(QBoxLayout* row, const QString& caption);

  int LayoutId;
  QComboBox* Zoom = nullptr;
};
