/*
 * Makes a uniquely named folder and deletes it with its contents; a failed creation fails the test
 * and leaves Path empty, so nothing is deleted.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace {

std::string MakeTempFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "vorblen_test_XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "no temporary folder in " << base;
    return {};
  }
  return pattern;
}

}  // namespace

TTempFolder::TTempFolder() : Path(MakeTempFolder()) {}

TTempFolder::~TTempFolder() {
  if (Path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(Path, ec);
}
