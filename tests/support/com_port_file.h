#pragma once
// Tests point a COM port at a device (the simulated controller's pseudo-terminal, /dev/null) in
// the data folder's port table, as the operator's table names one: "COM<n> = <path>".

#include <fstream>
#include <string>

#include "common/files/data_folder.h"
#include "link/serial/com_ports.h"

// Adds the line for COM`number` to the table.
inline void PointComPort(int number, const std::string& path) {
  std::ofstream(GetDataPath(COM_PORTS_FILE), std::ios::app)
      << "COM" << number << " = " << path << "\r\n";
}
