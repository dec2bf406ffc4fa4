/*
 * Ties check boxes to int fields of XOptionsEdit through one table of id, label and member
 * pointer. ShowValues copies the fields to the boxes and accept copies them back, both by the same
 * index. A click on a box changes no field until OK, whereas a confirmed reset changes the fields
 * at once.
 */
#include "options/ui/opt_general_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/numbered_widget.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/opt_page_format.h"

const std::array<TGeneralSwitch, N_GENERAL_SWITCHES>& GeneralSwitches() {
  // The table must have exactly N_GENERAL_SWITCHES rows: more would not compile, and a missing one
  // would leave a null label and a null member pointer for the loops to use.
  static const std::array<TGeneralSwitch, N_GENERAL_SWITCHES> switches = {{
      {1160, "Return to workpiece zero", &TOptions::IsReturnFinish},
      {1157, "Enable preview on stone", &TOptions::IsExtViewEnable},
      {1171, "Show crossings with workpiece", &TOptions::IsStoneCrossCheck},
      {1164, "Cell mode as default", &TOptions::IsCellAsDef},
      {1137, "Lock rarely using options", &TOptions::IsRareOff},
      {1172, "Show big icons", &TOptions::IsBigIcons},
      {2192, "Sort objects as paste", &TOptions::IsDxfSort},
      {2193, "Create layers by colors as paste", &TOptions::IsDxfLyrColor},
  }};
  return switches;
}

CDlgOptVorblen::CDlgOptVorblen(CDlgOptions& options)
    : COptPage(options, OPT_GENERAL_PAGE_ID, OPTDIF_NONE) {
  setWindowTitle("Vorblen settings");
  auto* top = new QVBoxLayout(this);
  for (size_t i = 0; i < Boxes.size(); ++i) {
    // Box i belongs to row i of the table; the other loops depend on this pairing.
    const TGeneralSwitch& s = GeneralSwitches()[i];
    Boxes[i] = Numbered(new QCheckBox(s.Label, this), s.Id);
    top->addWidget(Boxes[i]);
  }
  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  connect(AddButtons(buttons, OPT_GENERAL_RESET), &QPushButton::clicked, this,
          &CDlgOptVorblen::OnReset);
  ShowValues();
}

void CDlgOptVorblen::ShowValues() {
  for (size_t i = 0; i < Boxes.size(); ++i)
    Boxes[i]->setChecked(XOptionsEdit.*(GeneralSwitches()[i].Field) != 0);
}

void CDlgOptVorblen::OnReset() {
  if (!AskReset()) return;
  SetCfgGroupDefaults(XOptionsEdit, OG_GENERAL);
  // Shows the defaults and drops any ticks not stored yet.
  ShowValues();
}

// The fields become 0 or 1: one that held 2 was shown as checked and is stored as 1.
void CDlgOptVorblen::accept() {
  for (size_t i = 0; i < Boxes.size(); ++i)
    XOptionsEdit.*(GeneralSwitches()[i].Field) = Boxes[i]->isChecked() ? 1 : 0;
  done(IDOK);
}
