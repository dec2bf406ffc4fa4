/*
 * Turns an options record into configuration text and back, with VisitCfgSection walking the keys
 * in both directions. A read loads the text, takes the board pair first to choose the defaults,
 * lets the sections overwrite them and then settles the values that depend on others. A write
 * builds the text and replaces the file. The two are linked by gUncleanPaths: a read with an error
 * or a fixed key marks the path, and the next successful write keeps a backup and clears the mark.
 */
#include "common/config/config_file.h"


#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "common/config/config_read_err.h"
#include "common/config/config_reader.h"
#include "common/config/config_sections.h"
#include "common/config/config_writer.h"
#include "common/config/key_reader.h"
#include "common/config/relief_step_table.h"
#include "common/files/data_folder_check.h"
#include "common/files/file_replace.h"
#include "common/files/regular_file.h"
#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/write_failure.h"
#include "common/motion/step_dividers.h"
#include "common/options/drive_defaults.h"
#include "common/options/inverter_models.h"
#include "common/options/options_record.h"
#include "common/units/units.h"

namespace {

constexpr int MSG_WRITE_FAILED = 857;
constexpr int COM_PORT_LAST = 100;
constexpr int PORT_ANY_USB = 0;
constexpr int PORT_NONE = -1;
constexpr uint8_t MDRIVE_DEFAULT_HOLD = 0x0F;
constexpr uint8_t MDRIVE_DEFAULT_OCD = 0x19;
// Y pitch of the layout grid: whole Y steps within 0.4 mm (6400 fine units), in micrometres.
constexpr int Y_PITCH_SPAN = 6400;
constexpr int FINE_PER_MKM = 16;

// Paths whose last read was not clean: the next write keeps the old file as a backup first.
std::mutex gUncleanLock;
std::set<std::string> gUncleanPaths;

// Makes different spellings of one path share a key, such as "a/../b" and "b". Links are not
// resolved, and a path that cannot be made absolute is used as given.
std::string PathKey(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : abs).lexically_normal().string();
}

void SetUnclean(const std::string& path, bool unclean) {
  std::lock_guard<std::mutex> lock(gUncleanLock);
  if (unclean) {
    gUncleanPaths.insert(PathKey(path));
  } else {
    gUncleanPaths.erase(PathKey(path));
  }
}

bool IsUnclean(const std::string& path) {
  std::lock_guard<std::mutex> lock(gUncleanLock);
  return gUncleanPaths.count(PathKey(path)) > 0;
}

void ReadSections(std::FILE* f, TOptions& o, unsigned& mask, bool masked, bool& zctlBad,
                  bool& mdriveBad) {
  TCfgReader reader(f, masked);
  for (unsigned section : CfgReadOrder) {
    if (!(mask & section)) continue;
    // Counted afresh for each section, so that a zero after the visit means this section gave no
    // key and its bit leaves the mask.
    gCfgReadErr.NRead = 0;
    if (section == CFG_SURF_SCAN_3D) {
      // Built before the section is visited, from the XOptions steps shifted right by their
      // divider codes: a step of 1000 with code 2 counts as 250.
      gReliefStepTable.Build(XOptions.StepX >> GetAxisNibble(XOptions.HStep, AXIS_X),
                             XOptions.StepY >> GetAxisNibble(XOptions.HStep, AXIS_Y));
    }
    VisitCfgSection(section, reader, o);
    if (gCfgReadErr.NRead == 0) mask &= ~section;
  }
  zctlBad = reader.IsZCtlBad();
  mdriveBad = reader.IsMDriveBad();
}

// The pairs are (0, 0), (0, 2), (1, 0) and (1, 1). The ranges of the two keys alone would also
// admit (0, 1) and (1, 2).
bool IsValidBoardPair(int boardIC, int driveIC) {
  return (boardIC == 0 && (driveIC == 0 || driveIC == 2)) ||
         (boardIC == 1 && (driveIC == 0 || driveIC == 1));
}

struct TBoardPair {
  int BoardIC = 0;
  int DriveIC = 0;
};

// The board and drive the file names, looked up before anything else: the keys it lacks then
// take that board's defaults. A pair that does not read or is not valid gives board (0, 0), as
// the read itself will.
TBoardPair ReadBoardPair(std::FILE* f) {
  TBoardPair pair;
  if (!f) return pair;
  int lines = 0;
  // A failure returns a fresh pair, because BoardIC may already be filled when DriveIC fails.
  if (CfgGetInt(f, "BoardIC", pair.BoardIC, false, 0, 1, lines) != KR_FOUND ||
      CfgGetInt(f, "DriveIC", pair.DriveIC, false, 0, 2, lines) != KR_FOUND ||
      !IsValidBoardPair(pair.BoardIC, pair.DriveIC))
    return TBoardPair();
  return pair;
}

// Runs after every read, even when the file did not open. The board pair is settled first because
// the drive defaults are chosen by it.
void ApplyDerivedValues(TOptions& o, bool zctlBad, bool mdriveBad) {
  const bool invalidPair = !IsValidBoardPair(o.BoardIC, o.DriveIC);
  if (invalidPair) o.BoardIC = o.DriveIC = 0;
  SetDriveDefaultsByBoard(o.BoardIC, o.DriveIC, o, invalidPair);

  GetAxisShiftDiff(o.HStep, o.IsLaserEngrave ? o.HStepLaser : o.HStepImpact, gToolShiftDiff);

  // These follow the options in force, not the record being read.
  gVecEditStep = XOptions.IsInches ? VEC_EDIT_STEP_INCH : VEC_EDIT_STEP_MM;
  const int yStep = XOptions.StepY >> GetAxisNibble(XOptions.HStep, AXIS_Y);
  // The first division drops the part step: with yStep 1000, 6400 gives 6 steps, 6000 fine units
  // and a pitch of 375. The test on yStep also keeps the division from zero.
  if (gMainFrame && yStep > 0) gMainFrame->SetYPitch(Y_PITCH_SPAN / yStep * yStep / FINE_PER_MKM);

  if (!o.EnableComPorts) {
    // Only numbers 1 to 100 are COM ports here; other values pass through unchanged.
    if (o.MxPort >= 1 && o.MxPort <= COM_PORT_LAST) o.MxPort = PORT_ANY_USB;
    if (o.LastMxPort >= 1 && o.LastMxPort <= COM_PORT_LAST) o.LastMxPort = PORT_NONE;
  }
  if (zctlBad) SetZCtlDefaultsByKind(o.ZCtl, ZCTL_KIND_T2, o.Pwr);
  if (mdriveBad) {
    // The bytes go in pairs, hold then OCD, so the loop needs an MDrive of even size.
    for (size_t i = 0; i < o.MDrive.size(); i += 2) {
      o.MDrive[i] = MDRIVE_DEFAULT_HOLD;
      o.MDrive[i + 1] = MDRIVE_DEFAULT_OCD;
    }
  }
  if (!o.IsEndSwOn) o.IsAbsCoords = 0;
  if (!o.IsLaserScan) o.IsLdLevelLaser = o.IsLdLevelImpact = 0;

  // Must come before the scan speeds are capped below, so that they are held to the VMax already
  // limited.
  for (int* feed : {&o.VMax, &o.LaserVMax, &o.LaserVMaxDiode, &o.LaserVDef, &o.LaserVDefDiode}) {
    LimitFeedToAccel(*feed, o);
  }
  o.MillVZDown = std::min(o.MillVZDown, o.MillVMax_Z);
  o.MillScanVxTch = std::min(o.MillScanVxTch, o.VMax);
  o.MillScanVxLaser = std::min(o.MillScanVxLaser, o.VMax);
  SetAmpScale(o.IsLaserEngrave != 0);

  const int cur = o.CurInvModel;
  // The range test comes first and guards the index into InvModels. A bad index and model data
  // that do not parse both end in the defaults.
  if (cur < 0 || cur >= MAX_INV_MODELS ||
      !ParseInvModelData(o.InvModels[static_cast<size_t>(cur)], o.InvModel)) {
    o.InvModel.SetDefaults();
  }
}

std::string BuildCfgText(const TOptions& record, unsigned mask) {
  // The same visitor fills the record on a read and takes it as modifiable, so the writer is given
  // a copy.
  TOptions o = record;
  std::string text = "; Vorblen configuration file\n";
  TCfgWriter writer(text);
  for (unsigned section : CfgWriteOrder) {
    if (!(mask & section)) continue;
    text += "\n; ";
    text += CfgSectionName(section);
    text += '\n';
    VisitCfgSection(section, writer, o);
  }
  return text;
}

// Keeps a copy of the file as "<path>.bak", replacing an older backup.
bool KeepBackup(const std::string& path) {
  std::FILE* f = OpenRegularFileStream(path);
  // A missing file counts as success, as there is nothing to keep; any other failure to open stops
  // the write.
  if (!f) return errno == ENOENT;
  std::string data;
  char buf[65536];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  // The loop ends alike at the end of the file and on a read error. Only this test keeps a partial
  // copy from replacing the older backup.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return !failed && ReplaceFileData(path + ".bak", data);
}

}  // namespace

bool IsValidHStep(int word) {
  // 0x4321 passes, while 0x0050 fails on its second code.
  for (int axis = 0; axis < 4; ++axis) {
    if (GetAxisNibble(word, axis) > 4) return false;
  }
  return true;
}

bool WriteCfgFile(const std::string& path, const TOptions& o, unsigned mask) {
  const std::string data = ToCrLf(BuildCfgText(o, mask));
  const bool backup = IsUnclean(path);
  // A link in the file's place stays: the file it leads to gets the new contents.
  std::string target;
  // The order matters: the backup is made before the file is replaced, and if it fails the old
  // file is not touched.
  if (!ResolveReplacedFile(path, target) || (backup && !KeepBackup(path)) ||
      !ReplaceFileData(target, data)) {
    // The start-up has told the user already that nothing can be saved in the data folder.
    if (!IsInReportedDataFolder(path)) ReportWriteFailure(target, errno, MSG_WRITE_FAILED);
    return false;
  }
  // Cleared only after success, so a failed write tries the backup again. If the mark stayed, the
  // next write would replace the backup with the new file.
  if (backup) SetUnclean(path, false);
  return true;
}

bool ReadCfgFile(const std::string& path, TOptions& o, unsigned* mask) {
  // Works on a copy, so the caller's mask is unchanged when a key was an error.
  unsigned sections = mask ? *mask : CFG_ALL_SECTIONS;
  gCfgReadErr.Clear();

  std::string text;
  const TCfgLoad load = LoadCfgText(path, text, "ReadCfgFile()");
  gCfgReadErr.IsOpened = load != TCfgLoad::NotOpened;
  // A file that could not be read answers every key with a stream error.
  std::FILE* f = load == TCfgLoad::Loaded ? fmemopen(text.data(), text.size(), "r") : nullptr;
  const TBoardPair board = (sections & CFG_MACHINE_PARAM) ? ReadBoardPair(f) : TBoardPair();
  o.SetDefaults(board.BoardIC, board.DriveIC);
  InitInvModels(o, false);
  bool zctlBad = false, mdriveBad = false;
  // A file that did not open leaves any earlier mark on the path as it was.
  if (gCfgReadErr.IsOpened) {
    ReadSections(f, o, sections, mask != nullptr, zctlBad, mdriveBad);
    SetUnclean(path, gCfgReadErr.IsError || gCfgReadErr.NFixed > 0);
  }
  // The stream reads from the buffer of text, so text must stay alive and unchanged until here.
  if (f) std::fclose(f);
  ApplyDerivedValues(o, zctlBad, mdriveBad);

  if (!gCfgReadErr.IsError && mask) *mask = sections;
  return gCfgReadErr.IsOpened && !gCfgReadErr.IsError;
}

bool ReadCfgFileAtStartup(const std::string& path, TOptions& o) {
  const bool ok = ReadCfgFile(path, o);
  if (!gCfgReadErr.IsOpened) {
    o.SetDefaults(o.BoardIC, o.DriveIC);
    // The defaults were just set again, so the scale is taken anew from their IsLaserEngrave.
    SetAmpScale(o.IsLaserEngrave != 0);
  }
  return ok;
}
