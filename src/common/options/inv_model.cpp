/*
 * Maintains the fixed inverter record: it stores the name, fills in defaults, checks ranges and
 * gives the size of the pair fields. An empty name marks a record without a model, which counts as
 * valid whatever its data.
 */
#include <algorithm>

#include "common/setup/setup_state.h"

std::string TInvModel::NameStr() const {
  auto end = std::find(Name.begin(), Name.end(), '\0');
  return std::string(Name.begin(), end);
}

void TInvModel::SetName(const std::string& s) {
  Name.fill('\0');
  // At most 7 characters are copied, so the zero fill leaves a terminator in the eighth byte.
  std::copy_n(s.begin(), std::min(s.size(), Name.size() - 1), Name.begin());
}

void TInvModel::SetDefaults() {
  Name.fill('\0');
  Data.fill(0);
  for (int n = 20; n <= 23; ++n) Word(n) = INV_NO_REGISTER;
  // From word 24 on the data are register and value pairs; the even words, the registers, get the
  // marker and the values stay 0.
  for (int n = 24; n <= 56; n += 2) Word(n) = INV_NO_REGISTER;
  Word(4) = 1;
  Word(5) = 9600;
  Word(6) = 0;
  Word(7) = 50;
  Word(8) = 5;
  Word(9) = 1;
  Word(10) = 1000;
  Word(11) = 10;
  Word(12) = 9000;
  Word(13) = 0;
  Word(14) = 0;
  Word(15) = 100;
  Word(16) = 0;
  Word(17) = 300;
  Word(18) = 1;
  Word(19) = 0;
}

namespace {

// The name comes from the controller and ends up in the configuration file as text: it must
// end within its 8 bytes and hold no control characters.
bool IsSoundName(const std::array<char, 8>& name) {
  if (name.back() != '\0') return false;
  for (char c : name) {
    if (c == '\0') break;
    // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
    // characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

bool TInvModel::IsValid() const {
  if (!HasName()) return true;
  if (!IsSoundName(Name)) return false;
  const int fmin = Word(9), fmax = Word(10);
  // Word 12 is held against 60 times words 9 and 10: with 100 and 400 there, it must lie within
  // 6000 and 24000.
  return Word(4) <= 255 && In(Word(5), 60, 11520) && Word(6) <= 3 && In(Word(7), 1, 10000) &&
         In(Word(8), 1, 1000) && fmin >= 1 && fmax >= fmin && Word(11) >= 1 &&
         In(Word(12), fmin * 60, fmax * 60) && Word(13) <= 1 && Word(14) <= 1 &&
         In(Word(15), 20, 1000) && Word(16) <= 1 && In(Word(17), 101, 2000) && In(Word(18), 1, 2);
}

// Sizes count words, two to a pair, so the 18 at word 40 are nine pairs; 0 means that no field
// starts at the word.
int GetInvDataFieldSize(int word) {
  if (word >= INV_FIRST_WORD && word <= 23) return 1;
  switch (word) {
    case 24:
    case 28:
      return 4;
    case 32:
    case 34:
    case 36:
    case 38:
      return 2;
    case 40:
      return 18;
    default:
      return 0;
  }
}
