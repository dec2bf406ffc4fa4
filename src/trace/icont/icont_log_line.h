#pragma once
// The log line of one input-contour event the window took.

#include <string>

#include "document/seams/input_contour_services.h"

// The event's code and name, the point count after it and the position in mm: for an added
// point xMkm, yMkm is where it lies from the workpiece zero point; for the others the event's
// own coordinates are given and shown divided by 1000 as they are.
std::string FormatIContLogLine(const TIContEvent& ev, int points, double xMkm, double yMkm);
