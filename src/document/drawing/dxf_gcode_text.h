#pragma once
// The lines of the milling program written from a drawing: one cutting depth, the safe height
// for rapid moves, the plunge and cutting feeds, lengths in millimetres with the configured
// decimals. Each line ends in CR LF, written here, so the file is opened in binary mode.
// Numbers always have a decimal point, whatever the user's locale.

#include <cstdint>
#include <cstdio>
#include <string>

class TDxfGCodeText {
 public:
  // The texts come from the DxfImport options; a null file writes nothing.
  explicit TDxfGCodeText(std::FILE* file);
  ~TDxfGCodeText();
  TDxfGCodeText(const TDxfGCodeText&) = delete;
  TDxfGCodeText& operator=(const TDxfGCodeText&) = delete;

  // Plane and absolute mode, the lift, and the spindle started at the origin.
  void Header();
  void Lift();
  // Down to the depth at the plunge feed; the next cutting line carries the cutting feed.
  void Plunge();
  // Coordinates in micrometres.
  void Rapid(int32_t x, int32_t y);
  void Line(int32_t x, int32_t y);
  // G2 (motion 2) or G3 to (x, y) with the radius, negative for more than 180 degrees.
  void Arc(int motion, int32_t x, int32_t y, int32_t radius);
  // A straight move of a list of curve points; millimetres.
  void BezierLine(double x, double y);
  // A G5 cubic to (x, y): (i, j) the first handle from the start, (p, q) the second handle
  // from the end; millimetres.
  void Bezier(double x, double y, double i, double j, double p, double q);
  void End();

 private:
  void Number(char letter, double value, int digits);
  void Feed();
  void EndLine();
  std::FILE* File;
  std::string Out;
  int Digits;
  int DigitsF;
  double SafeMm, DepthMm, PlungeFeed, CutFeed;
  int SpindleRpm;
  bool FeedPending = false;
};
