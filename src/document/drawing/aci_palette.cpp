#include "document/drawing/aci_palette.h"

#include <array>

namespace {

struct TAciRgb {
  double R = 0, G = 0, B = 0;
};

uint32_t PackRgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// Numbers 10..249: 24 hues from red in 15-degree steps, ten numbers each, alternating the full
// hue and its pastel (halfway to white) at five brightness levels.
uint32_t AciHueColour(int aci) {
  static constexpr std::array<double, 5> kLevels = {255, 204, 153, 127, 76};
  const int hue = (aci - 10) / 10;
  const int shade = (aci - 10) % 10;
  const double v = kLevels[static_cast<size_t>(shade / 2)];
  // Position within the hue's 60-degree sector, in quarters.
  const double f = (hue % 4) / 4.0;
  TAciRgb c;
  switch (hue / 4) {
    case 0: c = {1, f, 0}; break;
    case 1: c = {1 - f, 1, 0}; break;
    case 2: c = {0, 1, f}; break;
    case 3: c = {0, 1 - f, 1}; break;
    case 4: c = {f, 0, 1}; break;
    default: c = {1, 0, 1 - f}; break;
  }
  // The pastel lifts every component from half the level towards the full level.
  const double low = shade % 2 ? static_cast<int>(v / 2) : 0;
  const auto part = [&](double k) { return static_cast<int>(low + (v - low) * k); };
  return PackRgb(part(c.R), part(c.G), part(c.B));
}

}  // namespace

uint32_t AciToRgb(int aci) {
  static constexpr std::array<uint32_t, 10> kFirst = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                                      0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF,
                                                      0x808080, 0xC0C0C0};
  static constexpr std::array<int, 5> kGreys = {51, 91, 132, 173, 214};
  if (aci < 0 || aci > 255) return 0;
  if (aci < 10) return kFirst[static_cast<size_t>(aci)];
  if (aci < 250) return AciHueColour(aci);
  if (aci < 255) {
    const int g = kGreys[static_cast<size_t>(aci - 250)];
    return PackRgb(g, g, g);
  }
  return 0;
}
