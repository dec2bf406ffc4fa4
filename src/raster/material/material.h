#pragma once
// The engraving material: how a layer is worked (method, raster step, feed and frequency,
// passes, clearance, halftone settings, the vector part) and the two tone curves that map a
// dot's grey level to the tool's raw amplitude or exposure and to the laser power. Tables,
// layers, layout files and material files keep it whole: 792 bytes, little-endian, followed in
// files by the 256-entry table of each curve that has one. In memory each curve owns its table;
// copying a material copies the tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "raster/halftone/ht_screen.h"

class TOptions;

constexpr size_t MATERIAL_SIZE = 792;
constexpr size_t AMP_CURVE_SIZE = 272;
constexpr int MAX_AMP_NODES = 16;
constexpr int AMP_TABLE_LEN = 256;
constexpr size_t AMP_TABLE_BYTES = 4 * AMP_TABLE_LEN;
constexpr size_t MATERIAL_NAME_LEN = 100;
// Where a stored record holds each curve's table word: nonzero when that table follows.
constexpr size_t MATERIAL_AC_A_TABLE_OFS = 512;
constexpr size_t MATERIAL_AC_P_TABLE_OFS = 784;

// Methods (MtMode).
enum : int32_t { MT_DOT = 0, MT_AMPLITUDE = 1, MT_COMBINED = 2, MT_VECTOR = 3 };

// Failures of TMaterial::Read and TMaterial::Check; MaterialErrorName gives their names.
enum : int {
  MT_ERR_NONE = 0,
  MT_ERR_READ_RECORD = 1,
  MT_ERR_READ_TABLE = 2,
  MT_ERR_CHECK_TABLE = 3,
  MT_ERR_MTMODE = 4,
  MT_ERR_CPSTEP = 5,
  MT_ERR_AC_A = 6,
  MT_ERR_AC_P = 7,
  MT_ERR_F = 8,
  MT_ERR_V = 9,
  MT_ERR_ISUNIDIR = 10,
  MT_ERR_NPASSES = 11,
  MT_ERR_AMPRASTER = 12,
  MT_ERR_ZCLRNCE = 13,
  MT_ERR_COMBC = 14,
  MT_ERR_COMBM = 15,
  MT_ERR_HALFTONE = 16,
  MT_ERR_SETP_A1 = 17,
  MT_ERR_SETP_AMAX = 18,
  MT_ERR_NAMPNODES = 19,
  MT_ERR_AMPNODES = 20,
  MT_ERR_VEC_ZCLRNCE = 21,
  MT_ERR_VEC_CPSTEP = 22,
  MT_ERR_VEC_FEED = 23,
  MT_ERR_VEC_OVERRIDE = 24,
  MT_ERR_VEC_FASTFEED = 25,
  MT_ERR_VEC_AP = 26,
  MT_ERR_WRONG_HEADER = 27
};

// The name of an error code as messages show it: "Read material", "NPasses", ...; "???" for
// code 0 and every unknown code.
const char* MaterialErrorName(int code);

// The name every new material gets.
constexpr const char* NEW_MATERIAL_NAME = "New_Material";

using TAmpTable = std::array<int32_t, AMP_TABLE_LEN>;

// A curve node; BendLevel strictly between this node's level and the next one's bends that
// segment through (BendLevel, BendValue).
struct TAmpNode {
  int32_t Level = 0;
  int32_t Value = 0;
  int32_t BendLevel = 0;
  int32_t BendValue = 0;
  bool operator==(const TAmpNode&) const = default;
};

// A tone curve: its nodes, the bounds of its table, and the table (entry i for dot level i).
struct TAmpCurve {
  int32_t NAmpNodes = 0;
  int32_t SetP_A1 = 0;    // lower bound of the table ("A2")
  int32_t SetP_Amax = 0;  // upper bound ("Amax")
  std::array<TAmpNode, MAX_AMP_NODES> AmpNodes{};
  std::unique_ptr<TAmpTable> Table;  // null while the curve has no table

  TAmpCurve() = default;
  TAmpCurve(const TAmpCurve& other);
  TAmpCurve& operator=(const TAmpCurve& other);
  TAmpCurve(TAmpCurve&&) noexcept = default;
  TAmpCurve& operator=(TAmpCurve&&) noexcept = default;

  bool HasTable() const { return Table != nullptr; }
  // The curve's table, made zeroed when it has none.
  TAmpTable& MakeTable();
  void DropTable() { Table.reset(); }

  // Rebuilds the table from the nodes; nothing happens without a table. Entry 0 is node 0's
  // value; each segment from node 1 on is a straight line, or the parabola through its bend
  // point when the bend level lies strictly between the segment's levels. With bounds,
  // SetP_A1 and SetP_Amax are then taken from node 1 and the last node; without, the table is
  // rescaled to run between them. Last, entries 1..254 are capped by the next entry, so the
  // table never falls. Nodes, levels and divisors outside what the check accepts never lead
  // outside the table.
  void BuildTable(bool bounds);
  // SetP_A1, SetP_Amax, NAmpNodes, the nodes in use and the table, in this order. The first
  // failure sets err when it is still 0 and gives false.
  bool Check(int& err) const;
  // The first node in use whose Level (tested first) or BendLevel is the level; isBend tells
  // which. -1 when none is, or the level is not below 256.
  int FindNode(int level, int& isBend) const;
  // For a level 2..255, the node i whose segment holds it (Level of i < level <= Level of
  // i + 1); -1 otherwise.
  int FindSegment(int level) const;
  // Replaces the node of the same level, or inserts the node before the first node of higher
  // level while fewer than 16 are in use. -1 for a level above every node, a level outside
  // 0..255 or a value outside 0..50000; else the node's index.
  int InsertNode(const TAmpNode& node);
  // Removes node i (later nodes move down); false when i is not a node in use.
  bool DeleteNode(int i);
};

// Fields are in record order; the comment gives each one's byte offset.
struct TMaterial {
  int32_t MtMode = 0;       // 0: method, MT_DOT .. MT_VECTOR
  int32_t CpStep = 0;       // 4: distance between dots, 1/16000 mm
  int32_t V = 0;            // 8: feed, mm/min
  int32_t F = 0;            // 12: dot frequency, 0.1 Hz
  int32_t IsTurbo = 0;      // 16: high-speed engraving, the frequency may reach FMax
  int32_t IsUnidir = 0;     // 20: rows in one direction only
  int32_t NPasses = 0;      // 24: 0 one pass, else 2 or more
  int32_t AmpRaster = 0;    // 28: amplitude raster: 0 standard, 1 lines interlace, 2 amp-dot mixed
  uint32_t SelTones0 = 0;   // 32: selected tone groups of levels 0..127, 4 levels a bit
  uint32_t SelTones1 = 0;   // 36: the same for levels 128..255
  int32_t ZClrnce = 0;      // 40: needle clearance, micrometres
  int32_t CombC = 0;        // 44: combined method: grey limit
  int32_t CombM = 0;        // 48: combined method: element multiplier 2..8
  int32_t Reserved52 = 0;   // 52
  THtScreen Halftone;       // 56
  int32_t VecZClrnce = 0;   // 112: vector: clearance or focus, micrometres
  int32_t VecCpStep = 0;    // 116: vector: step, micrometres
  int32_t VecA = 0;         // 120: vector: raw amplitude (impact machines)
  int32_t VecP = 0;         // 124: vector: raw power (laser machines)
  int32_t VecFeed = 0;      // 128: vector: feed, micrometres per second
  int32_t VecOverride = 0;  // 132: vector: feed override, percent
  int32_t FastFeed = 0;     // 136: vector: fast feed on
  uint32_t Color = 0;       // 140: vector: colour 0x00RRGGBB, 0 none
  // 144: the name, zero-padded; a name of all 100 characters has no terminator.
  std::array<char, MATERIAL_NAME_LEN> Name{};
  TAmpCurve AC_A;           // 244: impact amplitude (laser exposure)
  TAmpCurve AC_P;           // 516: laser power
  int32_t Reserved788 = 0;  // 788

  std::string NameStr() const;
  // Keeps at most 100 bytes of the name and zero-fills the rest of the field.
  void SetName(std::string_view name);

  // Delivers exactly size bytes into the buffer, or fails; isRecord is set for the record.
  using TReader = std::function<bool(uint8_t* buffer, size_t size, bool isRecord)>;
  using TWriter = std::function<bool(const uint8_t* data, size_t size)>;

  // Replaces this material by one read from the reader: the record, then the table of each
  // curve whose table word is nonzero. A vector material keeps no tables. The material is
  // then checked against XOptions (Check; isLayoutDoc tells it whether the document is a
  // layout). On failure the material is left all zero, err gets the code (MT_ERR_READ_RECORD,
  // MT_ERR_READ_TABLE or that of the check) and the result is false.
  bool Read(const TReader& reader, int& err, bool isLayoutDoc);
  // Writes the record and then the tables it has (AC_A first); a vector material drops its
  // tables first. False when the writer fails.
  bool Write(const TWriter& writer);

  // Checks the fields in the order of their error codes; the first failure sets err and gives
  // false. On impact machines a frequency or feed out of range is not a failure: the speeds
  // are normalised and the check goes on. A passing material is adapted to the machine and
  // document: a combined material in a layout document or on a laser machine becomes a dot
  // material with its step multiplied by CombM and its speeds normalised; an amplitude
  // material on a laser machine or with IsTurbo becomes a dot material. NPasses 2 or more
  // clears IsUnidir.
  bool Check(int& err, const TOptions& o, bool isLayoutDoc);
  // Same method and, for a vector material, the same vector part, else the same words from
  // MtMode through VecZClrnce; names equal ignoring case; both curves with the same count,
  // bounds, nodes in use and tables.
  bool IsEqual(const TMaterial& other) const;

  // Makes a zeroed material the default one: "New_Material", a vector material when the
  // active table is the vector table, else a dot material with the machine's step, speeds
  // and curves, halftone preset 1, and the default vector part.
  void SetDefaultMaterial(bool vectorTable, const TOptions& o);
  // The impact curve of a magnet power class: (0, 1500), (1, A1), (255, Amax), built.
  void SetImpactCurve(int pwr);
  // The laser curves: exposure (0, 0), (1, a1), (255, amax) unless diode, when it has no
  // nodes and no table; power (0, 0), (1, p1), (255, pmax); both built.
  void SetLaserCurves(bool diode, int a1, int amax, int p1, int pmax);
  void SetDefaultVecParams();

  // The vector power (laser machines) or amplitude (impact machines).
  int32_t& GetVecAPField();
  int32_t GetVecAPField() const;
  // The material has a step and the table of the machine's curve (AC_P laser, AC_A impact).
  bool HasMaterialTable() const;
  // The name is "New_Material", ignoring case.
  bool IsNewMaterial() const;

  // Speed rules, in common/material_speed.cpp. Vector materials are never changed by them.
  int GetMinFreq() const;
  int GetMaxFreq(const TOptions* o) const;
  void QuantizeSpeed(int wanted, const TOptions& o);
  void SetFeed(int feed, const TOptions& o);
  bool ClampSpeed(const TOptions& o);
  void NormSpeed(const TOptions& o);
  void ApplyFreqLimit(const TOptions& o);
};

// Drops both tables and zeroes every field.
void FreeMaterial(TMaterial& m);
// Makes the destination a copy of the source with tables of its own; its former tables go.
void MoveMaterial(TMaterial& dst, const TMaterial& src);
// The same deep copy under the name the raster code uses.
inline void CopyMaterial(TMaterial& to, const TMaterial& from) { MoveMaterial(to, from); }

// Names compared as the material tables compare them: ignoring ASCII case, at most 100 bytes,
// ending at the first zero byte.
bool MaterialNamesEqual(const std::array<char, MATERIAL_NAME_LEN>& a, std::string_view b);

// Sets a curve from a packed list: a count of at most 16 pairs, then the pairs (level, value).
// A pair whose level has bit 15 set is the bend point of the node before it; any other is the
// next node. Levels must be below 256 and values within 0 .. gAmpScale's maximum, and the list
// must hold what its count says; otherwise false, with the curve partly set. The curve gets a
// table, built with its bounds.
bool SetCurveFromPacked(TAmpCurve& curve, std::span<const uint16_t> packed);
