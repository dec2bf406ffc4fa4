#include "toolpath/writer/file_suffix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AddFileSuffix, GoesBeforeTheExtensionOnce) {
  struct TCase {
    const char* Path;
    const char* Suffix;
    const char* Expected;
  };
  const TCase cases[] = {
      {"part.tap", "_ex", "part_ex.tap"},
      {"part_ex.tap", "_ex", "part_ex.tap"},
      {"/home/u/relief.tap", "_exm", "/home/u/relief_exm.tap"},
      {"/home/u/relief_exm.tap", "_exm", "/home/u/relief_exm.tap"},
      // The extension keeps its case; a name without one gets the suffix at its end.
      {"/home/u/relief.NC", "_exm", "/home/u/relief_exm.NC"},
      {"/home/u/relief", "_exm", "/home/u/relief_exm"},
      // Only the last dot of the file name counts, and folders are never looked at.
      {"/home/u/a.b.tap", "_exm", "/home/u/a.b_exm.tap"},
      {"/home/u_exm.d/relief.tap", "_exm", "/home/u_exm.d/relief_exm.tap"},
      {"/home/u.d/relief", "_exm", "/home/u.d/relief_exm"},
      // "_exm" is not "_ex": a transform of a corrected program gets its own suffix.
      {"part_exm.tap", "_ex", "part_exm_ex.tap"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(c.Expected, AddFileSuffix(c.Path, c.Suffix));
  }
}

}  // namespace
