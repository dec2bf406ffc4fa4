#pragma once
// Paints the material legend of the full-screen view over the bottom-left corner of the
// drawing area: each field in its place, its text three times (two dark shadows, then orange
// for the active field and light blue for the others).

#include <QRect>
#include <QSize>

class QPainter;
struct TLegendField;

// The field's rectangle in a drawing area of that size. Its size is measured from a sample
// text for the frequency and the curve points, so that it stays while their values change;
// other fields measure their own text.
QRect LegendFieldRect(const TLegendField& f, QSize area);

// Draws every field the legend shows now.
void DrawLegend(QPainter& p, QSize area);
