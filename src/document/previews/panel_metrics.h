#pragma once
// The sizes the Layers panel draws its rows with, from the screen's logical resolution.

struct TPanelMetrics {
  int FontHeight1 = 0;
  int FontHeight2 = 0;
  int RowHeight = 0;
  int SmallGap = 0;
  int Margin = 0;
  float PixPerPoint = 0;
  float LineGap = 0;
  int ThumbX = 0, ThumbY = 0, ThumbW = 0, ThumbH = 0;
};
// Each integer rounded half away from zero; the margin at least 2.
TPanelMetrics CalcPanelMetrics(double dpiX, double dpiY);
