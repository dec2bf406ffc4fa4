// The setup block's wire form: every field at its fixed offset, little-endian. One list of
// fields serves both directions, so writer and reader cannot drift apart.

#include <type_traits>

#include "common/setup/setup_state.h"

namespace {

constexpr size_t OFS_ZCTL = 16;
constexpr size_t OFS_INV_MODEL = 444;
constexpr size_t INV_NAME_SIZE = 8;
static_assert(OFS_ZCTL + 4 * ZCTL_N_PARAMS == 156,
              "the level-control record ends where the speeds begin");
static_assert(INV_NAME_SIZE + 2 * INV_N_WORDS == INV_MODEL_SIZE, "inverter record size");
static_assert(OFS_INV_MODEL + INV_MODEL_SIZE == SETUP_STATE_SIZE,
              "the inverter record ends the block");

class TWriter {
 public:
  explicit TWriter(uint8_t* out) : b_(out) {}
  void Visit(size_t o, uint8_t v) { b_[o] = v; }
  void Visit(size_t o, uint16_t v) {
    b_[o] = static_cast<uint8_t>(v);
    b_[o + 1] = static_cast<uint8_t>(v >> 8);
  }
  void Visit(size_t o, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b_[o + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Visit(size_t o, int32_t v) { Visit(o, static_cast<uint32_t>(v)); }
  void Visit(size_t o, char v) { b_[o] = static_cast<uint8_t>(v); }

 private:
  uint8_t* b_;
};

class TReader {
 public:
  explicit TReader(const uint8_t* in) : b_(in) {}
  void Visit(size_t o, uint8_t& v) { v = b_[o]; }
  void Visit(size_t o, uint16_t& v) { v = static_cast<uint16_t>(b_[o] | b_[o + 1] << 8); }
  void Visit(size_t o, uint32_t& v) {
    v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b_[o + i]) << (8 * i);
  }
  void Visit(size_t o, int32_t& v) {
    uint32_t u;
    Visit(o, u);
    v = static_cast<int32_t>(u);
  }
  void Visit(size_t o, char& v) { v = static_cast<char>(b_[o]); }

 private:
  const uint8_t* b_;
};

// One field at a fixed offset inside a record of Size bytes; the offset is checked at compile
// time against the record's end and the field's natural alignment.
template <size_t Size, size_t Ofs, class Io, class T>
void Field(Io& io, T& v) {
  using V = std::remove_const_t<T>;
  static_assert(Ofs + sizeof(V) <= Size, "field beyond the record");
  static_assert(Ofs % sizeof(V) == 0, "field off its natural alignment");
  io.Visit(Ofs, v);
}

template <size_t Ofs, class Io, class T>
void SetupField(Io& io, T& v) {
  Field<SETUP_STATE_SIZE, Ofs>(io, v);
}

// Name bytes 0..7, then word n at byte 2n, relative to where the record starts.
template <size_t Base, size_t Size, class Io, class M>
void VisitInvModel(Io& io, M& m) {
  static_assert(Base + INV_MODEL_SIZE <= Size, "inverter record beyond the block");
  for (size_t i = 0; i < INV_NAME_SIZE; ++i) io.Visit(Base + i, m.Name[i]);
  for (size_t i = 0; i < m.Data.size(); ++i) io.Visit(Base + 2 * (INV_FIRST_WORD + i), m.Data[i]);
}

template <class Io, class S>
void VisitSetupState(Io& io, S& s) {
  SetupField<0>(io, s.Header);
  SetupField<4>(io, s.Flags);
  SetupField<8>(io, s.Pwr);
  SetupField<12>(io, s.LaserType);
  for (size_t i = 0; i < s.ZCtl.Val.size(); ++i) io.Visit(OFS_ZCTL + 4 * i, s.ZCtl.Val[i]);
  SetupField<156>(io, s.VxFast);
  SetupField<160>(io, s.VyFast);
  SetupField<164>(io, s.VzFast);
  SetupField<168>(io, s.VxSlow);
  SetupField<172>(io, s.VySlow);
  SetupField<176>(io, s.VzSlow);
  SetupField<180>(io, s.VyWork);
  SetupField<184>(io, s.StepX);
  SetupField<188>(io, s.StepY);
  SetupField<192>(io, s.StepZ);
  SetupField<196>(io, s.HStep);
  SetupField<200>(io, s.HStepImpact);
  SetupField<204>(io, s.HStepLaser);
  SetupField<208>(io, s.Reserved208);
  SetupField<212>(io, s.ZMillScanClrMkm);
  SetupField<216>(io, s.ZFinishUpMkm);
  SetupField<220>(io, s.ZLaserGapMkm);
  SetupField<224>(io, s.ZLaserGapDiodeMkm);
  SetupField<228>(io, s.MillMarkFMax);
  SetupField<232>(io, s.LaserFpwm);
  SetupField<236>(io, s.LaserFpwmDiode);
  SetupField<240>(io, s.LaserTestImpMs);
  SetupField<244>(io, s.AccRampMkm);
  SetupField<248>(io, s.AccRampTurboMkm);
  SetupField<252>(io, s.VMax);
  SetupField<256>(io, s.LaserVMax);
  SetupField<260>(io, s.LaserVMaxDiode);
  SetupField<264>(io, s.FMax);
  SetupField<268>(io, s.TDelayAfterMoveMs);
  SetupField<272>(io, s.VecTimeMoveDelayMs);
  SetupField<276>(io, s.AccV0_X);
  SetupField<280>(io, s.AccV0_Y);
  SetupField<284>(io, s.AccV0_Z);
  SetupField<288>(io, s.AccLaserMmSec2);
  SetupField<292>(io, s.AccLaserEmergMmSec2);
  SetupField<296>(io, s.LaserScanOfsX_Mkm);
  SetupField<300>(io, s.LaserScanOfsDiodeX_Mkm);
  SetupField<304>(io, s.LaserScanOfsY_Mkm);
  SetupField<308>(io, s.LaserScanOfsDiodeY_Mkm);
  SetupField<312>(io, s.LaserLScanOfsX_Mkm);
  SetupField<316>(io, s.LaserLScanOfsY_Mkm);
  SetupField<320>(io, s.MillScanOfsX_Mkm);
  SetupField<324>(io, s.MillScanOfsY_Mkm);
  SetupField<328>(io, s.MillVFast);
  SetupField<332>(io, s.MillSpindleAccelTimeMs);
  SetupField<336>(io, s.LPumpPressureLim);
  SetupField<340>(io, s.LTempLim);
  SetupField<344>(io, s.TLaserPumpManual);
  SetupField<348>(io, s.TLaserPumpManualDiode);
  SetupField<352>(io, s.Reserved352[0]);
  SetupField<354>(io, s.Reserved352[1]);
  SetupField<356>(io, s.Reserved352[2]);
  SetupField<358>(io, s.MgAmp);
  SetupField<360>(io, s.Reserved360[0]);
  SetupField<362>(io, s.Reserved360[1]);
  SetupField<364>(io, s.Reserved360[2]);
  SetupField<366>(io, s.Reserved360[3]);
  SetupField<368>(io, s.MillVStart_X);
  SetupField<372>(io, s.MillVStart_Y);
  SetupField<376>(io, s.MillVStart_Z);
  SetupField<380>(io, s.MillAMax_X);
  SetupField<384>(io, s.MillAMax_Y);
  SetupField<388>(io, s.MillAMax_Z);
  SetupField<392>(io, s.MillVMax_X);
  SetupField<396>(io, s.MillVMax_Y);
  SetupField<400>(io, s.MillVMax_Z);
  for (size_t i = 0; i < s.MDrive.size(); ++i) io.Visit(404 + i, s.MDrive[i]);
  SetupField<412>(io, s.K_ld_mkm);
  SetupField<416>(io, s.MillSwToolType);
  SetupField<420>(io, s.VzSwTool);
  SetupField<424>(io, s.MillSwToolOfsX_Mkm);
  SetupField<428>(io, s.MillSwToolOfsY_Mkm);
  SetupField<432>(io, s.MillSwToolZThk_Mkm);
  SetupField<436>(io, s.MillSwToolZOfs_Mkm);
  SetupField<440>(io, s.ZLaserGapLdMkm);
  VisitInvModel<OFS_INV_MODEL, SETUP_STATE_SIZE>(io, s.InvModel);
}

}  // namespace

TSetupBytes SerializeSetupState(const TSetupState& s) {
  TSetupBytes b{};
  TWriter w(b.data());
  VisitSetupState(w, s);
  return b;
}

TSetupState DeserializeSetupState(const TSetupBytes& b) {
  TSetupState s;
  TReader r(b.data());
  VisitSetupState(r, s);
  return s;
}

void SerializeInvModel(const TInvModel& m, uint8_t* out) {
  TWriter w(out);
  VisitInvModel<0, INV_MODEL_SIZE>(w, m);
}

TInvModel DeserializeInvModel(const uint8_t* in) {
  TInvModel m;
  TReader r(in);
  VisitInvModel<0, INV_MODEL_SIZE>(r, m);
  return m;
}
