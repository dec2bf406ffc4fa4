#pragma once
// "Save error log files" (983): whether the open documents go into the fault report, the volume
// size of its cabinets, where they are written and whether logging is on. OK stores the two
// settings in the options in force; the command then writes the archive.

#include <QDialog>

class CLstEdit;
class QCheckBox;

enum : int {
  IDD_SAVE_ERR_LOG = 983,
  IDC_ELOG_SAVE_DOCS = 2138,
  IDC_ELOG_VOLUME = 2139,
  IDC_ELOG_FOLDER_TEXT = 2140,
  IDC_ELOG_LOG_STATE = 2143,
  IDC_ELOG_RESET = 7,
};

class CDlgSaveErrLog final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgSaveErrLog(QWidget* parent);
  void accept() override;

 private:
  void ShowValues();
  void OnReset();

  QCheckBox* SaveDocs = nullptr;
  CLstEdit* Volume = nullptr;
};

// Runs the dialog and, on OK, writes the archive with the settings chosen.
void RunSaveErrorLogs(QWidget* parent);
