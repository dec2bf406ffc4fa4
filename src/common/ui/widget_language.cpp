#include "common/ui/widget_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTranslator>
#include <QVariant>

#include "common/texts/string_table.h"
#include "common/texts/ui_texts.h"

namespace {

// The text in the language in use, for a text that is the English "english".
QString SpokenText(const QString& english) {
  return QString::fromStdString(UiText(english.toStdString()));
}

// One text of an object: "english" is kept in the property <key>En and what was last shown in
// <key>Shown; a text that differs from that one was written by the program and is the new English.
QString FollowText(QObject* o, const char* key, const QString& current) {
  const QByteArray en = QByteArray(key) + "En", shown = QByteArray(key) + "Shown";
  QString english = current;
  const QVariant last = o->property(shown.constData());
  if (last.isValid() && last.toString() == current)
    english = o->property(en.constData()).toString();
  const QString text = english.isEmpty() ? english : SpokenText(english);
  o->setProperty(en.constData(), english);
  o->setProperty(shown.constData(), text);
  return text;
}

// Sets a text only when it changes, so nothing repaints for nothing.
template <class T, class Get, class Set>
void FollowOne(T* o, const char* key, Get get, Set set) {
  const QString current = (o->*get)();
  const QString text = FollowText(o, key, current);
  if (text != current) (o->*set)(text);
}

void SpeakActions(QWidget* w) {
  for (QAction* a : w->actions()) {
    if (a->isSeparator()) continue;
    FollowOne(a, "vorblenText", &QAction::text, &QAction::setText);
  }
}

void SpeakCombo(QComboBox* c) {
  for (int i = 0; i < c->count(); ++i) {
    const QString current = c->itemText(i);
    const QByteArray key = "vorblenItem" + QByteArray::number(i);
    const QString text = FollowText(c, key.constData(), current);
    if (text != current) c->setItemText(i, text);
  }
}

void SpeakOne(QWidget* w) {
  if (w->isWindow()) FollowOne(w, "vorblenTitle", &QWidget::windowTitle, &QWidget::setWindowTitle);
  if (!w->toolTip().isEmpty()) FollowOne(w, "vorblenTip", &QWidget::toolTip, &QWidget::setToolTip);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    FollowOne(label, "vorblenText", &QLabel::text, &QLabel::setText);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    FollowOne(button, "vorblenText", &QAbstractButton::text, &QAbstractButton::setText);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    FollowOne(group, "vorblenText", &QGroupBox::title, &QGroupBox::setTitle);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // An editable combo holds what the user typed, not words of the program.
    if (!combo->isEditable()) SpeakCombo(combo);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    for (int i = 0; i < tabs->count(); ++i) {
      const QString current = tabs->tabText(i);
      const QByteArray key = "vorblenTab" + QByteArray::number(i);
      const QString text = FollowText(tabs, key.constData(), current);
      if (text != current) tabs->setTabText(i, text);
    }
  } else if (auto* dock = qobject_cast<QDockWidget*>(w)) {
    FollowOne(dock, "vorblenText", &QDockWidget::windowTitle, &QDockWidget::setWindowTitle);
  } else if (qobject_cast<QMenu*>(w)) {
    SpeakActions(w);
  }
}

// Each widget as it shows: a window shown again, a panel made anew, a menu popping up.
class CUiLanguageFilter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType())
      SpeakOne(static_cast<QWidget*>(watched));
    return false;
  }
};

// Qt's own windows (the file dialog, standard buttons) speak Russian through Qt's translation,
// where the system has it installed; without it they stay English.
void FollowQtTranslation() {
  static QPointer<QTranslator> russian;
  if (!qApp) return;
  if (IsStringLanguageRussian() && !russian) {
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(translator);
      russian = translator;
    } else {
      delete translator;
    }
  } else if (!IsStringLanguageRussian() && russian) {
    QCoreApplication::removeTranslator(russian);
    delete russian;
  }
}

}  // namespace

void FollowUiLanguageOnShow() {
  static QPointer<QObject> filter;
  FollowQtTranslation();
  if (filter || !qApp) return;
  filter = new CUiLanguageFilter(qApp);
  qApp->installEventFilter(filter);
}

void SpeakUiLanguage(QWidget* root) {
  if (!root) return;
  SpeakOne(root);
  for (QWidget* w : root->findChildren<QWidget*>()) SpeakOne(w);
}

void SpeakUiLanguageEverywhere() {
  FollowQtTranslation();
  for (QWidget* w : QApplication::topLevelWidgets()) SpeakUiLanguage(w);
}
