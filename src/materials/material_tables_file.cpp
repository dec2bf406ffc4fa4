// Reading and writing the material files, and the "Export" and "Import" commands.

#include <cstdio>
#include <filesystem>
#include <cerrno>
#include <functional>
#include <mutex>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/regular_file.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer_table.h"
#include "materials/material_tables.h"
#include "raster/material/material_file.h"
#include "raster/material/material_step.h"

namespace {

constexpr const char* MATERIAL_FILTER = "Materials (*.mtf)|*.mtf|All files (*.*)|*.*||";
constexpr const char* MATERIAL_EXT = "mtf";

// Far more than the longest tables; a longer file is no material file and is not read.
constexpr int64_t kMaxMaterialFileBytes = 64 << 20;

// False when the file cannot be read whole; opened tells whether it was there to be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, bool& opened) {
  const bool read = ReadRegularFile(path, bytes, kMaxMaterialFileBytes);
  // A file that is too big or fails while being read still counts as opened, so ReadMaterials
  // treats it as bad and not as missing.
  opened = read || errno == EFBIG || errno == EIO;
  return read;
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// With err 0 there is no parameter to name, and the message ends after the file name.
void ShowReadError(const std::string& path, int err) {
  char text[1024];
  std::snprintf(text, sizeof text, "Errors found while reading file  \"%s\".",
                FileNameOf(path).c_str());
  std::string message = text;
  if (err != 0) {
    std::snprintf(text, sizeof text, "\nWrong parameter: \"%s\"", MaterialErrorName(err));
    message += text;
  }
  ErrorWinStr(message, STR_CAPTION_ERROR);
}

// Keeps an unreadable material file for the operator: it is renamed with ".bad" added, so that
// the tables written at exit do not replace it.
void KeepBadFile(const std::string& path) {
  // With the error code argument a failed rename throws nothing, and reading goes on with the file
  // where it was.
  std::error_code ec;
  std::filesystem::rename(path, path + ".bad", ec);
}

}  // namespace

// The kind and the path are set together, since WriteMaterials compares materials with FileKind. A
// laser type other than 1 counts as CO2, and laserType is not looked at for an impact machine.
void TMaterialTables::SetMaterialFile(bool isLaser, int laserType) {
  std::string name = !isLaser ? "mtf.kwv" : laserType == 1 ? "mtd.kwv" : "mtl.kwv";
  FileKind = !isLaser ? MT_FILE_IMPACT : laserType == 1 ? MT_FILE_DIODE : MT_FILE_CO2;
  MakeCfgFileName(name);
  FilePath = GetDataPath(name);
}

bool TMaterialTables::FollowMachineKind() {
  // SetMaterialFile overwrites both members, so the old values are saved first.
  const std::string oldPath = FilePath;
  const int oldKind = FileKind;
  SetMaterialFile(XOptions.IsLaserEngrave != 0, XOptions.LaserType);
  if (FilePath == oldPath) return false;
  // The old tables were made for the old kind: its file keeps them, and nothing of them stays.
  if (!oldPath.empty()) {
    const std::string newPath = FilePath;
    const int newKind = FileKind;
    // The old kind must be back in place during the write: the check in WriteMaterials uses the
    // FileKind member and would refuse the old machine's raster materials under the new kind.
    FilePath = oldPath;
    FileKind = oldKind;
    WriteMaterials(oldPath, true);
    FilePath = newPath;
    FileKind = newKind;
  }
  // ReadMaterials starts from copies of the present tables, so entries of the old kind left here
  // would mix with those of the new file.
  ClearMaterialSets(0, 1);
  MtModified = 0;
  MtDiffMask = 0;
  ReadMaterials(FilePath, false);
  return true;
}

// Returns false when the table takes no more, which ends the reading of that table. A material the
// user declines still returns true.
bool TMaterialTables::AddFromFile(TMaterialSet& s, TMaterial& m, int& fixed) {
  const int at = s.Find(m.NameStr());
  if (at >= 0) {
    // A second "new material" is dropped without asking.
    if (m.IsNewMaterial()) return true;
    char text[512];
    std::snprintf(text, sizeof text,
                  "The material \"%s\" already exists in a list. Change with a new one?",
                  m.NameStr().c_str());
    if (YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      return true;
    // The step is fixed after the Yes, so declined materials do not enter the count reported to
    // the user.
    if (FixMaterialStep(m, GetYStepUnit(), XOptions)) ++fixed;
    MoveMaterial(s.Materials[static_cast<size_t>(at)], m);
    return true;
  }
  // The fix comes before Append, which stores the material, but it is counted after, so that a
  // material that did not fit is not reported.
  const bool stepFixed = FixMaterialStep(m, GetYStepUnit(), XOptions);
  if (!s.Append(m)) {
    ErrorWin("Can not add new material.");
    return false;
  }
  if (stepFixed) ++fixed;
  return true;
}

// Fills the sets it is given, not the member tables, and leaves it to ReadMaterials whether to
// take them over. stoppedInTable separates a failure among the records from a wrong header.
bool TMaterialTables::ReadTables(const std::string& bytes, std::array<TMaterialSet, 2>& sets,
                                 int& err, int& fixed, bool& stoppedInTable) {
  // Parsing reads the header's bytes unchecked here; the caller has already made sure that the
  // text is at least that long.
  const TMaterialFileHeader h =
      ParseMaterialFileHeader(reinterpret_cast<const uint8_t*>(bytes.data()));
  if (!IsValidMaterialFileHeader(h)) {
    err = MT_ERR_WRONG_HEADER;
    return false;
  }
  size_t pos = MATERIAL_FILE_HEADER_SIZE;
  for (size_t t = 0; t < 2; ++t) {
    TMaterialSet& s = sets[t];
    if (s.IsLoneNewMaterial()) s.Clear();
    int tableErr = 0;
    for (int i = 0; i < h.Count[t]; ++i) {
      TMaterialByteReader reader(bytes, pos);
      TMaterial m;
      int code = 0;
      const bool ok = m.Read(std::ref(reader), code, gLayers && gLayers->IsLayout);
      // The position is taken over even after a failed record, so the next pass starts where this
      // one stopped.
      pos = reader.Position();
      if (!ok) {
        tableErr = code;
        // These two codes end the table. After other codes the loop goes on, so good records
        // behind a bad one are still added.
        if (code == MT_ERR_READ_RECORD || code == MT_ERR_READ_TABLE) break;
        continue;
      }
      // Table 1 takes vector materials and table 0 the rest; a record in the wrong table is left
      // out.
      if ((m.MtMode == MT_VECTOR) != (t == 1)) {
        tableErr = 0;
        continue;
      }
      if (!AddFromFile(s, m, fixed)) break;
    }
    // The file's current index must name an entry: with four entries, 3 passes and 4 fails. A
    // failure in table 0 returns before table 1 is read.
    if (tableErr != 0 || h.Cur[t] >= s.Count) {
      err = tableErr;
      stoppedInTable = true;
      return false;
    }
    s.CurIndex = h.Cur[t];
  }
  return true;
}

bool TMaterialTables::ReadMaterials(const std::string& path, bool isImport) {
  std::string bytes;
  bool opened = false;
  const bool readable = ReadWholeFile(path, bytes, opened);
  // A missing file is an error for an import, while at start-up it leads to the default list
  // without a message.
  if (!opened) {
    if (isImport) {
      ShowReadError(path, 0);
      return false;
    }
    ResetMaterials(false, false);
    return false;
  }
  // Reading adds to copies of the present tables, so an import merges with the existing entries,
  // and dropping the copies undoes a failed one.
  std::array<TMaterialSet, 2> sets;
  for (size_t t = 0; t < 2; ++t) CopyMaterialSet(sets[t], Sets[t]);
  int err = 0, fixed = 0;
  bool stoppedInTable = false;
  bool ok = readable && bytes.size() >= MATERIAL_FILE_HEADER_SIZE;
  if (ok) ok = ReadTables(bytes, sets, err, fixed, stoppedInTable);
  // Also true when the file could not be read whole or is shorter than its header, as ReadTables
  // did not run then.
  const bool headerFailed = ok ? false : !stoppedInTable;
  // The start-up read keeps the materials added before the stop; an import is taken over after
  // full success.
  if (ok || (!isImport && stoppedInTable)) {
    for (size_t t = 0; t < 2; ++t) {
      CopyMaterialSet(Sets[t], sets[t]);
      if (Sets[t].Count == 0) ResetMaterialSet(static_cast<int>(t));
    }
    Relink();
  }
  if (ok) {
    if (fixed > 0) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "Engraving step is fixed for some materials loaded.\n"
                    "Number of fixed materials: %d.",
                    fixed);
      YesNoDialog(text, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
    }
  } else {
    if (!isImport) {
      // Nothing usable was read in this case, so the default list is built. After a stop within a
      // table the part that was read is already in place.
      if (headerFailed) ResetMaterials(false, false);
      KeepBadFile(path);
    }
    ShowReadError(path, err);
  }
  if (!isImport && gLayers) {
    // The active table must follow the current layer first, because both Set(-1) and
    // SelectMaterial work on the active one.
    SelectMaterialSet(nullptr);
    SelectMaterial(Set(-1).CurIndex, true, true);
  }
  return ok;
}

bool TMaterialTables::WriteMaterials(const std::string& path, bool checkKind) {
  // Called for its side effect: an empty table gets the default material, so that entry 0 exists
  // for the kind check.
  for (int t = 0; t < 2; ++t) Set(t);
  const TMaterialSet& active = Sets[static_cast<size_t>(Active)];
  // A vector material in first place skips the check. A refusal returns before the file is
  // touched.
  if (checkKind && active.Materials[0].MtMode != MT_VECTOR &&
      MaterialKind(active.Materials[0]) != FileKind)
    return false;
  // ReadTables rejects an index at or past the count, so an index out of range is written as 0.
  for (TMaterialSet& s : Sets)
    if (s.CurIndex < 0 || s.CurIndex >= s.Count) s.CurIndex = 0;
  return WriteMaterialFile(path, {&Sets[0], &Sets[1]}, GetYStepUnit());
}

bool TMaterialTables::ExportMaterials() {
  TFileDialogRequest req;
  req.Save = true;
  req.Filter = MATERIAL_FILTER;
  req.DefaultExt = MATERIAL_EXT;
  if (!Ui().FileDialog(req)) return false;
  // With checkKind false there is no refusal ahead of the write, so false comes from the write
  // itself and errno can be reported right after it.
  if (WriteMaterials(req.FileName, false)) return true;
  ReportWriteFailure(req.FileName, errno);
  return false;
}

bool TMaterialTables::ImportMaterials() {
  TFileDialogRequest req;
  req.Filter = MATERIAL_FILTER;
  req.DefaultExt = MATERIAL_EXT;
  if (!Ui().FileDialog(req)) return false;
  return ReadMaterials(req.FileName, true);
}
