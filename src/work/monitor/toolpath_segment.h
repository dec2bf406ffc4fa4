#pragma once
// The geometry of a running toolpath command in millimetres: its length, its segment from the
// start point to the end point, the tool's displayed point and how far along it is.

#include "document/seams/toolpath_services.h"
#include "link/worker/work_status.h"

struct TToolSegment {
  double P0[3] = {};
  double P1[3] = {};
};

// A command that moves the tool (not a special command).
bool IsMoveCmd(const TToolpathCmd& c);
// The length of a move: the axis deltas in mm (Y on a cylinder by its surface).
double CmdLenMm(const TToolpathCmd& c);
// From the command's start point (micrometres) to it plus its deltas; the command's surface
// correction joins the Z delta while the scanned surface corrects the toolpath.
TToolSegment CmdSegment(const TToolpathCmd& c);
// The display position in mm.
void DisplayPointMm(const TWorkStatus& st, double pt[3]);
double DistMm(const double a[3], const double b[3]);
