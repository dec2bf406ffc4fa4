/*
 * Checks the names of trace kinds -1 to 4, and that kinds beyond either end, here 5 and -2, give
 * ERROR.
 */
#include <gtest/gtest.h>

#include <string>

#include "trace/frames/frame_list.h"

namespace {

TEST(TraceName, EveryKindAndTheRest) {
  const struct {
    int kind;
    const char* name;
  } cases[] = {{-1, "TR_NULL"}, {0, "TR_BMP"},  {1, "TR_VEC"}, {2, "TR_CONT"},
               {3, "TR_SGRID"}, {4, "TR_MOVE"}, {5, "ERROR"},  {-2, "ERROR"}};
  for (const auto& c : cases) EXPECT_EQ(std::string(TraceName(c.kind)), c.name) << c.kind;
}

}  // namespace
