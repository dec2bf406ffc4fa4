#pragma once
// The program's material tables over a fresh layer table with one raster layer, a main frame
// with the raster steps of a 100-unit Y step, an impact machine, scripted message boxes and
// scripted material dialogs, and a fresh home whose data folder holds the material files.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "document/seams/material_table_services.h"
#include "materials/material_dialogs.h"
#include "materials/material_tables.h"
#include "raster/material/raster_step_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

class TScriptedMaterialDialogs final : public IMaterialDialogs {
 public:
  TScriptedMaterialDialogs() { SetMaterialDialogs(this); }
  ~TScriptedMaterialDialogs() override { SetMaterialDialogs(nullptr); }
  TScriptedMaterialDialogs(const TScriptedMaterialDialogs&) = delete;
  TScriptedMaterialDialogs& operator=(const TScriptedMaterialDialogs&) = delete;

  int RunMtNameDlg(int flags) override {
    NameFlags.push_back(flags);
    return NameDlg ? NameDlg(flags) : IDCANCEL;
  }
  int AskMtAdd(const std::string& text) override {
    AddQuestions.push_back(text);
    if (AddAnswers.empty()) {
      ADD_FAILURE() << "unplanned add question: " << text;
      return IDNO;
    }
    const int a = AddAnswers.front();
    AddAnswers.pop_front();
    return a;
  }

  int RunMtList() override {
    ++MtListRuns;
    return MtList ? MtList() : IDCANCEL;
  }
  bool RunMtColor(int32_t& color) override {
    ColorsAsked.push_back(color);
    if (ColorAnswers.empty()) return false;
    const std::optional<int32_t> a = ColorAnswers.front();
    ColorAnswers.pop_front();
    if (a) color = *a;
    return a.has_value();
  }

  std::deque<int> AddAnswers;
  std::vector<std::string> AddQuestions;
  std::vector<int> NameFlags;
  // The "Save material" dialog's work, given its flags; Cancel when unset.
  std::function<int(int flags)> NameDlg;
  // The materials list's run; Cancel when unset.
  std::function<int()> MtList;
  int MtListRuns = 0;
  // "Material color" answers in turn: the colour chosen, or none for Cancel (also when no
  // answer is left).
  std::deque<std::optional<int32_t>> ColorAnswers;
  std::vector<int32_t> ColorsAsked;
};

class TMaterialTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.IsLaserEngrave = 0;
    XOptions.Mode = 0;
    XOptions.StepY = 100;
    XOptions.HStep = 0;
    Frame.RasterSteps = BuildRasterStepTable(100);
    SetAmpScale(false);
    gMaterialTableServices = &Tables;
    Tables.SetActiveMaterialSet(false);
    Tables.ClearMaterialSets(0, 1);
    Tables.MtModified = 0;
    Tables.MtDiffMask = 0;
    Tables.SetMaterialFile(false, 0);
    ResetLayers();
    Slot = gLayers->NewLyr(gLayers->Count, LF_RASTER);
    gLayers->SetCurLyr(gLayers->GetLyrPos(Slot), true);
  }
  void TearDown() override {
    delete gLayers;
    gLayers = nullptr;
    Tables.ClearMaterialSets(0, 1);
    Tables.MtModified = 0;
  }
  TLayer& Layer() { return gLayers->GetLyr(Slot); }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TScriptedMaterialDialogs Dialogs;
  TMaterialTables& Tables = MaterialTables();
  int Slot = 0;
};
