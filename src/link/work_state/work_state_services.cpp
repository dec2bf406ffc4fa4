#include "link/work_state/work_state_services.h"

#include <cerrno>
#include <set>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/work_state/work_state_file.h"

namespace {

constexpr const char* kPattern = "ws%d.kwv";
constexpr int kMsgPathTooLong = 61132;
constexpr int kMsgSaveFailed = 61134;

// A failing save repeats with every other frame of a job: the failure of a file is told once,
// and again only after that file was saved again. The user-interface thread's alone.
std::set<std::string> gWsFailedFiles;

void WsSaveFailed(const std::string& path, const std::string& text) {
  if (!gWsFailedFiles.insert(path).second) return;
  if (TLogSinkProc sink = gLogSink) sink((text + "\n").c_str(), true, true);
  Ui().SetStatusText(text);
}

std::string WsWithPath(int id, const std::string& path) {
  std::string text = LoadStr(id);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

std::string GetWorkStateFileName(int index) {
  std::string name = kPattern;
  MakeCfgFileName(name);
  name.replace(name.find("%d"), 2, std::to_string(index));
  return GetDataPath(name);
}

int SaveWorkState(const TWorkState& ws, const std::string& path) {
  const std::string tooLong = LongWorkStatePath(ws);
  if (!tooLong.empty()) {
    if (!gWsFailedFiles.contains(path))
      ErrorWinStr(WsWithPath(kMsgPathTooLong, tooLong), STR_CAPTION_ERROR);
    WsSaveFailed(path, WsWithPath(kMsgSaveFailed, path));
    return 0;
  }
  if (WriteWorkStateFile(path, ws) != TWorkStateFileResult::Ok) {
    WsSaveFailed(path, WsWithPath(kMsgSaveFailed, path) + " " + WriteFailureText(path, errno));
    return 0;
  }
  gWsFailedFiles.erase(path);
  return 1;
}

int SaveWorkState(const TWorkState& ws, int n) {
  const std::string name = GetWorkStateFileName(n);
  const int saved = SaveWorkState(ws, name);
  if (IsLogOn()) {
    std::string line;
    AppendF(line, "SaveWorkState(IsSaveExit=%d), Frame=%d, file=%s\n", ws.IsSaveExit,
            ws.StartFrame, name.c_str());
    if (TLogSinkProc sink = gLogSink) sink(line.c_str(), true, false);
  }
  return saved;
}

int TWorkStateServices::SaveWorkStateBuf(TWorkState* buffer) {
  return buffer ? SaveWorkState(*buffer, 0) : 0;
}

// Loading the state kept for a file is the work execution's, which installs its own services.
void TWorkStateServices::LoadWorkState(const std::string&) {}
