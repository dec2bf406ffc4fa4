/*
 * Shows a stored job list as a read-only table and can write it out as a report. ShowWorkList
 * builds the dialog, lets OnInitDialog load the file, and runs it only if that worked. The table
 * model reads the dialog's own list in place, while the report is made from the file again. Column
 * widths are borrowed from the caller by reference: applied after loading and written back by the
 * destructor.
 */
#include "work/ui/work_list_dlg.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/numbered_widget.h"
#include "link/worklist/work_log_file.h"
#include "work/worklist/work_list_report.h"
#include "work/worklist/work_list_texts.h"

namespace {

constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 999;

// The rows as the list shows them, read from the dialog's list.
class TWorkListModel final : public QAbstractTableModel {
 public:
  // The list is held by reference and the model sends no change signals, so the rows must be
  // complete before the model is attached to the view.
  TWorkListModel(const TWorkList& list, std::vector<std::string> headings, QObject* parent)
      : QAbstractTableModel(parent), List(list), Headings(std::move(headings)) {}
  // Qt also asks for the children of a cell; a flat table has to answer 0 for a valid parent, here
  // and in columnCount.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(List.Rows.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(Headings.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto& cells = List.Rows[static_cast<size_t>(index.row())].Cells;
    const auto c = static_cast<size_t>(index.column());
    // A row may have fewer cells than there are headings: with 3 cells under 5 headings, columns 3
    // and 4 stay blank.
    return c < cells.size() ? QString::fromStdString(cells[c]) : QString();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return QString::fromStdString(Headings[static_cast<size_t>(section)]);
  }

 private:
  const TWorkList& List;
  std::vector<std::string> Headings;
};

}  // namespace

// The caller's width vector must outlive the dialog, because the destructor still writes to it.
CWorkList::CWorkList(int mode, bool inches, std::vector<int>& widths, QWidget* parent)
    : QDialog(parent), Mode(mode), Inches(inches), Widths(widths) {
  setObjectName(QString::number(WORK_LIST_DLG_ID));
  setWindowTitle(QString::fromStdString(LoadStr(WLS_CAPTION)));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  View = Numbered(new QTableView(this), WORK_LIST_CTRL);
  View->setSelectionBehavior(QAbstractItemView::SelectRows);
  View->setSelectionMode(QAbstractItemView::SingleSelection);
  View->setSortingEnabled(false);
  View->setWordWrap(false);
  View->setShowGrid(false);
  View->verticalHeader()->hide();
  // One line a job, as in a report list.
  View->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  View->verticalHeader()->setDefaultSectionSize(View->fontMetrics().height() + 4);
  View->horizontalHeader()->setSectionsClickable(false);
  View->horizontalHeader()->setStretchLastSection(false);
  layout->addWidget(View);
  Total = Numbered(new QLabel(this), WORK_LIST_TOTAL);
  layout->addWidget(Total);
  auto* row = new QHBoxLayout;
  auto* report = Numbered(new QPushButton(QString::fromStdString(LoadStr(WLS_REPORT)), this),
                          WORK_LIST_REPORT);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  row->addWidget(report);
  row->addStretch(1);
  row->addWidget(buttons);
  layout->addLayout(row);
  connect(report, &QPushButton::clicked, this, [this] { OnReport(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(900, 500);
}

// Storing here covers every way of closing. The view still exists at this point, since Qt deletes
// child widgets later, in the base class destructor.
CWorkList::~CWorkList() { StoreWidths(); }

bool CWorkList::OnInitDialog() {
  ListPath = WorkListFilePath();
  // Each result other than Ok counts as damage. Returning before a model is set also keeps
  // StoreWidths from touching the saved widths.
  if (LoadWorkList(ListPath, Mode, Inches, List) != TWorkListLoad::Ok) {
    ErrorWin(LoadStr(WLS_DAMAGED));
    std::remove(ListPath.c_str());
    return false;
  }
  // The model must be set before the widths, as the view has no columns until then. The view owns
  // the model as its parent.
  View->setModel(new TWorkListModel(List, WorkListHeadings(Mode, Inches), View));
  const int columns = View->model()->columnCount({});
  // Columns beyond the saved widths keep Qt's default: with 3 widths and 5 columns, the last two
  // are left alone.
  for (int c = 0; c < columns; ++c)
    if (static_cast<size_t>(c) < Widths.size()) View->setColumnWidth(c, Widths[static_cast<size_t>(c)]);
  Total->setText(QString::fromStdString(List.Total));
  if (!List.Rows.empty()) View->scrollToBottom();
  return true;
}

void CWorkList::OnReport() {
  const std::string reportPath = WorkListReportPath();
  switch (WriteWorkListReport(ListPath, reportPath, Mode, Inches)) {
    case TWorkListReport::Written: Ui().SetStatusText(FormatReportWritten(reportPath)); break;
    // errno is passed on directly after the failed write, because later library calls may
    // overwrite it.
    case TWorkListReport::NotWritten: ReportWriteFailure(reportPath, errno); break;
    case TWorkListReport::Damaged: break;
  }
}

void CWorkList::StoreWidths() {
  if (!View->model()) return;
  const int columns = View->model()->columnCount({});
  Widths.resize(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const int w = View->columnWidth(c);
    // A width outside 1 to 999 is not taken over: a column dragged to 1200 leaves its entry as it
    // was.
    if (w >= kMinWidth && w <= kMaxWidth) Widths[static_cast<size_t>(c)] = w;
  }
}

void ShowWorkList(std::vector<int>& widths, QWidget* parent) {
  CWorkList dlg(XOptions.Mode, XOptions.IsInches != 0, widths, parent);
  if (!dlg.OnInitDialog()) return;
  dlg.exec();
}
