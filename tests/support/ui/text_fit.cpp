/*
 * Walks the widget tree below a root and collects a line of text for each layout fault, going on
 * after the first. The window must be shown beforehand: children of a hidden window are not
 * visible, so they are skipped and the result is empty.
 */
#include "support/ui/text_fit.h"

#include <QLabel>
#include <QWidget>

namespace {

std::string NameOf(const QWidget& w) {
  const QString name = w.objectName();
  const auto* label = qobject_cast<const QLabel*>(&w);
  // A label without an object name is identified by its text.
  return w.metaObject()->className() + std::string(" '") +
         (name.isEmpty() && label ? label->text() : name).toStdString() + "'";
}

void CheckLabel(const QLabel& label, std::vector<std::string>& found) {
  const QFontMetrics metrics = label.fontMetrics();
  const int width = metrics.horizontalAdvance(label.text());
  const int room = LabelTextRoom(label);
  if (width > room) {
    found.push_back(NameOf(label) + " needs " + std::to_string(width) + " px, has " +
                    std::to_string(room));
  }
  if (!label.text().isEmpty() && metrics.height() > label.contentsRect().height()) {
    found.push_back(NameOf(label) + " is cut in height");
  }
}

void CheckChildren(const QWidget& parent, std::vector<std::string>& found) {
  std::vector<const QWidget*> shown;
  for (const QObject* o : parent.children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    // A child that is a window of its own has its geometry in screen coordinates, not in the
    // parent's.
    if (!w || w->isWindow() || !w->isVisible()) continue;
    if (!parent.rect().contains(w->geometry())) {
      found.push_back(NameOf(*w) + " reaches out of " + NameOf(parent));
    }
    // Compared with the earlier siblings only, so each overlapping pair is reported once.
    for (const QWidget* other : shown) {
      if (other->geometry().intersects(w->geometry())) {
        found.push_back(NameOf(*w) + " overlaps " + NameOf(*other));
      }
    }
    shown.push_back(w);
    if (const auto* label = qobject_cast<const QLabel*>(w)) CheckLabel(*label, found);
    CheckChildren(*w, found);
  }
}

}  // namespace

int LabelTextRoom(const QLabel& label) {
  int room = label.contentsRect().width() - 2 * label.margin();
  int indent = label.indent();
  // A negative indent means none was set. Framed, with contents 100 px wide, margin 2 and an "x"
  // of 8 px, the indent is 8 / 2 - 2 = 2 and a left-aligned text has 100 - 4 - 2 = 94 px. Without
  // a frame the indent stays negative and takes nothing off.
  if (indent < 0 && label.frameWidth() > 0) {
    indent = label.fontMetrics().horizontalAdvance('x') / 2 - label.margin();
  }
  if (indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight))) room -= indent;
  return room;
}

std::vector<std::string> FindCutTexts(const QWidget& root) {
  std::vector<std::string> found;
  CheckChildren(root, found);
  return found;
}
