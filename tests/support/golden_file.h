#pragma once
// Golden files: texts kept under tests/golden/ that a test's output must equal byte for byte.
// A difference fails with its first line that differs, the line expected and the line got.
//
// When a change to the output is meant, the files are written again by running the tests with
// VORBLEN_WRITE_GOLDEN=1 in the environment, e.g.
//   VORBLEN_WRITE_GOLDEN=1 build/tests/vorblen_core_tests --gtest_filter='*Wire.*'
// and the new files are reviewed with git diff like any other change. While it is set every
// check writes its file and passes.

#include <gtest/gtest.h>

#include <string>

// The path of the golden file of that name (e.g. "wire/raster_engraving.txt"), wherever the
// test runs from.
std::string GoldenPath(const std::string& name);

// The first line in which got differs from expected: "line 12: expected "...", got "..."", a
// missing line shown as end of file; empty when the texts are equal.
std::string FirstDifference(const std::string& expected, const std::string& got);

// Compares the text with the golden file of that name (or writes it, see above).
::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text);
