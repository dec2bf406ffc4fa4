#include "toolpath/writer/gwords_text.h"

#include "toolpath/gcode/drive_slots.h"
#include "toolpath/model/vec_cmd.h"
#include "toolpath/writer/program_text.h"

namespace {

constexpr double kMkmPerInch = 25400.0;

bool Present(int32_t w) { return w != G_NONE; }

// A length of the line in its unit.
void AppendLength(std::string& text, char letter, int32_t mkm, bool inch) {
  text += letter;
  if (inch)
    AppendFixed(text, mkm / kMkmPerInch, 4);
  else
    AppendMkmAsMm(text, mkm);
}

}  // namespace

void AppendGFeed(std::string& text, int32_t feed, bool inch) {
  text += 'F';
  const double perMinute = static_cast<double>(feed) * 60;
  if (inch)
    AppendFixed(text, perMinute / kMkmPerInch, 2);
  else
    AppendFixed(text, perMinute / 1000, 1);
}

void FormatGWords(const TGWords& words, std::string& text) {
  text.clear();
  const int32_t* w = words.W;
  const bool motion = Present(w[GW_MOTION]) && w[GW_MOTION] >= 0;
  const bool dwell = w[GW_M] == VCMD_DWELL;
  if (!motion && !Present(w[GW_M])) return;
  const bool inch = (w[GW_FLAGS] & GF_INCH) != 0;
  if (motion) {
    text += 'G';
    AppendInt(text, w[GW_MOTION]);
  }
  // The words hold drive slots; the text names the axis that drives each slot, in the order
  // X Y Z.
  const TDriveSlots slots = GetDriveSlots();
  for (int axis = 0; axis < 3; ++axis) {
    const int32_t v = w[GW_X + slots.OfAxis[axis]];
    if (Present(v)) AppendLength(text, static_cast<char>('X' + axis), v, inch);
  }
  for (int axis = 0; axis < 3; ++axis) {
    const int32_t v = w[GW_I + slots.OfAxis[axis]];
    if (Present(v)) AppendLength(text, static_cast<char>('I' + axis), v, inch);
  }
  // A dwell's P is its time in milliseconds, written with the dwell below.
  if (Present(w[GW_P]) && !dwell) AppendLength(text, 'P', w[GW_P], inch);
  if (Present(w[GW_Q])) AppendLength(text, 'Q', w[GW_Q], inch);
  if (Present(w[GW_R])) AppendLength(text, 'R', w[GW_R], inch);
  if (Present(w[GW_F])) AppendGFeed(text, w[GW_F], inch);
  if (dwell) {
    text += "G4";
    if (Present(w[GW_P])) {
      text += " P";
      AppendInt(text, w[GW_P]);
    }
  } else if (Present(w[GW_M])) {
    text += 'M';
    AppendInt(text, w[GW_M] - VCMD_M0);
  }
  if (Present(w[GW_S])) {
    text += 'S';
    AppendInt(text, w[GW_S]);
  }
}
