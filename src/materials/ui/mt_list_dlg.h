#pragma once
// "Materials list" (181): the entries of the active material table, tried on the current layer
// as they are chosen, with buttons to reorder, delete, rename, colour, import, export and reset
// them. OK (or a double click) keeps the chosen entry, Esc and closing give the layer its own
// material back. Its work is TMtList's (materials/list/mt_list.h); the rows are drawn here:
// nothing for an empty name, and in the vector table with IsDxfLyrColor on, each entry's colour
// in a square before its name.

#include <QDialog>
#include <QStyledItemDelegate>

#include "materials/list/mt_list.h"

class QListWidget;
class QPushButton;

// Control numbers of dialog 181.
enum : int {
  MTL_DLG_ID = 181,
  MTL_LIST = 1181,
  MTL_OK = 1142,
  MTL_UP = 1158,
  MTL_DOWN = 1159,
  MTL_DELETE = 1140,
  MTL_RENAME = 1156,
  MTL_COLOR = 1157,
  MTL_IMPORT = 1144,
  MTL_EXPORT = 1147,
  MTL_RESET = 1153,
};

// The rows of the list.
class CGrayedStepListBox final : public QStyledItemDelegate {
 public:
  CGrayedStepListBox(QObject* parent, const TMtList& list)
      : QStyledItemDelegate(parent), List(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const TMtList& List;
};

class CMtList final : public QDialog {
  Q_OBJECT
 public:
  explicit CMtList(QWidget* parent);

  // OK: ends with Accepted when the chosen entry may be used, stays after a refusal; without a
  // row it cancels.
  void accept() override;
  // Cancel, Esc, closing: the layer's own material comes back.
  void reject() override;
  void done(int result) override;

 private:
  void FillRows();
  void UpdateButtons();
  void OnRowChanged(int row);

  TMtList List;
  QListWidget* Rows = nullptr;
  QPushButton* Ok = nullptr;
  QPushButton* Delete = nullptr;
  bool Filling = false;
  bool Closed = false;
};
