#pragma once
// A finished relief refined to half its step: every old cell keeps its place at even columns and
// rows of a grid of (2c - 1) x (2r - 1) cells, and the new cells between them are decided from
// their base cell (the old cell above and to the left): outside stays outside, detail-masked
// cells take the mean of their neighbours, the rest waits to be scanned.

#include <cstdint>
#include <string>

class TRelief;

// Whether the relief's step can be halved: half the step is in the table of scan steps within
// 1e-4 mm and the table's first step is not above it.
bool IsHalfStepAllowed(double step);
// Whether the refined grid of a relief of these counts fits a relief file.
bool CanRefineCounts(int32_t columns, int32_t rows);

// Writes the refined relief of rel to path: its header from the relief's state with the
// doubled counts, the half step and the refined flag set; each old cell at (2i, 2j) with its
// height and its mask byte without the bits of a scan (AND 0xB9); the new cells blank. False,
// with no file left, when it cannot be written.
bool WriteRefinedRelief(TRelief& rel, const std::string& path, double halfStep);

// Decides the new cells of a refined grid whose old cells sit at even columns and rows.
void FillRefinedGrid(TRelief& rel);
// Decides the cell at (col, row) from its base cell and three more cells: base outside ->
// outside; base detail-masked -> the mean of the non-zero heights of the four as an
// interpolated height, detail-masked; else it stays void.
void FillRefinedCell(TRelief& rel, int32_t col, int32_t row, int32_t baseCol, int32_t baseRow,
                     const int32_t (&others)[3][2]);
