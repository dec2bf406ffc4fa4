/*
 * Fills the fixed-size list of inverter models in the options record, from one open stream or from
 * the extra files of the data folder. The extra files are gathered in a scratch record through the
 * same stream reader, so both sources get the same checks and the same skipping of repeated names.
 * Only models whose names are new to the real list then move over. The merge places them by
 * NInvModel, so that count must be right before it starts.
 */
#include "common/config/inv_model_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/config/config_read_err.h"
#include "common/config/config_reader.h"
#include "common/files/data_folder.h"
#include "common/config/key_reader.h"
#include "common/log/kept_log_lines.h"
#include "common/options/options_record.h"
#include "common/options/inverter_models.h"

namespace {

constexpr size_t INV_NAME_MAX = 7;

// A full list gives MAX_INV_MODELS, which the reader takes both as its stop mark and as the final
// count.
int FindFirstFree(const TOptions& o) {
  for (int i = 0; i < MAX_INV_MODELS; ++i) {
    if (!o.InvModels[static_cast<size_t>(i)].IsUsed()) return i;
  }
  return MAX_INV_MODELS;
}

// Each search starts again at the top of the stream with the count at zero, so the four keys of a
// model may stand in any order.
int FindKey(std::FILE* f, const std::string& key, std::string& value, int& lineCount) {
  lineCount = 0;
  return IniFindKey(f, 0, key.c_str(), value, lineCount);
}

// The data is read lower-cased (value names and the "0x" of registers are lower-case). The
// list keeps the text as written when it means the same as it stands, so the program's own
// files read back unchanged, and the lower-cased text otherwise. False when it does not read.
bool CheckModelData(TInvModelEntry& e) {
  TInvModelEntry lower = e;
  // The cast through unsigned char matters: tolower is undefined for the negative values a plain
  // char can hold for bytes above 127.
  for (char& c : lower.Data) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  TInvModel meant, asWritten;
  if (!ParseInvModelData(lower, meant)) return false;
  if (!ParseInvModelData(e, asWritten) || !(asWritten == meant)) e.Data = lower.Data;
  return true;
}

// The match is case-sensitive and needs nothing between the two parts: "add.kwv" counts,
// "Add1.kwv" does not.
bool IsAddFileName(const std::string& name) {
  static const std::string kPrefix = "add", kSuffix = ".kwv";
  return name.size() >= kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

std::vector<std::string> FindAddFiles() {
  std::vector<std::string> paths;
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened yields an empty range, hence no
  // paths.
  for (const auto& entry : std::filesystem::directory_iterator(GetDataPath(""), ec)) {
    if (entry.is_regular_file(ec) && IsAddFileName(entry.path().filename().string())) {
      paths.push_back(entry.path().string());
    }
  }
  // Directory order is unspecified. Sorting settles which of two models with the same name is kept
  // and which model comes last. The order is by character, so "add10.kwv" comes before "add2.kwv".
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

void ReadInvModels(TOptions& o, std::FILE* f, int& lineCount) {
  int freeEntry = FindFirstFree(o);
  if (freeEntry == MAX_INV_MODELS) return;
  for (int n = 0; n < MAX_INV_MODELS && freeEntry < MAX_INV_MODELS; ++n) {
    const std::string number = std::to_string(n);
    const std::string nameKey = "InvModelName" + number;
    std::string name;
    const int r = FindKey(f, nameKey, name, lineCount);
    gCfgReadErr.Add(CFG_TOL_MISSING | CFG_TOL_QUIET, r, nameKey);
    // The first number without a name ends the list: with names 0, 1 and 3, model 3 is not read.
    // An empty name only skips its own number.
    if (r != KR_FOUND) break;
    if (name.empty()) continue;
    // Cutting comes before the comparison, so names that differ only after the seventh character
    // count as the same model.
    CutCfgText(name, INV_NAME_MAX, nameKey, "ReadInvModels()");
    const auto before = o.InvModels.begin() + freeEntry;
    if (std::find_if(o.InvModels.begin(), before, [&](const TInvModelEntry& e) {
          return e.Name == name;
        }) != before) {
      continue;
    }

    TInvModelEntry e;
    e.Name = name;
    // Holds the key being looked up, so that after a failure the error names the key that caused
    // it; the later lookups are then skipped.
    std::string wrongKey = "InvModelData" + number;
    int result = FindKey(f, wrongKey, e.Data, lineCount);
    if (result == KR_FOUND && !CheckModelData(e)) result = KR_BAD_VALUE;
    if (result == KR_FOUND) {
      wrongKey = "InvModelManuf" + number;
      result = FindKey(f, wrongKey, e.Manuf, lineCount);
    }
    if (result == KR_FOUND) {
      wrongKey = "InvModelManualSet" + number;
      result = FindKey(f, wrongKey, e.ManualSet, lineCount);
    }
    if (result != KR_FOUND) {
      gCfgReadErr.Add(0, result, wrongKey);
      continue;
    }
    // Stored only once all four keys have been read, so a rejected model leaves the entry free for
    // the next number.
    o.InvModels[static_cast<size_t>(freeEntry)] = e;
    freeEntry = FindFirstFree(o);
  }
  o.NInvModel = freeEntry;
}

void ReadAddCfgFiles(TOptions& o) {
  // One scratch record serves all the files, so a name found in an earlier file wins over the same
  // name in a later one.
  TOptions scratch;
  InitInvModels(scratch, false);
  for (const std::string& path : FindAddFiles()) {
    std::string text;
    const TCfgLoad load = LoadCfgText(path, text, "ReadAddCfgFiles()");
    if (load == TCfgLoad::NotOpened) continue;
    // A file that could not be read answers every key with a stream error.
    std::FILE* f = load == TCfgLoad::Loaded ? fmemopen(text.data(), text.size(), "r") : nullptr;
    int lineCount = 0;
    ReadInvModels(scratch, f, lineCount);
    // The stream reads straight from the buffer of text, so it is closed before text goes out of
    // scope.
    if (f) std::fclose(f);
    const std::string line = "ReadAddCfgFiles(), file='" + path +
                             "', NInvModel=" + std::to_string(scratch.NInvModel) + "\n";
    LogOrKeep(line, true);
  }

  std::vector<TInvModelEntry> added;
  for (int i = 0; i < scratch.NInvModel; ++i) {
    const TInvModelEntry& e = scratch.InvModels[static_cast<size_t>(i)];
    const bool known = std::any_of(o.InvModels.begin(), o.InvModels.end(),
                                   [&](const TInvModelEntry& x) { return x.Name == e.Name; });
    if (e.IsUsed() && !known) added.push_back(e);
  }
  if (added.empty()) return;

  const int k = static_cast<int>(added.size());
  // With one free entry and three new models, first is NInvModel - 2: the last two entries are
  // overwritten, the third goes into the free one, and the list ends exactly full.
  const int first = std::min(o.NInvModel, MAX_INV_MODELS - k);
  std::copy(added.begin(), added.end(), o.InvModels.begin() + first);
  o.NInvModel = first + k;
  o.CurInvModel = o.NInvModel - 1;
  // The inverter record follows the model now in use.
  if (!ParseInvModelData(o.InvModels[static_cast<size_t>(o.CurInvModel)], o.InvModel)) {
    o.InvModel.SetDefaults();
  }
  const std::string line = "ReadAddCfgFiles(), added " + std::to_string(k) + " records\n";
  LogOrKeep(line, true);
}
