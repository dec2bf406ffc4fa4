#pragma once
// Whether the cell variant of a raster trace is worth keeping over the plain rows: only when it
// saves at least five minutes and at least 5 % of the rows' time.

struct TCellsChoice {
  bool Keep = false;
  bool Slower = false;  // the cells take longer than the rows
  double SavedMs = 0;   // rows time less cells time
};

TCellsChoice ChooseCells(double rowsMs, double cellsMs);
