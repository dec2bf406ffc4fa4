#pragma once
// The values of the milling pane's "Tool settings" and "View settings" dialogs: copying them
// between options records, reading a percentage or a tool length typed by the operator, and
// the cutter length the tool settings show.

#include <string>

#include "common/options/options_record.h"
#include "views/toolpath_3d/tool_body.h"

// An integer 0..100 as "%d" reads it; false for anything else.
bool ParsePercent(const std::string& text, int& value);
// A number ("%lg") within min..max, stored times scale rounded half away from zero.
bool ParseToolLength(const std::string& text, double min, double max, double scale, int& value);

// The tool's seven values and its brightness.
void CopyToolSettings(TOptions& to, const TOptions& from);
// The path's three brightness values, the fade inversion and the scan points switch.
void CopyViewSettings(TOptions& to, const TOptions& from);
// The seven tool values differ.
bool ToolValuesDiffer(const TOptions& a, const TOptions& b);

TToolShape ToolShapeOf(const TOptions& o);
// The height of the tool's cutting tip part, mm.
double ToolTipPartMm(const TToolShape& shape);
// " %.1lf" of the tip part and the cylinder, empty when that is not above 0.
std::string CutterLengthText(const TToolShape& shape);
