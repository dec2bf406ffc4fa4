// The setup block's wire form: every field at its fixed offset, little-endian. One walk over
// the block's own fields and the options it carries serves both directions, so writer and
// reader cannot drift apart.

#include <type_traits>

#include "common/setup/setup_state.h"
#include "common/options/option_table.h"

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
  for (size_t i = 0; i < s.ZCtl.Val.size(); ++i) io.Visit(OFS_ZCTL + 4 * i, s.ZCtl.Val[i]);
  SetupField<208>(io, s.Reserved208);
  SetupField<352>(io, s.Reserved352[0]);
  SetupField<354>(io, s.Reserved352[1]);
  SetupField<356>(io, s.Reserved352[2]);
  SetupField<358>(io, s.MgAmp);
  SetupField<360>(io, s.Reserved360[0]);
  SetupField<362>(io, s.Reserved360[1]);
  SetupField<364>(io, s.Reserved360[2]);
  SetupField<366>(io, s.Reserved360[3]);
  for (size_t i = 0; i < s.MDrive.size(); ++i) io.Visit(404 + i, s.MDrive[i]);
  VisitInvModel<OFS_INV_MODEL, SETUP_STATE_SIZE>(io, s.InvModel);
  // The options the block carries; the table has checked their places.
  for (const TOptionDef& d : OptionTable())
    if (d.SetupField) io.Visit(d.SetupOffset, s.*d.SetupField);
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
