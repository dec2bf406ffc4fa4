/*
 * Fills a four-column list once, at construction, from the rows it is given. The column widths
 * travel through the caller's vector: the constructor reads them and done writes them back. The
 * dialog keeps a reference to that vector, so it must outlive the dialog.
 */
#include "work/ui/surf_file_prop_dlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/texts/string_table.h"
#include "common/ui/numbered_widget.h"

namespace {

constexpr int kColumns = 4;
constexpr int kColumnTitles[kColumns] = {610, 611, 612, 613};

}  // namespace

CSurfFileProp::CSurfFileProp(QWidget* parent, const std::vector<TInfoRow>& rows,
                             std::vector<int>& widths)
    : QDialog(parent), Widths(widths) {
  setWindowTitle("Information");
  auto* layout = new QVBoxLayout(this);
  List = Numbered(new QTreeWidget(this), IDC_PROP_LIST);
  List->setColumnCount(kColumns);
  List->setRootIsDecorated(false);
  // Otherwise Qt stretches the last column to fill the view, and the width read back on closing
  // would not be the one set.
  List->header()->setStretchLastSection(false);
  QStringList titles;
  for (int id : kColumnTitles) titles << QString::fromStdString(LoadStr(id));
  List->setHeaderLabels(titles);
  List->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  List->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  for (const TInfoRow& row : rows) {
    auto* item = new QTreeWidgetItem(List);
    // The order must match kColumnTitles, as column c takes text c.
    const std::string* texts[kColumns] = {&row.Num, &row.Name, &row.Value, &row.Unit};
    for (int c = 0; c < kColumns; ++c) item->setText(c, QString::fromStdString(*texts[c]));
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  // A shorter set is allowed: two widths set columns 0 and 1, an empty set leaves Qt's own widths.
  for (int c = 0; c < kColumns && c < int(Widths.size()); ++c) List->setColumnWidth(c, Widths[size_t(c)]);
  layout->addWidget(List);
  auto* close = Numbered(new QPushButton("Close", this), 1);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(640, 420);
}

// accept and reject both end here, so the widths are kept however the dialog is closed. The vector
// leaves with exactly four entries, even if it came in empty.
void CSurfFileProp::done(int result) {
  Widths.resize(kColumns);
  for (int c = 0; c < kColumns; ++c) Widths[size_t(c)] = List->columnWidth(c);
  QDialog::done(result);
}
