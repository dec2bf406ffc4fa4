#pragma once
// The relief scan's progress (MCMD_SURF) on the user-interface thread: the heights received since
// the last poll painted run by run into the relief's picture in the 2D view (the whole picture
// again when the height range changed or a reading was missing), the 3D pane drawn again now and
// then (its own throttle), the Z and angle read-outs, the done percentage and the times.

struct TWorkStatus;

// From the status poll while the scan runs and once at its end, with the status just copied.
// The run lists are swapped and the received values taken under the work lock; the painting
// runs without it.
void PaintScanState(bool final, const TWorkStatus& st);
