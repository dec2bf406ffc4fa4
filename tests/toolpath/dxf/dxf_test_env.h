#pragma once
// What the DXF reader's tests share: drawings written as group code and value pairs, a fresh
// layer table for the colour map, and the read with its error detail.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/layers/layer_table.h"
#include "toolpath/dxf/dxf_reader.h"
#include "toolpath/gcode/gcode_errors.h"

using TDxfPairs = std::vector<std::pair<int, std::string>>;

// The pairs as lines ("code\nvalue\n").
inline std::string DxfText(const TDxfPairs& pairs) {
  std::string s;
  for (const auto& [code, value] : pairs) {
    s += std::to_string(code);
    s += '\n';
    s += value;
    s += '\n';
  }
  return s;
}

// An ENTITIES section holding the pairs, ended by ENDSEC and EOF.
inline std::string DxfEntities(const TDxfPairs& pairs) {
  TDxfPairs all{{0, "SECTION"}, {2, "ENTITIES"}};
  all.insert(all.end(), pairs.begin(), pairs.end());
  all.push_back({0, "ENDSEC"});
  all.push_back({0, "EOF"});
  return DxfText(all);
}

class TDxfReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLayers();
    SetGErrLine(nullptr);
  }
  void TearDown() override {
    ResetLayers();
    SetGErrLine(nullptr);
  }

  int Read(const std::string& text) {
    Records.clear();
    return ReadDxfRecords(text.data(), text.size(), Settings, Records, Report);
  }
  std::string Detail() const { return GetGErrLine(); }

  TDxfReadSettings Settings;
  std::vector<TDxf> Records;
  TDxfReadReport Report;
};
