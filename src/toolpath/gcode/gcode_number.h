#pragma once
// The numbers of G-code words, read straight from the line's bytes. A word's number is the
// run of digits, signs and points after its letter; it is read as the C library's "%d" and
// "%lf" would read it (a sign, digits, for reals one point and more digits; what follows in the
// run is ignored), without copying the run and without the locale's decimal point.

#include <bit>
#include <cstdint>
#include <cstring>

// The characters of a word's number run: digits, '+', '-' and '.'.
constexpr bool IsGNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

namespace gdigits {

static_assert(std::endian::native == std::endian::little,
              "the text's first byte is the word's lowest");

constexpr uint64_t kZeros = 0x3030303030303030;
constexpr uint64_t kEightPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Eight bytes of text, each a digit's value when it is a digit.
struct TEight {
  uint64_t Values;  // each byte xor '0': a digit's value where it is a digit
  uint64_t Others;  // the top bit of each byte that is not a digit
};

// The eight bytes at d, the first in the lowest byte.
inline uint64_t Bytes8(const char* d) {
  uint64_t w;
  std::memcpy(&w, d, sizeof w);
  return w;
}

inline TEight ClassifyEight(uint64_t w) {
  w ^= kZeros;
  // 0..9 stay below 0x80 when 0x76 is added; a byte of 0x80 or more is none either way.
  return {w, (((w & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | w) & 0x8080808080808080};
}

inline TEight LoadEight(const char* d) { return ClassifyEight(Bytes8(d)); }

// Leading digits of the eight bytes (8 when all are).
inline int LeadingDigits(const TEight& e) { return e.Others ? std::countr_zero(e.Others) >> 3 : 8; }

// The number of the first count (0..8) digit values, first in the lowest byte: moved to the top
// with zeros before them, then paired, then fours, then all eight, each step one multiply.
inline uint32_t DigitsValue(uint64_t values, int count) {
  uint64_t v = count ? values << (64 - 8 * count) : 0;
  v = v * 10 + (v >> 8);
  v = ((v & 0x000000FF000000FF) * (100 + (uint64_t{1000000} << 32)) +
       ((v >> 16) & 0x000000FF000000FF) * (1 + (uint64_t{10000} << 32))) >>
      32;
  return static_cast<uint32_t>(v);
}

}  // namespace gdigits

// Reads the run of digits at d into mantissa, as mantissa = mantissa * 10 + digit for each
// digit in turn gives it (modulo 2^64); answers where the run ends. Eight bytes are looked at
// at once while there are eight before end, so that a long run costs a few steps.
inline const char* ReadGDigits(const char* d, const char* end, uint64_t& mantissa) {
  while (end - d >= 8) {
    const gdigits::TEight e = gdigits::LoadEight(d);
    const int n = gdigits::LeadingDigits(e);
    mantissa = mantissa * gdigits::kEightPow10[n] + gdigits::DigitsValue(e.Values, n);
    d += n;
    if (n < 8) return d;
  }
  for (; d < end && static_cast<unsigned char>(*d - '0') <= 9; ++d)
    mantissa = mantissa * 10 + static_cast<uint64_t>(*d - '0');
  return d;
}

// The end of the run of digits at d, eight bytes at a time while there are eight before end.
inline const char* SkipGDigits(const char* d, const char* end) {
  while (end - d >= 8) {
    const int n = gdigits::LeadingDigits(gdigits::LoadEight(d));
    d += n;
    if (n < 8) return d;
  }
  while (d < end && static_cast<unsigned char>(*d - '0') <= 9) ++d;
  return d;
}

// Digits, a point and digits (either part may be empty, the point may be missing) read at
// once from eight bytes of text (gdigits::Bytes8). Answers the run's length, -1 when it does
// not end within them; digits: how many in all, fraction: how many after the point,
// mantissa: all of them as one integer.
inline int ReadShortGDecimal(uint64_t bytes, int& digits, int& fraction, uint64_t& mantissa) {
  const gdigits::TEight e = gdigits::ClassifyEight(bytes);
  if (!e.Others) return -1;
  const int stop = std::countr_zero(e.Others) - 7;  // 8 x the digits before the point
  if (((e.Values >> stop) & 0xFF) != ('.' ^ '0')) {
    digits = stop >> 3;
    fraction = 0;
    mantissa = gdigits::DigitsValue(e.Values, digits);
    return digits;
  }
  const uint64_t after = e.Others & (e.Others - 1);
  if (!after) return -1;
  const int length = std::countr_zero(after) >> 3;
  digits = length - 1;
  fraction = length - 1 - (stop >> 3);
  // The point taken out: the digits after it move down a byte.
  const uint64_t before = (uint64_t{1} << stop) - 1;
  mantissa = gdigits::DigitsValue((e.Values & before) | ((e.Values >> 8) & ~before), digits);
  return length;
}

// "%d" of [p, end): false when no digit follows the optional sign. A magnitude beyond the int
// range reads as INT_MAX (or INT_MIN when negative).
bool ReadGInt(const char* p, const char* end, int& value);
// "%lf" of [p, end): false when the run holds no digit before what ends the number. The value is
// the correctly rounded double of the decimal, as strtod gives it.
bool ReadGReal(const char* p, const char* end, double& value);
// Rounds half away from zero; |x| must be below 2^62.
inline int64_t RoundHalfAway(double x) {
  int64_t i = static_cast<int64_t>(x);  // toward zero
  const double rest = x - static_cast<double>(i);
  if (rest >= 0.5) ++i;
  else if (rest <= -0.5) --i;
  return i;
}
