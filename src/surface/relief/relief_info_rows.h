#pragma once
// The rows the "Information" dialog lists for a relief: number, parameter, value and unit.

#include <string>
#include <vector>

class TRelief;

struct TInfoRow {
  std::string Num, Name, Value, Unit;
  bool operator==(const TInfoRow&) const = default;
};

// The name followed by ": " and dots up to 70 characters (UTF-8 characters counted).
std::string PadInfoName(const std::string& name);

// The relief's rows from its header and statistics (as last counted), lengths in inches when
// inches is set; no rows without an open relief.
std::vector<TInfoRow> ReliefInfoRows(const TRelief& relief, bool inches);
