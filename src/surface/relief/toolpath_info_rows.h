#pragma once
// The rows the "Information" dialog lists in milling: the toolpath's figures, its selection and
// the workpiece scan grid's.

#include <vector>

#include "surface/relief/relief_info_rows.h"

class TToolpath;
class TScanGrid;

// The toolpath's rows (its time, length and highest feed estimated afresh for the machine's
// board), then "Selection: yes/no" with the selection's rows and "Surface scan: yes/no" with the
// grid's rows, an empty row between the sections; lengths in inches when inches is set. No rows
// without a toolpath.
std::vector<TInfoRow> ToolpathInfoRows(TToolpath& toolpath, const TScanGrid& grid, bool inches);
