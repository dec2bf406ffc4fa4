#include "document/drawing/dxf_gcode_text.h"

#include <charconv>

#include "common/options/options_record.h"

namespace {

// The written text goes to the file in pieces of about this size.
constexpr size_t kGCodeTextChunk = 1 << 16;
// Micrometres per second to millimetres per minute.
constexpr double kMkmPerSToMmPerMin = 0.06;

double GCodeMm(int32_t mkm) { return mkm / 1000.0; }

}  // namespace

TDxfGCodeText::TDxfGCodeText(std::FILE* file)
    : File(file),
      Digits(XOptions.DxfNDigits),
      DigitsF(XOptions.DxfNDigitsF),
      SafeMm(GCodeMm(XOptions.DxfZff_Mkm)),
      DepthMm(GCodeMm(XOptions.DxfZ_Mkm)),
      PlungeFeed(XOptions.DxfFz_MkmS * kMkmPerSToMmPerMin),
      CutFeed(XOptions.DxfF_MkmS * kMkmPerSToMmPerMin),
      SpindleRpm(XOptions.DxfS_Rpm) {
  if (File) Out.reserve(kGCodeTextChunk + 256);
}

TDxfGCodeText::~TDxfGCodeText() {
  // Write errors are not the writer's to report: the program read back shows what is there.
  if (File && !Out.empty()) std::fwrite(Out.data(), 1, Out.size(), File);
}

void TDxfGCodeText::Header() {
  if (!File) return;
  Out += "G17";
  EndLine();
  Out += "G90";
  EndLine();
  Lift();
  Out += "G0";
  Number('X', 0.0, Digits);
  Number('Y', 0.0, Digits);
  Out += 'S';
  Out += std::to_string(SpindleRpm);
  Out += "M3";
  EndLine();
}

void TDxfGCodeText::Lift() {
  if (!File) return;
  Out += "G0";
  Number('Z', SafeMm, Digits);
  EndLine();
}

void TDxfGCodeText::Plunge() {
  if (!File) return;
  // The depth is written negated as a sign before its number, so a depth of 0 reads "-0".
  Out += "G1Z-";
  Number('\0', DepthMm, Digits);
  Number('F', PlungeFeed, DigitsF);
  EndLine();
  FeedPending = true;
}

void TDxfGCodeText::Rapid(int32_t x, int32_t y) {
  if (!File) return;
  Out += "G0";
  Number('X', GCodeMm(x), Digits);
  Number('Y', GCodeMm(y), Digits);
  EndLine();
}

void TDxfGCodeText::Line(int32_t x, int32_t y) { BezierLine(GCodeMm(x), GCodeMm(y)); }

void TDxfGCodeText::Arc(int motion, int32_t x, int32_t y, int32_t radius) {
  if (!File) return;
  Out += motion == 2 ? "G2" : "G3";
  Number('X', GCodeMm(x), Digits);
  Number('Y', GCodeMm(y), Digits);
  Number('R', GCodeMm(radius), Digits);
  Feed();
  EndLine();
}

void TDxfGCodeText::BezierLine(double x, double y) {
  if (!File) return;
  Out += "G1";
  Number('X', x, Digits);
  Number('Y', y, Digits);
  Feed();
  EndLine();
}

void TDxfGCodeText::Bezier(double x, double y, double i, double j, double p, double q) {
  if (!File) return;
  Out += "G5";
  Number('X', x, Digits);
  Number('Y', y, Digits);
  Number('I', i, Digits);
  Number('J', j, Digits);
  Number('P', p, Digits);
  Number('Q', q, Digits);
  // A curve right after a plunge is cut at the cutting feed too, not at the plunge feed.
  Feed();
  EndLine();
}

void TDxfGCodeText::End() {
  if (!File) return;
  Out += "M30";
  EndLine();
}

void TDxfGCodeText::Number(char letter, double value, int digits) {
  if (letter) Out += letter;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, digits);
  Out.append(buf, res.ptr);
}

void TDxfGCodeText::Feed() {
  if (!FeedPending) return;
  Number('F', CutFeed, DigitsF);
  FeedPending = false;
}

void TDxfGCodeText::EndLine() {
  Out += "\r\n";
  if (Out.size() >= kGCodeTextChunk) {
    std::fwrite(Out.data(), 1, Out.size(), File);
    Out.clear();
  }
}
