/*
 * Compares each code from 0 to 50 with the list of those that carry a detail, then tries the
 * largest 32-bit value.
 */
#include "common/texts/oe_detail_code.h"

#include <gtest/gtest.h>

#include <set>

TEST(OeDetailCode, OnlyTheListedCodesCarryADetail) {
  const std::set<unsigned> withDetail = {1, 3, 4, 16, 29, 38, 39, 40};
  for (unsigned code = 0; code <= 50; ++code)
    EXPECT_EQ(OeHasDetailCode(code), withDetail.count(code) == 1) << code;
  EXPECT_FALSE(OeHasDetailCode(0xFFFFFFFFu));
}
