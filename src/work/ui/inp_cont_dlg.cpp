#include "work/ui/inp_cont_dlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/frame/panel_rules.h"
#include "trace/icont/icont_record.h"
#include "work/icont/icont_mode.h"
#include "work/icont/icont_save.h"

namespace {

int IContPointCount() { return gICont ? static_cast<int>(gICont->Points.size()) : 0; }

// Save/Exit destroys the panel: it runs once the click that asked for it has returned.
void PostExitIContPanel() { QTimer::singleShot(0, [] { ExitIContPanel(); }); }

}  // namespace

CInpContDlg::CInpContDlg() : CToolDlg(PANEL_INPUT_CONTOUR, "Input contour") {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Total:", this), 0, 0);
  Total = new QLabel(this);
  Total->setObjectName(QString::number(IDC_ICONT_TOTAL));
  layout->addWidget(Total, 0, 1);
  SaveExit = new QPushButton("Save/Exit", this);
  SaveExit->setObjectName(QString::number(IDC_ICONT_SAVE_EXIT));
  layout->addWidget(SaveExit, 1, 0, 1, 2);
  connect(SaveExit, &QPushButton::clicked, this, [] { PostExitIContPanel(); });
  // A new contour starts without a file to use as the workpiece border.
  ForgetIContFile();
}

CInpContDlg::~CInpContDlg() { OnIContPanelDestroyed(); }

void CInpContDlg::UpdateEnable() { SaveExit->setEnabled(IContPointCount() > 0); }

void CInpContDlg::Refresh(int flags) {
  if (flags & TOOL_REFRESH_TITLE) UpdateTitleCount();
  Total->setText(QString::asprintf(" %d", IContPointCount()));
  UpdateEnable();
}

void CInpContDlg::closeEvent(QCloseEvent* event) {
  event->ignore();
  PostExitIContPanel();
}
