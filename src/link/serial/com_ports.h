#pragma once
// COM port numbers. The program names serial ports "COM1" to "COM100"; each number stands for
// one device path, kept in the settings file "ports.kwv" in the data folder as lines such as
// "COM5 = /dev/ttyUSB0". Every serial device found gets a number the first time it is seen,
// the lowest free one, and keeps it: a number never moves to another device. A line written by
// hand may point any number at any path (a test points one at a pseudo-terminal).

#include <map>
#include <string>
#include <vector>

inline constexpr int COM_PORT_FIRST = 1;
inline constexpr int COM_PORT_LAST = 100;
inline constexpr const char* COM_PORTS_FILE = "ports.kwv";

struct TComPort {
  int Number = 0;
  std::string Path;
};

// Number -> device path.
using TComPortTable = std::map<int, std::string>;

// The serial devices of the machine: the /dev/ttyS* that are real ports (sysfs shows a device
// behind them with a known port type), every /dev/ttyUSB* and /dev/ttyACM*, and the targets of
// /dev/serial/by-id/*, each once, in a stable order. The folders are parameters for tests.
std::vector<std::string> FindSerialDevices(const std::string& devDir = "/dev",
                                           const std::string& sysTtyDir = "/sys/class/tty");

// The table of the file; a missing or unreadable file gives an empty table. Lines that are
// not "COMn = /absolute/path" with n in 1..100 are ignored, as is a number given twice after
// its first line.
TComPortTable ReadComPortTable(const std::string& path);
// Writes the table in number order with CR LF line ends; the old file is replaced only once
// the new one is complete.
bool WriteComPortTable(const std::string& path, const TComPortTable& table);
// Gives every device that no number stands for the lowest free number (none when all 100 are
// taken); true when the table changed. A number stands for a device when its path leads to it.
bool AssignComNumbers(TComPortTable& table, const std::vector<std::string>& devices);

// The ports present now, in number order: the found devices with their numbers, and the
// numbers whose paths lead to a device that exists. New numbers are saved.
std::vector<TComPort> ListComPorts();
// ListComPorts for the given found devices.
std::vector<TComPort> ListComPortsFrom(const std::vector<std::string>& devices);
// The device path of COM n; empty when n is out of range or no device has the number yet.
std::string ComPortDevicePath(int n);
