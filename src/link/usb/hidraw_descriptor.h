#pragma once
// The report descriptor of a hidraw device, read from the kernel's copy of it under the hidraw
// class folder (<folder>/hidrawN/device/report_descriptor). That copy needs no access to the
// device and is there with every hidapi version; hidapi itself hands a descriptor out only
// from its version 0.14 on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* HIDRAW_CLASS_FOLDER = "/sys/class/hidraw";
// The longest report descriptor the kernel keeps.
inline constexpr size_t HID_MAX_DESCRIPTOR_BYTES = 4096;

// The hidraw node's name in a device path ("hidraw3" of "/dev/hidraw3"); empty when the path
// ends in '/' or is empty.
std::string HidrawNodeName(const std::string& devicePath);

// Reads the descriptor of the hidraw device at devicePath into desc. 0 when it was read; else
// the link's code: LINK_ERR_FILE_NOT_FOUND when the path has no node name, the system's code
// when the file cannot be read, LINK_ERR_INVALID_DATA when it holds more than a descriptor may.
// desc is left alone on a failure.
unsigned ReadHidrawReportDescriptor(const std::string& devicePath, std::vector<uint8_t>& desc,
                                    const std::string& classFolder = HIDRAW_CLASS_FOLDER);
