/*
 * Passes the path to string 482 as a format argument, so a '%' in it is not read as a conversion.
 */
#include "common/frame/data_file_recorded.h"

#include "common/texts/append_format.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kDataFileRecorded = 482;

}  // namespace

std::string FormatDataFileRecorded(const std::string& path) {
  std::string out;
  AppendF(out, LoadStr(kDataFileRecorded).c_str(), path.c_str());
  return out;
}
