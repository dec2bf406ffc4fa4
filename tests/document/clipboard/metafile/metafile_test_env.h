/*
 * Lets a metafile paste run without a real window, log or document. A test sets the fake target's
 * answers, such as its layer count or a refusal, runs the paste, and then reads back the paths,
 * errors and log lines that were recorded. The fixture resets the global layer table before and
 * after each test, because reading a metafile fills it with colours.
 */
#pragma once
// What the metafile tests share: a fresh layer table, the options back as they were, logging on
// with the user-interface log recorded, scripted message boxes, and a fake paste target that
// records what it was asked to paste.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/clipboard/metafile/vec_paste_target.h"
#include "document/layers/layer_table.h"
#include "document/seams/null/core/null_work_thread_services.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

class TRecordingWorkThread final : public TNullWorkThreadServices {
 public:
  void LogUi(const char* text) override { Lines.emplace_back(text); }
  std::vector<std::string> Lines;
};

class TFakePasteTarget final : public IVecPasteTarget {
 public:
  bool IsLayout() override { return Layout; }
  int GetLayerCount() override { return Layers; }
  int PreparePasteAsDocument() override {
    ++Prepares;
    return PrepareAgrees;
  }
  int PasteVectorPathIntoLayout(const TVecPath& path, bool split, int& msg) override {
    Pasted.push_back(path);
    Split = split;
    // Reads the colour count at the time of the paste, as the real layers would grow: 27 layers
    // and three colours give 30.
    Layers += split ? gLayers->NColours : 1;
    msg = 0;
    return 1;
  }
  int PasteVectorPathAsDocument(const TVecPath& path, int colour) override {
    Pasted.push_back(path);
    AsDocumentColour = colour;
    return 1;
  }
  void ShowGFileError(int code, int line) override { GFileErrors.push_back({code, line}); }
  void GetScreenDpi(int& x, int& y) override {
    x = DpiX;
    y = DpiY;
  }

  bool Layout = false;
  int Layers = 1;
  int PrepareAgrees = 1;
  int Prepares = 0;
  int DpiX = 96, DpiY = 96;
  bool Split = false;
  int AsDocumentColour = -1;
  std::vector<TVecPath> Pasted;
  std::vector<std::array<int, 2>> GFileErrors;
};

class TMetafileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLayers();
    XOptions.IsLogFile = 1;
    XOptions.IsDxfLyrColor = 1;
  }
  void TearDown() override { ResetLayers(); }

  // Members are built before SetUp runs, so the guard exists before the options are changed.
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TRecordingWorkThread Work;
  // Declared after Work so that Work exists when its address is installed, and is destroyed after
  // this member.
  TInstalledSeam<IWorkThreadServices> Installed{gWorkThreadServices, &Work};
  TFakePasteTarget Target;
};
