/*
 * Maps the sections of the configuration file to fields of the options record, without any file
 * access of its own. VisitCfgSection goes through the option table in order and calls, for a row
 * of the wanted section, the ICfgKeys method that fits the row's form. What happens to the field
 * is up to that visitor, so reading and copying share one list of keys, names and ranges. Rows
 * that stand for a nested block lead through VisitSpecial to VisitBlock, which applies VisitKey to
 * the block's own table.
 */
#include "common/config/config_sections.h"

#include <string>

#include "common/config/relief_step_table.h"
#include "common/options/option_table.h"
#include "common/options/options_record.h"

const std::array<unsigned, CFG_N_SECTIONS> CfgWriteOrder = {
    CFG_COMMON,        CFG_MACHINE_DRIVES, CFG_MACHINE_PARAM,    CFG_IMPACT,
    CFG_LASER,         CFG_MILL,           CFG_SURF_SCAN_3D,     CFG_MILL_SCAN,
    CFG_DXF_IMPORT,    CFG_DATA_ACQUISITION, CFG_ZCTL,           CFG_VORBLEN_PARAM,
    CFG_WARNING,       CFG_SEC_OPT_LOAD_SAVE, CFG_MAGNET_TEST,
};

// Differs from the write order just in CFG_SURF_SCAN_3D, which comes after CFG_ZCTL and
// CFG_VORBLEN_PARAM here instead of before CFG_MILL_SCAN. Order matters when reading, because a
// key of the form IntToZLimit takes its upper bound from o.ZCtl as it stands at that moment.
const std::array<unsigned, CFG_N_SECTIONS> CfgReadOrder = {
    CFG_COMMON,       CFG_MACHINE_DRIVES,   CFG_MACHINE_PARAM, CFG_IMPACT,
    CFG_LASER,        CFG_MILL,             CFG_MILL_SCAN,     CFG_DXF_IMPORT,
    CFG_DATA_ACQUISITION, CFG_ZCTL,         CFG_VORBLEN_PARAM, CFG_SURF_SCAN_3D,
    CFG_WARNING,      CFG_SEC_OPT_LOAD_SAVE, CFG_MAGNET_TEST,
};

// Takes a single section; a combination of bits or an unknown value gives an empty text.
const char* CfgSectionName(unsigned section) {
  switch (section) {
    case CFG_COMMON: return "Common";
    case CFG_MACHINE_DRIVES: return "MachineDrives";
    case CFG_MACHINE_PARAM: return "MachineParam";
    case CFG_IMPACT: return "Impact";
    case CFG_LASER: return "Laser";
    case CFG_MILL: return "Mill";
    case CFG_SURF_SCAN_3D: return "SurfScan3D";
    case CFG_MILL_SCAN: return "MillScan";
    case CFG_DXF_IMPORT: return "DxfImport";
    case CFG_DATA_ACQUISITION: return "DataAcquisition";
    case CFG_ZCTL: return "ZCtl";
    case CFG_VORBLEN_PARAM: return "VorblenParam";
    case CFG_MAGNET_TEST: return "MagnetTest";
    case CFG_WARNING: return "Warning";
    case CFG_SEC_OPT_LOAD_SAVE: return "SecOptLoadSave";
    default: return "";
  }
}

namespace {

// Every key of the magnet test's block is named after the field it fills.
#define KEY(record, field) #field, (record).field

// In the reader, a key marked L that is missing or bad counts as fixed and may bring up a warning;
// one marked Q leaves no trace.
constexpr TCfgTol L = TCfgTol::Lenient;
constexpr TCfgTol Q = TCfgTol::Quiet;

// KEY(m, AMax_F) stands for "AMax_F", (m).AMax_F, so renaming a field also renames its key, and a
// value saved under the old name is no longer found.
void MagnetTest(ICfgKeys& k, TMgTestOpt& m) {
  k.Int(KEY(m, CurMgTest), 0, 2, Q);
  k.Bool(KEY(m, IsSaveOsc_FA), Q);
  k.Int(KEY(m, IsSaveOscBinary), 0, 1, Q);
  k.Bool(KEY(m, IsWinMaximized), Q);
  k.Bool(KEY(m, IsOscView), Q);
  k.Int(KEY(m, TOscHorizMks), 200, 10000, Q);
  k.Int(KEY(m, VOscVert), 1, 100, Q);
  k.Int(KEY(m, VDeltaLim), 10, 10000, Q);
  k.Int(KEY(m, MgTreq), 20, 340, Q);
  k.Int(KEY(m, IsMgUp), 0, 1, Q);
  k.Int(KEY(m, MgFiltMode), 0, 2, Q);
  k.Int(KEY(m, AMax_F), 400, 9900, L);
  k.Int(KEY(m, AMax_A), 1000, 50000, L);
  k.Int(KEY(m, ATrans_F), 400, 9900, L);
  k.Int(KEY(m, ATrans_A0), 1000, 50000, L);
  k.Int(KEY(m, ATrans_A1), 1000, 50000, L);
  k.Int(KEY(m, ATrans_Da), 1, 500, L);
  k.Int(KEY(m, FTrans_A), 1000, 50000, L);
  k.Int(KEY(m, FTrans_F0), 400, 9900, L);
  k.Int(KEY(m, FTrans_F1), 400, 9900, L);
  k.Int(KEY(m, FTrans_Df), 1, 100, L);
}

#undef KEY

// Declared ahead because the calls form a ring: VisitSpecial calls VisitBlock, which calls
// VisitKey, which calls VisitSpecial.
template <class R>
void VisitBlock(std::span<const TOptionRow<R>> rows, ICfgKeys& k, R& block, TOptions& o);

void VisitSpecial(TCfgSpecial special, const char* key, ICfgKeys& k, TOptions& o) {
  switch (special) {
    case TCfgSpecial::Version: k.Version(key); break;
    case TCfgSpecial::Fopt: k.Fopt(key, o); break;
    case TCfgSpecial::MillDriveMap: k.AxisOrder(key, o.MillDriveMap); break;
    case TCfgSpecial::MillMdlOpt: VisitBlock(MillModelOptionTable(), k, o.MillMdlOpt, o); break;
    case TCfgSpecial::InvModels: k.InvModels(o); break;
    case TCfgSpecial::CurInvModel: k.CurInvModel(key, o); break;
    case TCfgSpecial::ScanOpt: VisitBlock(ScanOptionTable(), k, o.ScanOpt, o); break;
    case TCfgSpecial::ZCtl: k.ZCtl(o); break;
    case TCfgSpecial::MDrive: k.MDrive(o); break;
    case TCfgSpecial::IsShowInfo: k.ShowInfo(key, o); break;
    case TCfgSpecial::MgTestOpt: MagnetTest(k, o.MgTestOpt); break;
    case TCfgSpecial::None: break;
  }
}

// One key of a table of the record or of one of its blocks (r), by the form the file gives it.
template <class R>
void VisitKey(const TOptionRow<R>& d, ICfgKeys& k, R& r, TOptions& o) {
  const char* key = d.Key;
  // Cut to int for the integer forms; the real forms below pass d.Min and d.Max themselves, so
  // that a bound such as 0.5 is not lost.
  const int lo = static_cast<int>(d.Min), hi = static_cast<int>(d.Max);
  switch (d.Form) {
    case TCfgForm::Int: k.Int(key, OptionValue<int>(d, r), lo, hi, d.Tol); break;
    case TCfgForm::Int16: k.Int16(key, OptionValue<int16_t>(d, r), lo, hi, d.Tol); break;
    case TCfgForm::Unsigned: k.Unsigned(key, OptionValue<int>(d, r), lo, hi, d.Tol); break;
    case TCfgForm::Bool: k.Bool(key, OptionValue<int>(d, r), d.Tol); break;
    // The row's Max is the cap, not the reading limit: the reader accepts values up to
    // CFG_FREQ_READ_MAX and lowers them to hi.
    case TCfgForm::IntCapped:
      k.IntCapped(key, OptionValue<int>(d, r), lo, CFG_FREQ_READ_MAX, hi, d.Tol);
      break;
    case TCfgForm::IntReadHex: k.IntReadHex(key, OptionValue<int>(d, r), lo, hi, d.Tol); break;
    case TCfgForm::Hex8: k.Hex8(key, OptionValue<unsigned>(d, r), lo, hi, d.Tol); break;
    case TCfgForm::DividerWord: k.DividerWord(key, OptionValue<int>(d, r)); break;
    case TCfgForm::RealInt: k.RealInt(key, OptionValue<int>(d, r), d.Min, d.Max, d.Tol); break;
    case TCfgForm::Real:
      k.Real(key, OptionValue<double>(d, r), d.RealDecimals, d.Min, d.Max, d.Tol);
      break;
    case TCfgForm::ReliefStep: {
      // The scan steps the relief allows; an empty table accepts none.
      const auto& steps = gReliefStepTable.Steps;
      // The first and last steps serve as minimum and maximum, so the table must be in ascending
      // order. The empty case gives 1 to 0, a range that no number meets.
      const double stepMin = steps.empty() ? 1 : steps.front();
      const double stepMax = steps.empty() ? 0 : steps.back();
      k.Real(key, OptionValue<double>(d, r), d.RealDecimals, stepMin, stepMax, d.Tol);
      break;
    }
    case TCfgForm::StepMm: k.StepMm(key, OptionValue<int>(d, r)); break;
    case TCfgForm::IntToZLimit:
      // The lift may not exceed the Z depth limit of the level-control record.
      k.Int(key, OptionValue<int>(d, r), lo, o.ZCtl.Val[ZCTL_Z_LIMIT_FIELD], d.Tol);
      break;
    case TCfgForm::WrittenOnly: k.WrittenOnly(key, OptionValue<int>(d, r)); break;
    case TCfgForm::Port: k.Port(key, OptionValue<int>(d, r)); break;
    case TCfgForm::Text:
      k.Text(key, OptionValue<std::string>(d, r), static_cast<size_t>(d.Max), d.Tol);
      break;
    case TCfgForm::GNoiseMask: k.GNoiseMask(key, o); break;
    case TCfgForm::Special: VisitSpecial(d.Special, key, k, o); break;
    // An axis group needs three rows at once, so VisitCfgSection handles it before coming here; in
    // a block's table such a row would be passed over.
    case TCfgForm::AxisGroup:
    case TCfgForm::None: break;
  }
}

// A block's keys all stand in one section, where the record's table places the block.
template <class R>
void VisitBlock(std::span<const TOptionRow<R>> rows, ICfgKeys& k, R& block, TOptions& o) {
  for (const TOptionRow<R>& d : rows) VisitKey(d, k, block, o);
}

// The _X row of an axis group and the two after it, as one pattern ("MillVStart_%c").
void VisitAxisGroup(std::span<const TOptionDef> rows, ICfgKeys& k, TOptions& o) {
  // The key must end in its axis letter, as the last character is replaced without a look at it.
  // The range comes from the first row, so the limits of the other two have no effect.
  std::string pattern = rows[0].Key;
  pattern.replace(pattern.size() - 1, 1, "%c");
  k.AxisGroup(pattern.c_str(),
              {&OptionValue<int>(rows[0], o), &OptionValue<int>(rows[1], o),
               &OptionValue<int>(rows[2], o)},
              static_cast<int>(rows[0].Min), static_cast<int>(rows[0].Max));
}

}  // namespace

void VisitCfgSection(unsigned section, ICfgKeys& keys, TOptions& o) {
  const std::span<const TOptionDef> rows = OptionTable();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Sections are compared for equality, so a call serves one section, not a mask.
    if (rows[i].Section != section || section == CFG_NOT_IN_FILE) continue;
    if (rows[i].Form == TCfgForm::AxisGroup) {
      VisitAxisGroup(rows.subspan(i, 3), keys, o);
      // With the loop's own step this passes the group's three rows, which must stand together in
      // the order X, Y, Z.
      i += 2;
    } else {
      VisitKey(rows[i], keys, o, o);
    }
  }
}
