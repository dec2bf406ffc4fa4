#pragma once
// The program's text font (the system's sans-serif face) and text drawn readably over any
// background.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>

class QPainter;

// The sans-serif font of that pixel height (its magnitude; 0 the default), average character
// width (0 the face's own) and weight (100..900, 400 normal, 700 bold; 0 normal); upright,
// without underline or strike-out.
QFont MakeArialLogFont(int height, int width, int weight);

// The bounding box of the text laid out at the origin without a width limit, with the Qt text
// flags given (0 for plain left-aligned text), as the painter's device measures it.
QRectF GdipMeasureText(QPainter& painter, const QString& text, const QFont& font, int flags = 0);

// Draws the text twice: white at the point (top-left of its box) with a quarter of the colour's
// alpha, then in the colour one pixel right and down.
void GdipDrawTextHalo(QPainter& painter, const QString& text, const QFont& font, QPointF point,
                      int flags, QRgb color);
