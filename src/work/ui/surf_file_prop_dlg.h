#pragma once
// CSurfFileProp: the "Information" dialog: properties in four columns ("#", "Parameter",
// "Value", "Unit") whose widths come from a set the main frame keeps and go back into it when
// the dialog closes.

#include <QDialog>
#include <vector>

#include "surface/relief/relief_info_rows.h"

class QTreeWidget;

enum : int { IDC_PROP_LIST = 1642 };

class CSurfFileProp : public QDialog {
  Q_OBJECT
 public:
  CSurfFileProp(QWidget* parent, const std::vector<TInfoRow>& rows, std::vector<int>& widths);

  void done(int result) override;

 private:
  QTreeWidget* List;
  std::vector<int>& Widths;
};
