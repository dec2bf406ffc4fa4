#pragma once
// A parsed G-code line (TGWords) written back as text, as a corrected program writes a line it
// changed. The text means what the source line meant: the M number as written ("M3", not the
// stored 67), a dwell as "G4 P<ms>", the axis letters of the drive map in force, and lengths
// and feeds in the line's own unit (millimetres with three decimals, inches with four).

#include <string>

#include "toolpath/model/g_state.h"

// Replaces the text with the line: the motion code, X Y Z I J K P Q R, F (per minute), M, S.
// Empty for words with neither a motion code nor an M word.
void FormatGWords(const TGWords& words, std::string& text);
