#pragma once
// The acceleration length of laser work, sent with a laser engraving command.

class TOptions;

// In micrometres, for a feed in mm/min: the distance the laser head needs to reach the feed
// with the work acceleration (AccLaserMmSec2) or, with emerg, the emergency one, less a quarter
// of the X step, rounded up to a multiple of 500; at least 2000 and at most 25000 X steps.
// An acceleration that is not positive gives the least length, 2000.
int CalcRampLen(int feed, bool emerg, const TOptions& o);
