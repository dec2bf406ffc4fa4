/*
 * Lets the user edit two error log settings in a modal dialog and then writes the archive with
 * them. The widgets are filled from XOptions; a reset changes XOptions and fills them again, while
 * OK checks the volume before storing both values. The archive is started after the dialog has
 * closed, from the values read back from XOptions.
 */
#include "shell/ui/dlg_save_err_log.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/number_stepping.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/ui/name_dlg_texts.h"
#include "shell/error_logs/error_log_archive.h"
#include "shell/error_logs/error_log_settings.h"

namespace {

enum : int {
  kELogLogOn = 708,
  kELogLogOff = 709,
  kELogAskReset = 260,
  kELogWrongValue = 838,
  kELogCaption = 61900,
  kELogSaveDocsText = 61901,
  kELogVolumeLabel = 61902,
  kELogFolderText = 61903,
  kELogLogLabel = 61904,
  kELogResetText = 61905,
};

}  // namespace

CDlgSaveErrLog::CDlgSaveErrLog(QWidget* parent) : QDialog(parent) {
  Numbered(this, IDD_SAVE_ERR_LOG);
  setWindowTitle(LoadQStr(kELogCaption));
  setModal(true);
  auto* grid = new QGridLayout(this);
  // The folder is put in by plain text replacement, so a percent sign in its path is not read as a
  // format.
  const QString folderText =
      LoadQStr(kELogFolderText).replace("%s", QString::fromStdString(GetDataPath("")));
  auto* folder = Numbered(new QLabel(folderText, this), IDC_ELOG_FOLDER_TEXT);
  folder->setWordWrap(true);
  grid->addWidget(folder, 0, 0, 1, 3);
  SaveDocs = Numbered(new QCheckBox(LoadQStr(kELogSaveDocsText), this), IDC_ELOG_SAVE_DOCS);
  grid->addWidget(SaveDocs, 1, 0, 1, 3);
  grid->addWidget(new QLabel(LoadQStr(kELogVolumeLabel), this), 2, 0);
  Volume = Numbered(new CLstEdit(this), IDC_ELOG_VOLUME);
  Volume->SetParams(NUMEDIT_STEP_KEYS, ELOG_MIN_VOLUME_MB, ELOG_MAX_VOLUME_MB, 1, 1, "%d");
  grid->addWidget(Volume, 2, 1);
  grid->addWidget(new QLabel(LoadQStr(kELogLogLabel), this), 3, 0);
  const QString logState = LoadQStr(XOptions.IsLogFile ? kELogLogOn : kELogLogOff);
  grid->addWidget(Numbered(new QLabel(logState, this), IDC_ELOG_LOG_STATE), 3, 1);

  auto* buttons = new QHBoxLayout;
  auto* ok = Numbered(new QPushButton(LoadQStr(STR_OK), this), 1);
  ok->setDefault(true);
  auto* cancel = Numbered(new QPushButton(LoadQStr(STR_CANCEL), this), 2);
  auto* reset = Numbered(new QPushButton(LoadQStr(kELogResetText), this), IDC_ELOG_RESET);
  // Push buttons in a QDialog are auto-default, so without this Enter would press Reset whenever
  // it has the focus.
  reset->setAutoDefault(false);
  buttons->addWidget(reset);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 4, 0, 1, 3);
  connect(ok, &QPushButton::clicked, this, &CDlgSaveErrLog::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgSaveErrLog::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgSaveErrLog::OnReset);
  ShowValues();
}

// Both widgets are overwritten from XOptions, so edits not yet stored by OK are lost.
void CDlgSaveErrLog::ShowValues() {
  SaveDocs->setChecked(XOptions.IsSaveCurDocInELog != 0);
  Volume->setText(QString::number(XOptions.ELogVolumeSzMb));
}

void CDlgSaveErrLog::OnReset() {
  // No is the default answer because the reset goes straight into XOptions, not just into the
  // widgets: pressing Cancel afterwards does not bring the old settings back.
  if (YesNoDialogId(kELogAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  ResetErrorLogSettings(XOptions);
  ShowValues();
}

void CDlgSaveErrLog::accept() {
  // The volume is parsed before anything is stored, so a bad entry leaves both settings as they
  // were. The dialog stays open because QDialog::accept is not reached, and the focus returns to
  // the field to be corrected.
  const std::optional<int> volume = ParseErrorLogVolume(Volume->text().toStdString());
  if (!volume) {
    ErrorWinId(kELogWrongValue, STR_CAPTION_ERROR);
    Volume->setFocus();
    return;
  }
  XOptions.ELogVolumeSzMb = *volume;
  XOptions.IsSaveCurDocInELog = SaveDocs->isChecked() ? 1 : 0;
  QDialog::accept();
}

void RunSaveErrorLogs(QWidget* parent) {
  CDlgSaveErrLog dlg(parent);
  PlaceDialogOnFrame(&dlg, parent);
  // Cancel, Escape and closing the window all end as Rejected, so none of them writes an archive.
  if (dlg.exec() != QDialog::Accepted) return;
  SaveErrorLogs(XOptions.IsSaveCurDocInELog != 0, XOptions.ELogVolumeSzMb);
}
