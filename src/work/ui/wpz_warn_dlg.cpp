/*
 * Asks which workpiece zero point a start should use and returns the answer as a number. Each
 * button ends the modal loop through done(), and RunWpzWarnDlg passes that code to its caller.
 */
#include "work/ui/wpz_warn_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/numbered_widget.h"
#include "work/wpz/wpz_warn.h"

CDlgWpzWarn::CDlgWpzWarn(QWidget* parent) : QDialog(parent) {
  setObjectName("420");
  setWindowTitle("Set worpiece zero point");
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      "Choose workpiece zero point:\n\n1. Use \"old\" workpiece zero point that was set "
      "earlier.\n\n2. Set and use current tool position as workpiece zero point (WPZ).",
      this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* row = new QHBoxLayout;
  auto* keep = Numbered(new QPushButton("1. Do not change WPZ", this), WPZ_WARN_KEEP);
  auto* set = Numbered(new QPushButton("2. Set current tool position as WPZ", this), WPZ_WARN_SET);
  // Enter presses the keep button even while the other one has the focus, because that one is not
  // an auto-default button.
  keep->setDefault(true);
  set->setAutoDefault(false);
  row->addWidget(keep);
  row->addWidget(set);
  layout->addLayout(row);
  connect(keep, &QPushButton::clicked, this, [this] {
    // When WpzWarnMayKeep() refuses, done() is not called and the dialog stays open for another
    // choice.
    if (WpzWarnMayKeep()) done(WPZ_WARN_KEEP);
  });
  connect(set, &QPushButton::clicked, this, [this] { done(WPZ_WARN_SET); });
}

void CDlgWpzWarn::reject() { done(IDCANCEL); }

int RunWpzWarnDlg(QWidget* parent) {
  CDlgWpzWarn dlg(parent);
  PlaceDialogOnFrame(&dlg, parent);
  const int answer = dlg.exec();
  // Any code other than the two answers becomes IDCANCEL.
  return answer == WPZ_WARN_KEEP || answer == WPZ_WARN_SET ? answer : IDCANCEL;
}
