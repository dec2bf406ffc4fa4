#pragma once
// "Options" (163): the machine's main settings on the edit copy XOptionsEdit of the options,
// taken from the options in force when it opens. The page shows what differs from the
// controller's setup in the marking colours, reads (F4) and writes (F5) the controller's setup,
// and on OK checks every field, applies the copy, offers to write a changed machine part and
// writes the configuration file. Its buttons open the option pages (opt_page_table.h) and the
// machine configuration page; a page whose settings differ from the controller's opens at once.
// Load and Save take chosen option groups from or to another configuration file; Reset puts
// the defaults of a chosen board into the copy. The buttons of pages not available yet say so
// in the status bar.

#include <QDialog>
#include <QTimer>
#include <array>
#include <map>

#include "common/options/options_record.h"
#include "link/wire/mx_info.h"
#include "options/cfg_check.h"

class CLightButton;
class CLstEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
struct TOptPageEntry;

// Start flags of the dialog.
enum : int {
  OPTDLG_FORCE_MACHINE = 0x1,  // OK counts the machine part as changed
  OPTDLG_NO_MACHINE = 0x2,     // OK never compares or writes the machine part
  OPTDLG_ASK_SEND = 0x4,       // the first tick asks to send the options to the machine (157)
  OPTDLG_LASER_ON = 0x8,       // "Laser engraving:" starts at "Yes"
  OPTDLG_CONFIG_PAGE = 0x20,   // the first tick opens the machine configuration page
  OPTDLG_CLOSE_AFTER = 0x40,   // OK writes a changed machine part unasked; with 0x20 the dialog
                               // ends after that page
  OPTDLG_DRIVE_A_OFF = 0x80,   // "Drive A / Y1:" starts at "No"
  OPTDLG_TAKE_BOARD = 0x100,   // the machine's board is taken; the first tick reads the setup
  OPTDLG_MARK_MODEL = 0x200    // with 0x20: the page's model choice is marked
};

// Control numbers of the main page.
enum : int {
  IDC_OPT_RESET = 3,
  IDC_OPT_WRITE = 4,
  IDC_OPT_VELOCITIES = 5,
  IDC_OPT_READ = 6,
  IDC_OPT_SCANNER = 7,
  IDC_OPT_ZCTL = 8,
  IDC_OPT_WARNINGS = 10,
  IDC_OPT_MILLING = 11,
  IDC_OPT_LOAD = 12,
  IDC_OPT_SAVE = 13,
  IDC_OPT_LASER = 14,
  IDC_OPT_MOTORS = 15,
  IDC_OPT_DIV_X = 16,
  IDC_OPT_DIV_Y = 17,
  IDC_OPT_DIV_Z = 18,
  IDC_OPT_IMPACT = 19,
  IDC_OPT_CONFIG = 20,
  IDC_OPT_GENERAL = 21,
  IDC_OPT_STEP_X = 1045,
  IDC_OPT_STEP_Y = 1046,
  IDC_OPT_STEP_Z = 1047,
  IDC_OPT_ZUP = 1057,
  IDC_OPT_RESUME = 1059,
  IDC_OPT_PORT = 1111,
  IDC_OPT_END_SW = 1113,
  IDC_OPT_BOARD = 1114,
  IDC_OPT_LEVEL = 1121,
  IDC_OPT_REMOTE_LANG = 1127,
  IDC_OPT_LOG = 1132,
  IDC_OPT_LOG_DETAIL = 1133,
  IDC_OPT_POWER = 1134,
  IDC_OPT_LANG = 1135,
  IDC_OPT_HOLD = 1141,
  IDC_OPT_UNITS = 1143,
  IDC_OPT_DIR_X = 1149,
  IDC_OPT_COM = 1163,
  IDC_OPT_DIR_Y = 1165,
  IDC_OPT_DIR_Z = 1166,
  IDC_OPT_LASER_ON = 1173,
  IDC_OPT_DRIVE_A = 1174,
  IDC_OPT_LASER_SENSOR = 1175,
  IDC_OPT_MREF = 1176,
  IDC_OPT_SENSOR_KIND = 1213,
  IDC_OPT_MACHINE_ID = 1294,
  IDC_OPT_UNIT_LABEL = 1858,
  IDC_OPT_INVERTER = 1909
};

class CDlgOptions final : public QDialog {
  Q_OBJECT
 public:
  CDlgOptions(QWidget* parent, int startFlags);
  ~CDlgOptions() override;

  void accept() override;
  void reject() override;

  // The main page from XOptionsEdit; partial leaves out the languages and the machine id.
  void FillControls(bool partial);
  // Reads the main page into XOptionsEdit and checks the groups (OG_* bits); with apply the
  // options in force take the copy. False at the first field refused (838, focus on it) or
  // when a correction fails the check (206).
  bool GatherOptions(bool apply, unsigned groups);
  // The controller's setup into the edit copy (F4), the edit copy into the controller (F5).
  bool ReadFromMachine();
  bool WriteToMachine();
  // The machine configuration page on the edit copy; true when it was confirmed. Cancelled in
  // a dialog started to open it, it cancels the dialog as well.
  bool RunConfigPage();

  // Shows 206 with the groups' corrected names when the marks hold any; true then.
  bool ReportCorrections(const TCfgMarks& marks);
  // The page of the row: the gather step of its groups, the page, then what follows it.
  void RunPage(const TOptPageEntry& page);

  const TOptions& OpeningCopy() const { return Opening; }
  // The colour marked settings are painted in: pink once the machine's settings were taken,
  // else yellow.
  static QRgb MarkColor();

 private:
  void BuildControls();
  void FillPortList();
  void UpdateUnits(bool fromCombo);
  void UpdateButtonTexts();
  void PaintMarks();
  void ShowMachineId();
  void ShowSensorType();
  bool ParseStepEdit(int axis);
  bool ParseZFinishUp(int& out);
  bool ParseResumeTime(int& out);
  // 838 naming the field and its range (text), and the focus into the field: false.
  bool Refuse(QWidget* field, const std::string& text);
  bool ApplyDifference();
  int RunMachineCommand(int mcmd, int timeMs);
  bool CheckRamps();
  int SelectedPort() const;

  void OnReadSettings();
  void OnWriteToMachine();
  void OnDividerButton(int axis);
  void OnPowerChange(int index);
  void OnBoardChange(int index);
  void OnHoldChange(int index);
  void OnDriveAChange(int index);
  void OnLaserSensorChange(int index);
  void OnEndSwitchChange();
  void OnComPorts(bool on);
  void OnWarnings();
  // Load..., Save... and Reset.
  void OnLoadCfg();
  void OnSaveCfg();
  void OnReset();
  void OnTimer();
  // The pages whose settings-difference words are set, one after the other.
  void OpenDifferingPages();

  TOptions Opening;
  // The power source class in force when the dialog opened.
  int OpeningPwr = 0;
  TArMxInfo Ports;
  int StartFlags = 0;
  // The configuration page opened by the first tick owes its model choice (start flag 0x200).
  bool ConfigPageMark = false;
  QTimer Timer;

  std::array<CLstEdit*, 3> StepEdits{};
  CLstEdit* ZUp = nullptr;
  CLstEdit* Resume = nullptr;
  std::array<CLightButton*, 3> Dividers{};
  std::array<QCheckBox*, 3> Dirs{};
  QCheckBox* Log = nullptr;
  QCheckBox* LogDetail = nullptr;
  QCheckBox* ComPorts = nullptr;
  QPushButton* MachineId = nullptr;
  std::map<int, QComboBox*> Combos;
  std::map<int, QLabel*> Labels;
  std::map<int, QPushButton*> Buttons;
};

// Runs the dialog with the start flags; true when OK applied the options, and then opening (when
// given) receives the copy the dialog compared with. Afterwards the settings-difference words are
// the caller's to clear.
bool RunOptionsDialog(QWidget* parent, int startFlags, TOptions* opening = nullptr);
