/*
 * Shows the entries a TMtList holds and passes each button press and selection on to it. Changes
 * to the entries are followed by FillRows, which rebuilds the rows and takes the selection from
 * TMtList, so the widget keeps no state of its own that matters. The constructor opens the list
 * before anything is read from it, and done closes it once, whichever way the dialog ends.
 * Selecting a row goes to Choose at once, which is why rows filled by code are shielded by the
 * Filling flag.
 */
#include "materials/ui/mt_list_dlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/numbered_widget.h"
#include "materials/ui/mt_dlg_texts.h"

namespace {

constexpr int kMtListSwatchInset = 3;
constexpr int kMtListTextGap = 2;

// An autoDefault button becomes the default one when it gets the focus. With that off, Enter stays
// with OK after another button was used.
QPushButton* MtListButton(QVBoxLayout* column, QWidget* parent, int id, int textId) {
  auto* button = Numbered(new QPushButton(LoadQStr(textId), parent), id);
  button->setAutoDefault(false);
  column->addWidget(button);
  return button;
}

}  // namespace

// Draws the whole row itself, without the base class. The highlight and the focus frame cover only
// the text area, so the swatch of a selected row keeps its true colour.
void CGrayedStepListBox::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return;
  painter->save();
  const QRect row = option.rect;
  painter->fillRect(row, option.palette.base());
  QRect textArea = row;
  if (List.ShowsSwatches()) {
    const int h = row.height();
    // The corners are inclusive. A row 20 high at 0,0 gives a square from 3,3 to 17,16, and the
    // text area then starts at 22.
    const QRect square(
        QPoint(row.left() + kMtListSwatchInset, row.top() + kMtListSwatchInset),
        QPoint(row.left() + h - kMtListSwatchInset, row.bottom() - kMtListSwatchInset));
    // Only the low 24 bits count; when they are 0 the square is left as an empty frame.
    const uint32_t color = List.RowColor(index.row()) & 0xFFFFFFu;
    if (color) painter->fillRect(square, QColor::fromRgb(color));
    painter->setPen(QColor(32, 32, 32));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(square);
    textArea.setLeft(row.left() + h + kMtListTextGap);
  }
  QColor textColor = option.palette.color(QPalette::Text);
  if (option.state & QStyle::State_Selected) {
    painter->fillRect(textArea, option.palette.highlight());
    textColor = option.palette.color(QPalette::HighlightedText);
  }
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QColor(0, 0, 96));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's right and bottom, hence the -1
    // on both.
    painter->drawRect(textArea.adjusted(0, 0, -1, -1));
  }
  painter->setPen(textColor);
  painter->drawText(textArea.adjusted(kMtListTextGap, 0, 0, 0),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter->restore();
}

// Keeps the base width but ties the height to the font, 4 pixels above its line height; the swatch
// in paint scales with that height.
QSize CGrayedStepListBox::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(option.fontMetrics.height() + 4);
  return size;
}

CMtList::CMtList(QWidget* parent) : QDialog(parent) {
  Numbered(this, MTL_DLG_ID);
  setWindowTitle(LoadQStr(STR_MTD_LIST_CAPTION));
  setModal(true);
  auto* layout = new QHBoxLayout(this);
  Rows = Numbered(new QListWidget(this), MTL_LIST);
  Rows->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view may take one row's size for all of them, which holds because sizeHint gives each row
  // the same height for the same font.
  Rows->setUniformItemSizes(true);
  Rows->setItemDelegate(new CGrayedStepListBox(Rows, List));
  layout->addWidget(Rows, 1);
  auto* column = new QVBoxLayout;
  Ok = MtListButton(column, this, MTL_OK, STR_MTD_OK);
  Ok->setDefault(true);
  QPushButton* up = MtListButton(column, this, MTL_UP, STR_MTD_UP);
  QPushButton* down = MtListButton(column, this, MTL_DOWN, STR_MTD_DOWN);
  Delete = MtListButton(column, this, MTL_DELETE, STR_MTD_DELETE);
  QPushButton* rename = MtListButton(column, this, MTL_RENAME, STR_MTD_RENAME);
  QPushButton* color = MtListButton(column, this, MTL_COLOR, STR_MTD_COLOR);
  column->addStretch(1);
  QPushButton* import = MtListButton(column, this, MTL_IMPORT, STR_MTD_IMPORT);
  QPushButton* exportButton = MtListButton(column, this, MTL_EXPORT, STR_MTD_EXPORT);
  QPushButton* reset = MtListButton(column, this, MTL_RESET, STR_MTD_RESET_LIST);
  layout->addLayout(column);

  // Open comes before IsVectorTable and FillRows, which read the list. The signals are connected
  // after the first fill.
  List.Open();
  color->setEnabled(List.IsVectorTable());
  FillRows();

  // The selection, not the current row: a list without a selected row gets a current one as
  // soon as it takes the focus, and that must not try an entry.
  connect(Rows, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = Rows->selectedItems();
    OnRowChanged(chosen.isEmpty() ? -1 : Rows->row(chosen.front()));
  });
  connect(Rows, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(Ok, &QPushButton::clicked, this, &CMtList::accept);
  connect(up, &QPushButton::clicked, this, [this] {
    if (List.MoveUp()) FillRows();
  });
  connect(down, &QPushButton::clicked, this, [this] {
    if (List.MoveDown()) FillRows();
  });
  connect(Delete, &QPushButton::clicked, this, [this] {
    if (List.Delete()) FillRows();
  });
  connect(rename, &QPushButton::clicked, this, [this] {
    if (List.Rename()) FillRows();
  });
  connect(color, &QPushButton::clicked, this, [this] {
    // A new colour changes neither texts nor order, so repainting the visible rows is enough.
    if (List.Color()) Rows->viewport()->update();
  });
  connect(import, &QPushButton::clicked, this, [this] {
    List.Import();
    FillRows();
  });
  connect(exportButton, &QPushButton::clicked, this, [this] { List.Export(); });
  connect(reset, &QPushButton::clicked, this, [this] {
    List.Reset();
    FillRows();
  });
}

// Setting the current row emits a selection change; without Filling it would reach Choose and try
// the entry again. With nothing selected (a negative index) no row is made current.
void CMtList::FillRows() {
  Filling = true;
  Rows->clear();
  for (int i = 0; i < List.RowCount(); ++i) Rows->addItem(QString::fromStdString(List.RowText(i)));
  if (List.Selected() >= 0) Rows->setCurrentRow(List.Selected());
  Filling = false;
  UpdateButtons();
}

// Without a chosen row there is nothing to confirm or delete, so both buttons go grey.
void CMtList::UpdateButtons() {
  const bool row = List.Selected() >= 0;
  Ok->setEnabled(row);
  Delete->setEnabled(row);
}

void CMtList::OnRowChanged(int row) {
  if (Filling) return;
  List.Choose(row);
  UpdateButtons();
}

// Any result of Confirm other than IDOK and IDCANCEL leaves the dialog open with its selection.
void CMtList::accept() {
  const int end = List.Confirm();
  if (end == IDOK) {
    done(Accepted);
  } else if (end == IDCANCEL) {
    done(Rejected);
  }
}

// Cancel must precede done, because done closes the list.
void CMtList::reject() {
  List.Cancel();
  done(Rejected);
}

// Both endings pass through here; Closed keeps List.Close from running twice if done is called
// again.
void CMtList::done(int result) {
  if (!Closed) {
    Closed = true;
    List.Close();
  }
  QDialog::done(result);
}
