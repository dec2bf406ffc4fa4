#pragma once
// The sizes of "Resize path": a new width and height for the loaded milling program, the other
// size following the first one's aspect while proportions are kept.

#include <string>

struct TMillResize {
  // Sizes in micrometres as the dialog opened.
  TMillResize(double width, double height, bool inches);

  // The range and step of a size in the display unit, and its printf format.
  double Min() const { return Inches ? 0.0001 : 0.001; }
  double Max() const { return Inches ? 200.0 : 5000.0; }
  double Step() const { return Inches ? 0.1 : 1.0; }
  const char* Format() const { return Inches ? "%.4lf" : "%.3lf"; }

  // A size in micrometres in the display unit.
  double Shown(double mkm) const { return mkm / 1000.0 / (Inches ? 25.4 : 1.0); }
  // A size typed in the display unit, in micrometres (at least 1); false when it is no number
  // or out of range, after message 838 when withMessage.
  bool ReadSize(const std::string& text, double& mkm, bool withMessage) const;
  // A new width (or height) typed: with proportions on, the other size follows the aspect the
  // dialog opened with. Both sizes are stored.
  void SetWidth(double mkm);
  void SetHeight(double mkm);
  // Back to the sizes the dialog opened with, proportions on.
  void Reset();

  double Width, Height;
  double InitialWidth, InitialHeight;
  bool Proportions = true;
  bool Inches;
};

// "Change size...": refused with message 672 (caption "Warning") when the last read counted
// moves of X or Y together with Z; otherwise the program's XY bounds in micrometres (each the
// extent plus 1), true.
bool MillResizeBounds(double& width, double& height);

// The program scaled to the new sizes from the bounds it had; the transform's result.
int ResizeToolpathTo(double width, double height, double oldWidth, double oldHeight);
