#pragma once
// A parsed G-code line (TGWords) written back as text, as a corrected program writes a line it
// changed. The text means what the source line meant: the M number as written ("M3", not the
// stored 67), a dwell as "G4 P<ms>", the axis letters of the drive map in force, and lengths
// and feeds in the line's own unit (millimetres with three decimals, inches with four).

#include <cstdint>
#include <string>

#include "toolpath/model/g_state.h"

// Replaces the text with the line: the motion code, X Y Z I J K P Q R, F (per minute), M, S.
// Empty for words with neither a motion code nor an M word.
void FormatGWords(const TGWords& words, std::string& text);

// Appends the feed word ("F1500.0") of a feed in micrometres per second, per minute in the
// unit of an inch line or a millimetre line.
void AppendGFeed(std::string& text, int32_t feed, bool inch);
