#include "work/ui/work_start_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "work/dialogs/work_start_texts.h"

namespace {

QLabel* AddLine(QWidget* dialog, QVBoxLayout* layout, int id, const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text), dialog);
  if (id) label->setObjectName(QString::number(id));
  layout->addWidget(label);
  return label;
}

}  // namespace

CDlgWStart::CDlgWStart(const TWorkStartDlgRequest& req, QWidget* parent) : QDialog(parent) {
  setObjectName("195");
  const TWorkStartDlgTexts texts = MakeWorkStartDlgTexts(req);
  setWindowTitle(QString::fromStdString(texts.Title));
  auto* layout = new QVBoxLayout(this);
  AddLine(this, layout, 1211, texts.Position);
  AddLine(this, layout, 1204, "The machine will move to start point using:");
  AddLine(this, layout, 1206, texts.WZero);
  AddLine(this, layout, 1209, texts.StartFrame);
  auto* buttons = new QHBoxLayout;
  auto* start = new QPushButton("Start", this);
  start->setObjectName(QString::number(IDYES));
  start->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(QString::number(IDCANCEL));
  buttons->addStretch();
  buttons->addWidget(start);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(start, &QPushButton::clicked, this, [this] { done(IDYES); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

int CDlgWStart::Run() { return exec() == IDYES ? IDYES : IDCANCEL; }
