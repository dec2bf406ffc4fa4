#pragma once
// Work on one row of the cell map at a time, sixteen cells at once where the processor allows:
// the passes over maps of up to 30000 x 30000 cells spend their time here.

#include <cstdint>

// The first cell of the row that is not 0, or n.
int32_t FindNonZero(const uint8_t* row, int32_t n);
// The last cell of the row that is not 0, or -1.
int32_t FindLastNonZero(const uint8_t* row, int32_t n);
// The first cell of the row at 128 or more, or n.
int32_t FindMarked(const uint8_t* row, int32_t n);
// The number of cells of the row at 128 or more.
int64_t CountMarked(const uint8_t* row, int32_t n);
// Every cell of the row at 128 or more becomes `value`.
void SetMarked(uint8_t* row, int32_t n, uint8_t value);
// The first cell from x to n (exclusive) above `value`, else n.
int32_t FindAbove(const uint8_t* row, int32_t x, int32_t n, uint8_t value);
// The first cell from x to n (exclusive) at `value` or below, else n.
int32_t FindAtMost(const uint8_t* row, int32_t x, int32_t n, uint8_t value);
// The last cell before x at `value` or below, else -1.
int32_t FindLastAtMost(const uint8_t* row, int32_t x, uint8_t value);
// The first cell of the row that holds `value`, else n.
int32_t FindValue(const uint8_t* row, int32_t n, uint8_t value);
// The last cell of the row that holds `value`, else -1.
int32_t FindLastValue(const uint8_t* row, int32_t n, uint8_t value);
// Every cell that is not 0 becomes `value`.
void SetNonZero(uint8_t* row, int32_t n, uint8_t value);
// Every nonzero cell becomes a dot (255), every empty one a bridged gap (254).
void MarkDotsAndGaps(uint8_t* row, int32_t n);
// Every cell of `from` becomes `to`.
void ReplaceCells(uint8_t* row, int32_t n, uint8_t from, uint8_t to);
// Some bridged cell (254) of the row lies beside a cell below 254 or beside the row's ends:
// only then can the row hold a bridge that is not anchored between dots.
bool HasOpenBridge(const uint8_t* row, int32_t n);
// One row of a border pass: every cell that is no source itself but has a source among its
// eight neighbours becomes 5; gives the number of such cells. The sources of the row, the row
// above and the row below are flags (0 or 1) with one more flag on either side (above[-1] and
// above[n] are readable), positions outside the map being sources.
int64_t GrowRow(uint8_t* row, const uint8_t* above, const uint8_t* here, const uint8_t* below,
                int32_t n);
// The source flags of a border pass for a row: 1 where the cell holds the value or 2.
void BorderSources(uint8_t* flags, const uint8_t* row, int32_t n, uint8_t value);
// One row of a thin pass. cur is the row as it was, with an unmarked cell before and after it
// (cur[-1] and cur[n] are readable); up and down are the rows above and below as they were
// (all unmarked outside the map). The result goes to out, which may be none of the three.
// fillGaps: an unmarked cell between two marked ones (left and right, or above and below),
// and every nonzero unmarked cell, becomes 255. Otherwise a marked cell between two unmarked
// ones, and every marked cell but 255, becomes 0.
void ThinRow(uint8_t* out, const uint8_t* cur, const uint8_t* up, const uint8_t* down, int32_t n,
             bool fillGaps);
