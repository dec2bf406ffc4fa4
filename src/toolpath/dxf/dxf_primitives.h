#pragma once
// Completing LINE, CIRCLE, ARC and ELLIPSE entities into records. Each checks its groups (code
// 10 when one is missing), drops what is shorter than a motor step and returns true when it
// added a record.

#include <cstdint>
#include <vector>

#include "document/drawing/dxf_records.h"
#include "toolpath/dxf/dxf_entity.h"
#include "toolpath/dxf/dxf_reader.h"

bool FinishLine(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records, int& err);
// Two half circles, counter-clockwise, from the rightmost point.
bool FinishCircle(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records, int& err);
// A counter-clockwise arc; its radius negative when it sweeps 180 degrees or more.
bool FinishArc(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records, int& err);
// A whole ellipse as four cubic Bezier segments, clockwise from the end of its minor axis.
bool FinishEllipse(TDxfEntity& e, const TDxfReadSettings& s, std::vector<TDxf>& records, int& err);
