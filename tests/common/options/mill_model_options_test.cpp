/*
 * Checks that SetMillMdlDefaults overwrites all sixteen listed values; they start at -1, which no
 * default equals.
 */
#include "common/options/mill_model_options.h"

#include <gtest/gtest.h>

namespace {

TEST(MillModelOptions, Defaults) {
  TMillMdlOpt m{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SetMillMdlDefaults(m);
  const TMillMdlOpt expected{100, 100, 100, 500, 3, 1500, 400, 8, 1, 1000, 5000, 1, 1, 1, 1, 0};
  EXPECT_EQ(m, expected);
}

}  // namespace
