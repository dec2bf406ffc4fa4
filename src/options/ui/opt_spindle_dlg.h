#pragma once
// COptSpindleDlg: "Frequency Inverter", the spindle inverter of the edit copy XOptionsEdit on a
// copy of its own: whether the controller drives the spindle through an inverter, the list of
// inverter models (add, rename, delete) and every field of the current model. Choosing another
// model and OK take the page's values into the model; the opener hands the copy back on OK.

#include "common/options/options_record.h"
#include "options/ui/opt_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
struct TPageRefusal;

constexpr int INV_PAGE_ID = 963;

class COptSpindleDlg final : public COptPage {
  Q_OBJECT
 public:
  explicit COptSpindleDlg(CDlgOptions& options);
  void accept() override;

  const TOptions& Copy() const { return Opt; }

  // UpdateControls' parts: the two check boxes, the model and its fields, the current-control
  // box that needs the request time.
  enum : unsigned { UPD_SWITCHES = 1, UPD_MODEL = 2, UPD_REQUEST = 4, UPD_ALL = 7 };

 private:
  void UpdateControls(unsigned bits);
  void EnableControls();
  bool GatherInvModel(bool ok);
  void ShowRefusal(const TPageRefusal& r);
  void OnModelSelChange(int index);
  void OnAddModel();
  void OnEditModel();
  void OnDeleteModel();
  void OnReset();
  void OnActive();
  void OnFreqRangeChange();

  TOptions Opt;
  QWidget* Body = nullptr;  // every control but "Active", OK, Cancel and Reset
  QCheckBox* Active = nullptr;
  QCheckBox* Request = nullptr;
  QCheckBox* CurrentCtl = nullptr;
  QComboBox* Models = nullptr;
  QLabel* Range = nullptr;
};
