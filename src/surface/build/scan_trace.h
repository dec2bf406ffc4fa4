#pragma once
// The scan trace of the open scan grid (the TR_SGRID frame list): from the start to the first
// row, per row a move to one end and a scan frame to the other, the return over the scanned
// area to the start row, back to the start, and the stop.

// Frame flags of the scan trace.
enum : unsigned {
  SGF_TOUCH = 0x8,       // scan and move frames with the touch probe
  SGF_OVER_ROW = 0x200,  // a move back over the row before it
  SGF_ZBASE = 0x400      // the first move: the Z base is taken there
};

// Builds the trace; 0 with err 565 (a row the controller cannot take) or 566 (the rows measure
// another number of points than the grid has to scan). Stores the trace's time and length.
int MakeMillScanTrace(int& err);
