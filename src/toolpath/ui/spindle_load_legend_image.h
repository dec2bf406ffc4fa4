#pragma once
// The spindle-load legend as the mill 3D view overlays it: the colour bar of the ten steps with
// five labels below it, white on black, rows stored bottom-up as the view's picture overlay
// draws them.

#include <QImage>

#include "toolpath/spindle_load/spindle_load_colors.h"

// The legend of the scale's colours for the inverter's ref, at the screen's resolution.
QImage MakeSpindleLoadLegend(const TSpindleLoadColors& colors, int ref, int dpiX, int dpiY);
