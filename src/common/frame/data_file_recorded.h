#pragma once
// The status-bar text that says where a job's data file was written.

#include <string>

// "Data file recorded: '%s'" with path (string 482).
std::string FormatDataFileRecorded(const std::string& path);
