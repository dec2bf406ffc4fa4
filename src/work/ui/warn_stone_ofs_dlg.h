#pragma once
// "Warning" (411) before raster work when pictures moved since the workpiece layout was last
// viewed: "Go to workpiece preview" (6, default) or "Start work" (7); Esc closes with 2. Its box
// "Do not show this message again" switches the warning off, or on again, as it is clicked.

#include <QDialog>

constexpr int WARN_STONE_OFS_DLG_ID = 411;
constexpr int WARN_STONE_OFS_NO_MORE = 1495;

class CDlgWarnStoneOfs final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgWarnStoneOfs(QWidget* parent);
  void reject() override;
};

// Runs the dialog modally; its answer.
int RunWarnStoneOfsDlg(QWidget* parent);
