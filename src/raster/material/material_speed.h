#pragma once
// The speed rules of an engraving material: its raster step, feed and dot frequency must agree
// with each other and with what the machine can do (the X motor's shortest and longest step
// periods, the highest feed and frequency of the options, and the list of impact frequencies
// at which the impact head works well). The rules themselves are members of TMaterial
// (raster/material.h):
// - GetMinFreq: the frequency of one raster step per longest X period.
// - GetMaxFreq: the highest allowed frequency; with options, bounded by the highest feed, the
//   shortest X period and the frequency list.
// - QuantizeSpeed: the nearest feed and frequency the controller's timer can produce, trying
//   at most 1500 periods from the wanted frequency's period downwards in frequency.
// - SetFeed: the feed (at least 150, at most the highest feed) and its frequency.
// - ClampSpeed: brings the material to its highest allowed speed when its frequency or feed
//   is outside the limits; true when that happened.
// - NormSpeed: the highest allowed speed.
// - ApplyFreqLimit: lowers the frequency to the reference frequency of the material's range.
// The X step of these rules is the options' StepX after its divider code, widened by the X
// entry of gToolShiftDiff; the timer clock is that of the main frame's board.

#include "raster/material/material.h"

class TOptions;

// The highest listed frequency that exceeds freq by at most 1; without the material's turbo
// flag, frequencies above FoptThreshold are passed over. freq itself when none fits, and
// always for the combined method.
int SnapToFopt(int freq, const TMaterial& m, const TOptions& o);
