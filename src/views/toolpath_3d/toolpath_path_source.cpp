/*
 * Adapts the global toolpath, dive list and spindle-load record to the interface the path drawing
 * reads. The single instance keeps no data, so each call reads the globals as they are at that
 * moment.
 */
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_records.h"
#include "toolpath/model/toolpath.h"
#include "views/toolpath_3d/path_source.h"

namespace {

class TToolpathPathSource final : public IPathSource {
 public:
  int CmdCount() override { return gToolpath.CmdCount(); }
  const TVecCmd* Cmd(int i) override { return gToolpath.GetCmd(i); }
  int Run(int i, const TVecCmd*& first) override { return gToolpath.GetCmdRun(i, first); }
  int DiveCount() override { return gDeepDive.DiveCount(); }
  TDiveMark Dive(int i) override {
    const TDivePoint* p = gDeepDive.GetDive(i);
    // A missing dive yields index -1 and no kind bits, so callers get a value instead of a null
    // pointer.
    if (!p) return {-1, 0};
    return {p->CmdIndex(), p->Cmd & (DIVE_SINGLE_BIT | DIVE_LINE_BIT)};
  }
  TSpindleLoadSnapshot LoadScale() override { return gSpindleLoad.Scale(); }
  size_t LoadSamples(uint64_t generation, size_t from, TSpndA* out, size_t max) override {
    return gSpindleLoad.CopySamples(generation, from, out, max);
  }
};

}  // namespace

IPathSource& ToolpathPathSource() {
  static TToolpathPathSource source;
  return source;
}
