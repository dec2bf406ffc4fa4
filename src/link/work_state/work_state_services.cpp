#include "link/work_state/work_state_services.h"

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/disk_space.h"
#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/work_state/work_state_file.h"

namespace {

constexpr const char* kPattern = "ws%d.kwv";
constexpr int kMsgPathTooLong = 61132;

}  // namespace

std::string WorkStateFileName(int index) {
  std::string name = kPattern;
  MakeCfgFileName(name);
  name.replace(name.find("%d"), 2, std::to_string(index));
  return GetDataPath(name);
}

int SaveWorkState(const TWorkState& ws, const std::string& path) {
  const std::string tooLong = LongWorkStatePath(ws);
  if (!tooLong.empty()) {
    std::string text = LoadStr(kMsgPathTooLong);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, tooLong);
    ErrorWinStr(text, STR_CAPTION_ERROR);
    return 0;
  }
  return WriteWorkStateFile(path, ws, GetDiskSectorSize(path)) == TWorkStateFileResult::Ok ? 1 : 0;
}

int TWorkStateServices::SaveWorkStateBuf(TWorkState* buffer) {
  return buffer ? SaveWorkState(*buffer, WorkStateFileName(0)) : 0;
}

// Loading the state kept for a file is the work execution's; until it is built no state is
// loaded (docs/stand-ins.md).
void TWorkStateServices::LoadWorkState(const std::string&) {}
