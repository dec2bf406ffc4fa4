#pragma once
// The GET of a controller that works (HS_WORK): the state record comes in, and the values
// changed while the job runs are exchanged: tone tables, the scan timer period, override and
// power from the PC; amplitude, energy, override, spindle and feed changed at the machine; the
// input-contour events and edge-scan points; the spindle-load base. Runs inside MxCmd on the
// work thread; the work lock is taken only to copy values in and out.

// The whole exchange of HS_WORK, after the state byte.
void ProcessWorkGet();
