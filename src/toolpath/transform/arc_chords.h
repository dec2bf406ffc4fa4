#pragma once
// An arc that a transform cannot keep round (a resize that scales its two axes apart, a turn
// that stands its plane at a slant) goes as straight moves: its points within a micrometre of
// the circle, which the transform then takes one by one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolpath/transform/arc_words.h"

// The points after the start up to the end (the end itself last, exactly), by drive slot in
// micrometres; start and end by slot as read.
std::vector<std::array<int64_t, 3>> ArcChordPoints(const int64_t start[3], const int64_t end[3],
                                                   const TArcAsRead& arc);

class TProgramFile;
struct TTransform;

// Where the moves of the written program stand: the last point written, by axis X, Y, Z.
struct TChordsFrom {
  int64_t Start[3];    // the arc's start as read, by drive slot
  int64_t End[3];      // its end as read, by drive slot
  int64_t Written[3];  // the start as written, by axis
  bool Incremental = false;
  int OutMotion = 0;  // the motion in force in the written program before the line
};

// The arc's line written as the first of its straight moves (its centre and radius words gone,
// its motion G1) and a "G1X..Y..Z.." line for each further point, every point taken by the
// transform; the words in millimetres or inches as the line has them.
void WriteArcChords(TProgramFile& file, std::string& text, const TTransform& t,
                    const TDriveSlots& slots, const TArcAsRead& arc, const TChordsFrom& from);
