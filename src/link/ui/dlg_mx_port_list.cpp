/*
 * Lets the user pick one USB machine from a list that a timer keeps current. TMxPortListModel
 * decides what is listed and selected, and the widget only mirrors it; the choice reaches the
 * options when Start is pressed or a line double-clicked, so Cancel leaves them as they were.
 * CQtMxPortChooser offers the dialog through the global gMxPortChooser.
 */
#include "link/ui/dlg_mx_port_list.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"

namespace {
constexpr int kListRefreshMs = 800;
}

CDlgMxPortList::CDlgMxPortList(TOptions& options, QWidget* parent)
    : QDialog(parent), Options(options), Model(options.LastMxPort) {
  setObjectName("417");
  setWindowTitle("Choose the machine");
  auto* layout = new QVBoxLayout(this);
  List = new QListWidget(this);
  List->setObjectName("PortList");
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(List);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Start = new QPushButton("Start", this);
  Start->setObjectName("1");
  Start->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  buttons->addWidget(Start);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(Start, &QPushButton::clicked, this, &CDlgMxPortList::OnStart);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(List, &QListWidget::itemDoubleClicked, this, &CDlgMxPortList::OnStart);

  // Filled once before the timer starts, so the list is not blank for the first 800 ms.
  Fill();
  Timer = new QTimer(this);
  Timer->setObjectName("107");
  connect(Timer, &QTimer::timeout, this, &CDlgMxPortList::Fill);
  Timer->start(kListRefreshMs);
}

void CDlgMxPortList::Fill() {
  // The model is told the current row, -1 when there is none. The list is rebuilt only when it
  // answers true, so an unchanged list keeps its scroll position.
  if (Model.FillFromUsb(List->currentRow())) {
    List->clear();
    for (const std::string& line : Model.Lines()) List->addItem(QString::fromStdString(line));
    // clear() has dropped the selection, so it is restored from the model.
    List->setCurrentRow(Model.SelectedRow());
  }
  Start->setEnabled(Model.CanStart());
}

void CDlgMxPortList::OnStart() {
  Options.LastMxPort = Model.IdAt(List->currentRow());
  accept();
}

CQtMxPortChooser::CQtMxPortChooser(QWidget* window) : Window(window) { gMxPortChooser = this; }

CQtMxPortChooser::~CQtMxPortChooser() {
  // A chooser installed later stays in place when this older one goes.
  if (gMxPortChooser == this) gMxPortChooser = nullptr;
}

int CQtMxPortChooser::ChooseMxPort(TOptions& o) {
  CDlgMxPortList dialog(o, Window);
  PlaceDialogOnFrame(&dialog, Window);
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
