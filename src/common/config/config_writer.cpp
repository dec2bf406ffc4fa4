/*
 * Turns option values into the lines of the configuration file. A section walk calls one method
 * per key form; nearly all of them build the value's text and hand it to Line, while the ZCtl and
 * MDrive blocks arrive ready made and are appended as they are. The ranges and tolerances in the
 * signatures belong to reading, so values go out as they stand in memory, unchecked.
 */
#include "common/config/config_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "common/config/axis_order.h"
#include "common/config/config_file_names.h"
#include "common/config/fopt_list.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/ports/mx_port_text.h"
#include "common/setup/setup_text.h"
#include "common/texts/text_blanks.h"
#include "common/units/units.h"

namespace {

// The format must take exactly one unsigned. The longest result used here, from "0x%08X", is 10
// characters, well inside the buffer.
std::string Printf(const char* format, unsigned value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

std::string Fixed(double value, int decimals) {
  char buf[64];
  // to_chars writes no terminator, so the string is built up to the end pointer it returns.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

}  // namespace

// Nothing is escaped here, and a line break inside a value would start a new line of the file; the
// methods for free text therefore pass it through OneLine first.
void TCfgWriter::Line(const std::string& key, const std::string& value) {
  Out += key;
  Out += " = ";
  Out += value;
  Out += '\n';
}

void TCfgWriter::Decimal(const char* key, int value) { Line(key, std::to_string(value)); }

void TCfgWriter::Int(const char* key, int& field, int, int, TCfgTol) { Decimal(key, field); }

void TCfgWriter::Int16(const char* key, int16_t& field, int, int, TCfgTol) {
  Decimal(key, field);
}

void TCfgWriter::Unsigned(const char* key, int& field, int, int, TCfgTol) {
  // The cast gives a negative field its unsigned form: -1 is written as 4294967295.
  Line(key, std::to_string(static_cast<unsigned>(field)));
}

void TCfgWriter::Bool(const char* key, int& field, TCfgTol) { Decimal(key, field); }

void TCfgWriter::IntCapped(const char* key, int& field, int, int, int, TCfgTol) {
  Decimal(key, field);
}

void TCfgWriter::IntReadHex(const char* key, int& field, int, int, TCfgTol) {
  Decimal(key, field);
}

void TCfgWriter::Hex8(const char* key, unsigned& field, int, int, TCfgTol) {
  Line(key, Printf("0x%08X", field));
}

void TCfgWriter::DividerWord(const char* key, int& field) {
  // Four digits is a minimum width: 0x12 becomes "0x0012", and a value above 0xFFFF would come out
  // longer, not cut.
  Line(key, Printf("0x%04X", static_cast<unsigned>(field)));
}

void TCfgWriter::RealInt(const char* key, int& field, double, double, TCfgTol) {
  Decimal(key, field);
}

void TCfgWriter::Real(const char* key, double& field, int decimals, double, double, TCfgTol) {
  Line(key, Fixed(field, decimals));
}

void TCfgWriter::StepMm(const char* key, int& field) {
  // The field counts 1/16000 mm, so 80 is written "0.00500". One unit is 0.0000625 mm and five
  // decimals err by at most 0.000005 mm, so rounding on reading finds the same unit again.
  Line(key, Fixed(static_cast<double>(field) / FINE_PER_MM, 5));
}

void TCfgWriter::AxisGroup(const char* pattern, std::array<int*, 3> fields, int, int) {
  for (int axis = 0; axis < 3; ++axis) {
    std::string key = pattern;
    // The pattern must contain "%c", or replace throws. The two characters give way to one letter:
    // X, Y, then Z.
    key.replace(key.find("%c"), 2, 1, static_cast<char>('X' + axis));
    Decimal(key.c_str(), *fields[static_cast<size_t>(axis)]);
  }
}

void TCfgWriter::WrittenOnly(const char* key, int& field) { Decimal(key, field); }

void TCfgWriter::Version(const char* key) { Line(key, GetVersionText()); }

void TCfgWriter::Port(const char* key, int& field) { Line(key, FormatMxPort(field)); }

void TCfgWriter::Text(const char* key, std::string& field, size_t, TCfgTol) {
  Line(key, OneLine(field));
}

void TCfgWriter::AxisOrder(const char* key, std::array<int, 3>& field) {
  Line(key, FormatAxisOrder(field));
}

void TCfgWriter::Fopt(const char* key, TOptions& o) {
  Line(key, FormatFoptList(o.Fopt, o.FoptCount, o.FoptThreshold, o.FoptRefLow, o.FoptRefHigh));
}

void TCfgWriter::InvModels(TOptions& o) {
  int n = 0;
  for (const TInvModelEntry& e : o.InvModels) {
    if (!e.IsUsed()) continue;
    // The number advances only for entries written, which closes gaps: used slots 0 and 2 become
    // InvModelName0 and InvModelName1.
    const std::string number = std::to_string(n++);
    Out += '\n';
    Line("InvModelName" + number, OneLine(e.Name));
    Line("InvModelManuf" + number, OneLine(e.Manuf));
    Line("InvModelManualSet" + number, OneLine(e.ManualSet));
    Line("InvModelData" + number, OneLine(e.Data));
  }
  Out += '\n';
}

void TCfgWriter::CurInvModel(const char* key, TOptions& o) {
  // Models are numbered over the entries written, so the model in use is named by its number
  // among them: a gap in the list must not make another model current when the file is read.
  int number = o.CurInvModel;
  if (number >= 0 && number < MAX_INV_MODELS && o.InvModels[static_cast<size_t>(number)].IsUsed()) {
    // Counts the used slots before the current one: with slots 0, 2 and 3 in use and slot 3
    // current, the number written is 2.
    number = static_cast<int>(std::count_if(o.InvModels.begin(), o.InvModels.begin() + number,
                                            [](const TInvModelEntry& e) { return e.IsUsed(); }));
  }
  Decimal(key, number);
}

void TCfgWriter::ZCtl(TOptions& o) {
  std::string line;
  FormatZCtl(line, o.ZCtl);
  Out += line;
}

void TCfgWriter::MDrive(TOptions& o) {
  std::string line;
  FormatMDrive(line, o.MDrive);
  Out += line;
}

void TCfgWriter::ShowInfo(const char* key, TOptions& o) {
  // Without a main frame, or with its flag off, the key is left out altogether, not written as
  // zeros.
  if (!gMainFrame || !gMainFrame->GetShowInfoFlag()) return;
  std::string value;
  for (size_t i = 0; i < o.IsShowInfo.size(); ++i) {
    if (i > 0) value += ", ";
    value += o.IsShowInfo[i] ? '1' : '0';
  }
  Line(key, value);
}

void TCfgWriter::GNoiseMask(const char* key, TOptions& o) {
  Line(key, OneLine(o.StrGNoiseExtMask));
}
