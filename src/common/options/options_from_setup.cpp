// Taking a setup block read from the controller into the options record, and choosing the
// level-control preset that fits the record's sensor.

#include <algorithm>
#include <string>

#include "common/options/options_record.h"
#include "common/options/inverter_models.h"

namespace {

constexpr int N_PRESET_FIELDS = ZCTL_KIND_FIELD;  // fields 0..12 follow the kind's preset

// Whether fields 0..12 differ from the preset of the kind named in field 13.
bool DiffersFromPreset(const TZCtlParams& p) {
  TZCtlParams preset;
  SetDefaultZCtlParams(preset, p.Val[ZCTL_KIND_FIELD] & 0xFF);
  return !std::equal(p.Val.begin(), p.Val.begin() + N_PRESET_FIELDS, preset.Val.begin());
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// Puts the controller's inverter model into the list: over the entry of the same name, else
// into a free slot, else over the current entry of a full list.
void MergeInvModel(TOptions& o, const TInvModel& m) {
  if (!m.HasName() || !m.IsValid()) return;
  // Formatted aside first: a record that has no text form must not wipe a list entry.
  TInvModelEntry formatted;
  if (!FormatInvModelData(formatted, m, true)) return;

  const int n = std::clamp(o.NInvModel, 0, MAX_INV_MODELS);
  for (int i = 0; i < n; ++i) {
    TInvModelEntry& e = o.InvModels[static_cast<size_t>(i)];
    if (SameNameIgnoringCase(e.Name, formatted.Name)) {
      // Maker and manual settings still describe this model and stay.
      e.Name = formatted.Name;
      e.Data = formatted.Data;
      o.CurInvModel = i;
      o.InvModel = m;
      return;
    }
  }
  if (n < MAX_INV_MODELS) {
    o.InvModels[static_cast<size_t>(n)] = formatted;
    o.CurInvModel = n;
    o.NInvModel = n + 1;
  } else {
    if (o.CurInvModel < 0 || o.CurInvModel >= MAX_INV_MODELS) return;
    // The maker and manual settings of the replaced model would be wrong for this one.
    o.InvModels[static_cast<size_t>(o.CurInvModel)] = formatted;
  }
  o.InvModel = m;
}

}  // namespace

void TOptions::FromSetupState(const TSetupState& s) {
  CopySetupFieldsToOptions(s, *this);
  int32_t& kind = ZCtl.Val[ZCTL_KIND_FIELD];
  if (DiffersFromPreset(ZCtl))
    kind |= ZCTL_MODIFIED_BIT;
  else
    kind &= ~ZCTL_MODIFIED_BIT;
  MDriveType = FindDriveTypeDefaults();
  MergeInvModel(*this, s.InvModel);
}

bool TOptions::SelectZCtlPreset() {
  const bool ld = IsLdLevelActive();
  const int wanted = ld ? ZCTL_KIND_LD : ZCTL_KIND_T2;
  // A record of a kind that fits the sensor in use stays as the user set it, custom values and
  // the touch sensor's kind alike: only a switch between touch and distance sensing loads the
  // other kind's preset.
  const int kind = ZCtl.Val[ZCTL_KIND_FIELD] & 0xFF;
  if (ld ? kind == ZCTL_KIND_LD : kind == ZCTL_KIND_T1 || kind == ZCTL_KIND_T2) return false;
  TZCtlParams preset;
  SetDefaultZCtlParams(preset, wanted);
  std::copy(preset.Val.begin(), preset.Val.begin() + ZCTL_KIND_FIELD + 1, ZCtl.Val.begin());
  return true;
}
