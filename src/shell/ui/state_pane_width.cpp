#include "shell/ui/state_pane_width.h"

#include <QLabel>
#include <algorithm>

#include "common/texts/string_table.h"

namespace {

// The controller states while work runs, the blank, the ready text and the longest progress.
constexpr int kStatePaneTextIds[] = {291, 814, 815, 816, 817, 818, 856, 924, 926};
constexpr const char* kWidestProgress = "T:100% S:100%";

}  // namespace

void FitStatePane(QLabel& pane, int minimum) {
  const QString shown = pane.text();
  int width = minimum;
  auto measure = [&](const QString& text) {
    pane.setText(text);
    width = std::max(width, pane.sizeHint().width());
  };
  for (int id : kStatePaneTextIds) measure(QString::fromStdString(LoadStr(id)));
  measure(kWidestProgress);
  measure(shown);
  pane.setText(shown);
  pane.setFixedWidth(width);
}
