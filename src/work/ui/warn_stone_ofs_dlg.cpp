/*
 * Shows a fixed warning with two ways forward and returns the choice as the dialog's result. Each
 * button ends the dialog with its own id, and reject() covers the remaining ways out. The check
 * box works apart from that result: it writes straight to the global options.
 */
#include "work/ui/warn_stone_ofs_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/numbered_widget.h"
#include "work/frame/work_frame.h"

CDlgWarnStoneOfs::CDlgWarnStoneOfs(QWidget* parent) : QDialog(parent) {
  Numbered(this, WARN_STONE_OFS_DLG_ID);
  setWindowTitle("Warning");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      "Image offsets on workpiece may be changed. It's recomended to go to workpiece preview "
      "and check image offsets.",
      this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* noMore =
      Numbered(new QCheckBox("Do not show this message again", this), WARN_STONE_OFS_NO_MORE);
  // The switch changes with the click, whichever way the dialog ends.
  connect(noMore, &QCheckBox::toggled, this,
          [](bool ticked) { XOptions.IsShowWarnStoneOfs = ticked ? 0 : 1; });
  layout->addWidget(noMore);
  auto* buttons = new QHBoxLayout;
  auto* preview =
      Numbered(new QPushButton("Go to workpiece preview", this), WARN_STONE_OFS_PREVIEW);
  auto* start = Numbered(new QPushButton("Start work", this), WARN_STONE_OFS_START);
  preview->setDefault(true);
  connect(preview, &QPushButton::clicked, this, [this] { done(WARN_STONE_OFS_PREVIEW); });
  connect(start, &QPushButton::clicked, this, [this] { done(WARN_STONE_OFS_START); });
  buttons->addWidget(preview);
  buttons->addWidget(start);
  layout->addLayout(buttons);
}

// Replaces QDialog's 0 with IDCANCEL for Escape and for closing the window.
void CDlgWarnStoneOfs::reject() { done(IDCANCEL); }

int RunWarnStoneOfsDlg(QWidget* parent) {
  CDlgWarnStoneOfs dlg(parent);
  // The result needs no mapping: both buttons and reject() already end with the ids that callers
  // expect.
  return dlg.exec();
}
