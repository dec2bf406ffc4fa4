/*
 * Copies sections between two options records by walking each section twice with VisitCfgSection.
 * TCfgSectionTake appends the source's field values to a vector, then TCfgSectionGive hands them
 * out in the same order to the target's fields. Matching rests on position alone, so both classes
 * must treat a key alike: one value appended for one consumed, or none on either side. Keys that
 * pass the whole record carry nothing through the vector; Give copies their fields straight from
 * the source.
 */
#include "common/config/config_section_copy.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/config/config_sections.h"
#include "common/options/options_record.h"

namespace {

using TCfgSectionValue = std::variant<int, int16_t, unsigned, double, std::string, std::array<int, 3>>;

// The section walk visits the same keys in the same order on any record: the first walk takes
// the source's values, the second hands them to the target's fields. Keys the walk hands over
// as the whole record are copied from the source record itself.
class TCfgSectionTake final : public ICfgKeys {
 public:
  explicit TCfgSectionTake(std::vector<TCfgSectionValue>& out) : Out(out) {}

  // Ranges and tolerances are ignored here and in Give, so a value outside its file range is
  // copied as it stands.
  void Int(const char*, int& f, int, int, TCfgTol) override { Out.emplace_back(f); }
  void Int16(const char*, int16_t& f, int, int, TCfgTol) override { Out.emplace_back(f); }
  void Unsigned(const char*, int& f, int, int, TCfgTol) override { Out.emplace_back(f); }
  void Bool(const char*, int& f, TCfgTol) override { Out.emplace_back(f); }
  void IntCapped(const char*, int& f, int, int, int, TCfgTol) override { Out.emplace_back(f); }
  void IntReadHex(const char*, int& f, int, int, TCfgTol) override { Out.emplace_back(f); }
  void Hex8(const char*, unsigned& f, int, int, TCfgTol) override { Out.emplace_back(f); }
  void DividerWord(const char*, int& f) override { Out.emplace_back(f); }
  void RealInt(const char*, int& f, double, double, TCfgTol) override { Out.emplace_back(f); }
  void Real(const char*, double& f, int, double, double, TCfgTol) override {
    Out.emplace_back(f);
  }
  void StepMm(const char*, int& f) override { Out.emplace_back(f); }
  void AxisGroup(const char*, std::array<int*, 3> f, int, int) override {
    // An axis group travels as one value, so its three pointers take up one position.
    Out.emplace_back(std::array<int, 3>{*f[0], *f[1], *f[2]});
  }
  // The field's real value is taken, whereas reading the file would set it to 0.
  void WrittenOnly(const char*, int& f) override { Out.emplace_back(f); }
  void Version(const char*) override {}
  void Port(const char*, int& f) override { Out.emplace_back(f); }
  void Text(const char*, std::string& f, size_t, TCfgTol) override { Out.emplace_back(f); }
  void AxisOrder(const char*, std::array<int, 3>& f) override { Out.emplace_back(f); }
  // These append nothing because Give uses the source record for them. An append added here
  // without a matching Next there would shift the values that follow.
  void Fopt(const char*, TOptions&) override {}
  void InvModels(TOptions&) override {}
  void CurInvModel(const char*, TOptions&) override {}
  void ZCtl(TOptions&) override {}
  void MDrive(TOptions&) override {}
  void ShowInfo(const char*, TOptions&) override {}
  void GNoiseMask(const char*, TOptions&) override {}

 private:
  std::vector<TCfgSectionValue>& Out;
};

class TCfgSectionGive final : public ICfgKeys {
 public:
  // Both references are kept, so the record and the vector must outlive the walk. Pos is not
  // reset, so one object serves one walk.
  TCfgSectionGive(const TOptions& from, const std::vector<TCfgSectionValue>& in) : From(from), In(in) {}

  void Int(const char*, int& f, int, int, TCfgTol) override { Next(f); }
  void Int16(const char*, int16_t& f, int, int, TCfgTol) override { Next(f); }
  void Unsigned(const char*, int& f, int, int, TCfgTol) override { Next(f); }
  void Bool(const char*, int& f, TCfgTol) override { Next(f); }
  void IntCapped(const char*, int& f, int, int, int, TCfgTol) override { Next(f); }
  void IntReadHex(const char*, int& f, int, int, TCfgTol) override { Next(f); }
  void Hex8(const char*, unsigned& f, int, int, TCfgTol) override { Next(f); }
  void DividerWord(const char*, int& f) override { Next(f); }
  void RealInt(const char*, int& f, double, double, TCfgTol) override { Next(f); }
  void Real(const char*, double& f, int, double, double, TCfgTol) override { Next(f); }
  void StepMm(const char*, int& f) override { Next(f); }
  void AxisGroup(const char*, std::array<int*, 3> f, int, int) override {
    std::array<int, 3> v{};
    Next(v);
    for (size_t i = 0; i < 3; ++i) *f[i] = v[i];
  }
  void WrittenOnly(const char*, int& f) override { Next(f); }
  void Version(const char*) override {}
  void Port(const char*, int& f) override { Next(f); }
  void Text(const char*, std::string& f, size_t, TCfgTol) override { Next(f); }
  void AxisOrder(const char*, std::array<int, 3>& f) override { Next(f); }
  void Fopt(const char*, TOptions& o) override {
    // One key of the file covers five fields; they are copied together so that the counts and
    // limits belong to the same list.
    o.Fopt = From.Fopt;
    o.FoptCount = From.FoptCount;
    o.FoptThreshold = From.FoptThreshold;
    o.FoptRefLow = From.FoptRefLow;
    o.FoptRefHigh = From.FoptRefHigh;
  }
  void InvModels(TOptions& o) override {
    o.NInvModel = From.NInvModel;
    o.InvModels = From.InvModels;
  }
  void CurInvModel(const char*, TOptions& o) override {
    o.CurInvModel = From.CurInvModel;
    o.InvModel = From.InvModel;
  }
  void ZCtl(TOptions& o) override { o.ZCtl = From.ZCtl; }
  void MDrive(TOptions& o) override { o.MDrive = From.MDrive; }
  void ShowInfo(const char*, TOptions& o) override { o.IsShowInfo = From.IsShowInfo; }
  void GNoiseMask(const char*, TOptions& o) override {
    o.StrGNoiseExtMask = From.StrGNoiseExtMask;
    o.IsGNoiseExtMask = From.IsGNoiseExtMask;
  }

 private:
  template <class T>
  void Next(T& field) {
    // T must be the type that was stored: std::get throws std::bad_variant_access when the walks
    // differ in type, but two int keys in swapped order would pass unnoticed. A walk must not ask
    // for more values than were taken.
    field = std::get<T>(In[Pos++]);
  }

  const TOptions& From;
  const std::vector<TCfgSectionValue>& In;
  size_t Pos = 0;
};

}  // namespace

void CopyCfgSections(const TOptions& from, TOptions& to, unsigned mask) {
  for (unsigned section : CfgWriteOrder) {
    // Mask bits that are not in CfgWriteOrder have no effect, and a mask of 0 copies nothing.
    if (!(mask & section)) continue;
    std::vector<TCfgSectionValue> values;
    TCfgSectionTake take(values);
    // The walk hands out fields to write into; the source stays as it is.
    TOptions source = from;
    VisitCfgSection(section, take, source);
    TCfgSectionGive give(from, values);
    VisitCfgSection(section, give, to);
  }
}
