/*
 * Picks the toolpath services and defines a fallback that behaves as a permanently empty toolpath.
 * Its setters keep nothing, so the getters give the same answers before and after them. Opening a
 * milling file is the one call here that shows a message.
 */
#include "document/seams/null/core/null_toolpath_services.h"

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer_pictures.h"

namespace {
// Without the core's services there is no toolpath to open into (docs/stand-ins.md, "Without a
// window"): the user is told so instead of seeing an open fail without a word.
constexpr int MSG_MILL_OPEN_NOT_BUILT = 61122;
}  // namespace

IToolpathServices* gToolpathServices = nullptr;

IToolpathServices& ToolpathServices() {
  static TNullToolpathServices none;
  return gToolpathServices ? *gToolpathServices : none;
}

// Here 1 means failure, whereas the bool reads below fail with false.
int TNullToolpathServices::ReadToolpath(const std::string&, bool, int) { return 1; }

void TNullToolpathServices::ResetToolpath() {}

int TNullToolpathServices::GetToolpathLineCount() { return 0; }

int TNullToolpathServices::GetToolpathCmdCount() { return 0; }

// The command is not written, so the caller must test the result before using it.
bool TNullToolpathServices::GetToolpathCmd(int, TToolpathCmd&) { return false; }

// No slot is selected, and SetToolpathLyr does not change that.
int TNullToolpathServices::GetToolpathLyr() { return -1; }

void TNullToolpathServices::SetToolpathLyr(int) {}

TGFileAttr TNullToolpathServices::GetToolpathAttr() { return {}; }

// The step is nonzero, so dividing a length by it stays finite.
double TNullToolpathServices::GetToolpathMinStepMkm() { return 1.0; }

int TNullToolpathServices::GetToolpathStepLen(int) { return 16; }

void TNullToolpathServices::CalcToolpathTime() {}

int64_t TNullToolpathServices::GetToolpathTimeMs() { return 0; }

void TNullToolpathServices::GetToolpathSelRange(int& begin, int& end) { begin = end = -1; }

void TNullToolpathServices::SetToolpathSelRange(int, int) {}

bool TNullToolpathServices::IsToolpathPrimaryList() { return true; }

namespace {
// Tells the user that the file cannot be opened in this version.
void SayNotBuilt(int formatId, const std::string& path) {
  ErrorWinStr(FormatPathText(formatId, path), STR_CAPTION_WARNING);
}
}  // namespace

// The user is told here, which is why errorId is cleared although the open fails with 1.
int TNullToolpathServices::OpenMillToolpath(const std::string& path, int& errorId) {
  SayNotBuilt(MSG_MILL_OPEN_NOT_BUILT, path);
  errorId = 0;
  return 1;
}

void TNullToolpathServices::CheckDeepDive(bool) {}

bool TNullToolpathServices::GetToolpathGState(int, TToolpathGState& gs) {
  // Unlike GetToolpathCmd, this resets the output even on failure, so no state from an earlier
  // line remains in it.
  gs = TToolpathGState{};
  return false;
}

int TNullToolpathServices::GetToolpathFeedAt(int) { return 0; }

int TNullToolpathServices::GetToolpathCmdFeed(const TToolpathCmd&) { return 0; }

// All three elements are written, so the caller's array must have room for them; the array
// parameter is really a pointer and checks no size.
void TNullToolpathServices::MakeSpindleCmd(int, int, int16_t entry[3]) {
  entry[0] = 0;
  entry[1] = 0;
  entry[2] = 0x7fff;
}

double TNullToolpathServices::GetToolpathLenMm() { return 0; }

int TNullToolpathServices::GetToolpathLineFirstCmd(int) { return -1; }

// The motion and z outputs keep their old values.
bool TNullToolpathServices::GetToolpathLineMove(int, int32_t&, int32_t&) { return false; }
