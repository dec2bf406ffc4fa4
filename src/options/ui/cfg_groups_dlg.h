#pragma once
// "Option groups" (473): one check box per section of the configuration file, for loading or
// saving chosen groups. A group that is not available (a section the file to load lacks) is
// unticked and disabled. OK gives the ticked available groups to the caller's mask.

#include <QDialog>
#include <array>

#include "common/config/config_sections.h"

class QCheckBox;

constexpr int CFG_GROUPS_DLG_ID = 473;
constexpr int CFG_GROUPS_ALL_ON = 1702;
constexpr int CFG_GROUPS_ALL_OFF = 1703;
constexpr int CFG_GROUPS_N = CFG_N_SECTIONS - 1;

// The check box of each group, bit i of the mask in row i.
struct TCfgGroupBox {
  int Id;
  const char* Label;
};
const std::array<TCfgGroupBox, CFG_GROUPS_N>& CfgGroupBoxes();

class CDlgWrCfgFlags final : public QDialog {
  Q_OBJECT
 public:
  CDlgWrCfgFlags(QWidget* parent, unsigned* mask, unsigned current, unsigned available);

  void accept() override;
  void reject() override;

 private:
  void ShowGroups();

  unsigned* Mask;
  unsigned Current;
  unsigned Available;
  std::array<QCheckBox*, CFG_GROUPS_N> Boxes{};
};
