#pragma once
// CTonesSpin: the pair of small arrow buttons beside a numeric edit of the Materials panel. A
// click steps the value once; the spin keeps no position of its own.

#include <QWidget>
#include <functional>

class QToolButton;

class CTonesSpin final : public QWidget {
 public:
  // up: the upper arrow, which raises the value.
  using TStep = std::function<void(bool up)>;

  CTonesSpin(QWidget* parent, int id, TStep step);

  QToolButton* UpButton() const { return Up; }
  QToolButton* DownButton() const { return Down; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* Up;
  QToolButton* Down;
};
