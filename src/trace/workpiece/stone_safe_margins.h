#pragma once
// The workpiece safety margins around the picture as the margins dialog edits them: a margin
// read from its text and shown in the display unit, the defaults, and the room the head needs
// beside the picture to speed up and slow down, which the dialog adds to the side margins.

#include <cstdint>
#include <string>

class TOptions;

// The four margins, 1/16000 mm.
struct TStoneSafeMargins {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TStoneSafeMargins&) const = default;
};

TStoneSafeMargins GetStoneSafeMargins(const TOptions& o);
void SetStoneSafeMargins(TOptions& o, const TStoneSafeMargins& m);
// Left and right 0.5 mm, top 1 mm, bottom 12 mm.
TStoneSafeMargins DefaultStoneSafeMargins();

// The margin as shown: millimetres, or inches with inches, "%.1lf".
std::string FormatStoneSafeMargin(int32_t fine, bool inches);
// Reads a margin typed in the display unit ("%lg"); true with the nearest 1/16000 mm when it
// lies within 0..50 mm.
bool ParseStoneSafeMargin(const std::string& text, bool inches, int32_t& fine);

// The distance in the display unit that the head needs beside the picture with the current
// layer's material: its ramp length (options and material in force).
double StoneSafeRampDistance(bool inches);
// The labels under the side margins: "+ accel. %.1lf" on the left, "+ decel. %.1lf" on the right.
std::string StoneSafeRampText(bool accel, double distance);
// The total beside a margin: "= %.1lf" of the typed margin plus the distance, or "= ???" while
// the text is no valid margin.
std::string StoneSafeTotalText(const std::string& marginText, bool inches, double distance);
