#pragma once
// The prescan parameters of a layer and the feed they are made for.

#include <cstdint>

#include "trace/prescan/prescan_ctl.h"

class TOptions;
class TLayer;

// Fills the parameters for the layer from the options and the step lengths in force; false,
// the record untouched, unless the layer is a used raster layer.
bool InitPrescanParams(const TOptions& o, const TLayer& layer, TPrescanCtl& ctl);
// The feed rounded down to a multiple of FeedDec, not below FeedMin; the line limit follows it,
// and a raster line is shortened at each end by what the shorter ramp of the lower feed saves.
void SetPrescanFeed(TPrescanCtl& ctl, int32_t feed, const TOptions& o);
// The largest Z increment per sample of a line at the feed.
double PrescanDzMax(const TPrescanCtl& ctl, int32_t vzMax, int32_t feed);
// A surface height (micrometres) in Z steps, on the Z step grid of the tool.
int32_t PrescanZToSteps(const TPrescanCtl& ctl, int32_t zMkm, const TOptions& o);
