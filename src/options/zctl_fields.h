#pragma once
// The level-sensor page's fields without its window: the 27 edited words of the level-control
// record, how each is shown and read back, the sensor kinds' presets with the custom mark,
// and the hints the page derives from them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/setup/setup_state.h"

class TOptions;

// The page's words of the record, by the names the page shows.
enum : int {
  ZW_T_REQ = 4,
  ZW_N_ZCTL = 6,
  ZW_N_CTL = 7,
  ZW_N_OUTSURF = 9,
  ZW_N_OUT = 11,
  ZW_KIND = 13,
  ZW_KT = 15,
  ZW_Z_MOVE = 18,
  ZW_TH_MIN = 20,
  ZW_TH_MAX = 21,
  ZW_DTH_AMIN = 24,
  ZW_DTH_AMAX = 25
};

struct TZCtlField {
  int Index;              // the word of the record
  int Control;            // its edit box
  const char* Label;      // the label's text
  double Scale;           // stored = shown x Scale; 0 for a whole number shown as it is
  const char* Format;     // how the value is shown
  double Step, CtrlStep;  // the arrows' steps (Ctrl held for the second)
  double Min, Max;        // the arrows' range
  const char* ArrowFormat;
  const char* Hint;  // the text beside the field, nullptr for none
};

constexpr int ZCTL_COMBO = 1397;         // the sensor kind
constexpr int ZCTL_KIND_LABEL = 1448;    // "Sensor type:"
constexpr int ZCTL_CUSTOM_LABEL = 1398;  // " changed" while the record is custom
constexpr int ZCTL_SPEED_HINT = 1722, ZCTL_CTL_HINT = 1724, ZCTL_OUTSURF_HINT = 1725,
              ZCTL_OUT_HINT = 1730, ZCTL_ZMOVE_HINT = 2088, ZCTL_THMIN_HINT = 2132;

// The 26 edit fields in the order of their words (word 13, the sensor kind, is the combo).
const std::vector<TZCtlField>& ZCtlFields();
const TZCtlField* FindZCtlField(int index);

std::string FormatZCtlField(const TZCtlField& f, int32_t value);
// A field's text as the value to store (to the nearest whole unit, halves away from zero), or
// nothing when it is no number.
std::optional<int32_t> ParseZCtlField(const TZCtlField& f, const std::string& text);

// Reads every field back from text(index) into the record in word order, storing each at once
// and raising DTH_AMAX to DTH_AMIN; the word of the first text that is no number, else the
// record check's answer (-1 when valid).
template <class TText>
int ReadZCtlFields(TZCtlParams& p, TText&& text);

// The combo's items in order, and the kinds they stand for.
constexpr int N_ZCTL_KINDS = 3;
extern const char* const ZCtlKindNames[N_ZCTL_KINDS];  // "T2", "T1", "LD"
int ZCtlKindOfItem(int item);                          // T2 for none or any other
int ZCtlItemOfKind(int kindWord);
// Words 0..13 take the kind's preset (custom mark cleared).
void ApplyZCtlKindPreset(TZCtlParams& p, int kind);
// Word 0..13 differs from the preset of the record's kind (word 13 compared whole).
bool ZCtlDiffersFromPreset(const TZCtlParams& p, int index);
// The custom mark of word 13 set when words 0..12 differ from the kind's preset, else cleared.
void UpdateZCtlCustomMark(TZCtlParams& p);
// A label's text without trailing '*' and blanks, with " *" when marked.
std::string ZCtlMarkedLabel(const std::string& text, bool marked);

// The Z speed of level tracking in mm/min: a Z step of the engraving tool's divider every
// N_ZCTL request periods. laser: laser engraving on in the options in force; o: the edit copy.
double ZCtlTrackingSpeed(const TZCtlParams& p, const TOptions& o, bool laser);
// "%.3lf ms": max(n, 1) x tReq x 0.001 x times.
std::string ZCtlTimeHint(int n, int tReq, int times = 1);
std::string ZCtlSpeedHint(double mmPerMin);

template <class TText>
int ReadZCtlFields(TZCtlParams& p, TText&& text) {
  for (const TZCtlField& f : ZCtlFields()) {
    const auto v = ParseZCtlField(f, text(f.Index));
    if (!v) return f.Index;
    p.Val[static_cast<size_t>(f.Index)] = *v;
    if (f.Index == ZW_DTH_AMAX && p.Val[ZW_DTH_AMAX] < p.Val[ZW_DTH_AMIN])
      p.Val[ZW_DTH_AMAX] = p.Val[ZW_DTH_AMIN];
  }
  return CheckZCtlParams(p);
}
