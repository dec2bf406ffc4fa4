#pragma once
// What the information bar showed while a job ran: every text each read-out held, sampled on
// each pass of the test's event loop, so that a test waits on a field's change as the operator
// sees it and not on how long the job took.

#include <QLabel>
#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/ui/text_fit.h"
#include "work/info/info_bar_ids.h"

class TBarWatch {
 public:
  explicit TBarWatch(const QWidget* bar) : Bar(bar) {}

  // Takes the texts the bar shows now; false when it has no bar.
  bool Sample() {
    if (!Bar) return false;
    for (int id : kWatched) {
      const auto* label = Bar->findChild<QLabel*>(QString::number(id));
      if (!label) continue;
      Seen[id].insert(label->text().toStdString());
    }
    CheckWhole();
    return true;
  }
  // Whether the field showed more than one non-empty text.
  bool Changed(int id) const {
    const auto it = Seen.find(id);
    if (it == Seen.end()) return false;
    int shown = 0;
    for (const std::string& t : it->second) shown += t.empty() ? 0 : 1;
    return shown > 1;
  }
  // The field's text at the last sample.
  std::string Now(int id) const {
    const auto* label = Bar ? Bar->findChild<QLabel*>(QString::number(id)) : nullptr;
    return label ? label->text().toStdString() : std::string();
  }
  // Every text that was ever cut or covered.
  std::vector<std::string> CutTexts() const { return {Cut.begin(), Cut.end()}; }

 private:
  // A field cut by the bar's edge, too narrow for its text or under a neighbour: the operator
  // reads only what shows. (The bar may cut what lies right of the read-outs.)
  void CheckWhole() {
    for (int id : kWatched) {
      const auto* label = Bar->findChild<QLabel*>(QString::number(id));
      if (!label || !label->isVisible()) continue;
      const std::string name = std::to_string(id);
      const QRect inBar(label->mapTo(Bar, QPoint(0, 0)), label->size());
      if (!Bar->rect().contains(inBar)) Cut.insert(name + " lies outside the bar");
      if (label->fontMetrics().horizontalAdvance(label->text()) > LabelTextRoom(*label))
        Cut.insert(name + " is too narrow for \"" + label->text().toStdString() + "\"");
      for (const QObject* o : label->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(o);
        if (other && other != label && other->isVisible() &&
            other->geometry().intersects(label->geometry()))
          Cut.insert(name + " lies under " + other->metaObject()->className() + " '" +
                     other->objectName().toStdString() + "'");
      }
    }
  }

  static constexpr int kWatched[] = {IDC_INFO_X,          IDC_INFO_Y,         IDC_INFO_THIRD,
                                     IDC_INFO_ELAPSED_HM, IDC_INFO_ELAPSED_S, IDC_INFO_REMAINING_HM,
                                     IDC_INFO_TOTAL_HM,   IDC_INFO_PERCENT};
  const QWidget* Bar;
  std::map<int, std::set<std::string>> Seen;
  std::set<std::string> Cut;
};
