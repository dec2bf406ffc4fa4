#pragma once
// The dot frequencies the machine can run. The controller's timer makes a frequency f (0.1 Hz)
// from a whole period P(f) = round(clock × xUnit × 10000 / (f × CpStep)); the frequencies of one
// period form a class, of which the machine runs only one. The panels keep a frequency at the
// top of its class and step from class to class.

struct TMaterial;

// The timer period of the frequency at the raster step and X motor step unit (single precision,
// as the controller computes it); 0 for a frequency of 0 or less.
int FreqPeriod(int f, int cpStep, int xUnit);

// From f, one unit at a time upward (or downward) while the period stays: the last frequency of
// f's class that way. Stops at fMax upward and fMin downward.
int FreqPeriodEdge(int f, int fMin, int fMax, int cpStep, int xUnit, bool downward);

// The frequency within the material's lowest and highest, moved to the top of its class.
int ClampFreqToMaterial(int f, const TMaterial& m);

// One step of the frequency shown as hz (0.1 Hz units inside): one unit (100 when coarse) up or
// down, on until the period changes, then the edge of that class the way of the step; the
// highest or lowest frequency when the step leaves the material's range.
int NextFrequency(double hz, bool coarse, bool downward, const TMaterial& m);
