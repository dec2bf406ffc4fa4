#pragma once
// "Vorblen settings" (987): eight switches of the program's general behaviour on the edit copy
// XOptionsEdit. OK stores the boxes; Cancel stores nothing; Reset (7) asks 260 and puts the
// group's defaults into the copy, the boxes showing them.

#include <array>

#include "options/ui/opt_page.h"

class QCheckBox;

constexpr int OPT_GENERAL_PAGE_ID = 987;
constexpr int OPT_GENERAL_RESET = 7;

// The page's check boxes with their labels and fields, in the page's order.
struct TGeneralSwitch {
  int Id;
  const char* Label;
  int TOptions::*Field;
};
constexpr int N_GENERAL_SWITCHES = 8;
const std::array<TGeneralSwitch, N_GENERAL_SWITCHES>& GeneralSwitches();

class CDlgOptVorblen final : public COptPage {
  Q_OBJECT
 public:
  explicit CDlgOptVorblen(CDlgOptions& options);
  void accept() override;

 private:
  void ShowValues();
  void OnReset();

  std::array<QCheckBox*, N_GENERAL_SWITCHES> Boxes{};
};
