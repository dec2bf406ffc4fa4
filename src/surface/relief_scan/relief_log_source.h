#pragma once
// The relief's figures a relief scan's record in the work list takes: the relief file's name,
// its points, the points measured and interpolated, its touches and seconds per point.

#include "surface/seams/relief_log_facts.h"

TReliefLogFacts ReliefLogFacts();
