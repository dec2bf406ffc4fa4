/*
 * Turns the tool options into a wireframe by appending rings to one chain: ball or cone tip, then
 * cylinder, then shank. Each part starts at the height where the one below ended and reuses its
 * ring spacing, so the order of the sections matters. A part that finds the chain empty first adds
 * its own bottom ring.
 */
#include "views/toolpath_3d/tool_body.h"

#include <cmath>
#include <numbers>

#include "common/options/options_record.h"

namespace {

constexpr double kPi = std::numbers::pi;

class TRingChain {
 public:
  explicit TRingChain(TToolBody& body) : Body(body) {}
  // Every odd ring counted from the tip is drawn a little smaller so the bands show.
  void Add(double radius, double z) {
    ++Number;
    Body.Rings.push_back({Number % 2 ? radius * 0.96 : radius, z});
  }
  bool Empty() const { return Body.Rings.empty(); }

 private:
  TToolBody& Body;
  int Number = 0;
};

int Bands(double length, double spacing) {
  return static_cast<int>(std::lround(std::ceil(length / spacing)));
}

}  // namespace

TToolShape ToolShapeFromOptions() {
  // The values fill TToolShape by position, so this list must keep the order of its members.
  return {XOptions.Tool3D_Type, XOptions.Tool3D_D,    XOptions.Tool3D_RTip,
          XOptions.Tool3D_R,    XOptions.Tool3D_Hcyl, XOptions.Tool3D_Hshank,
          XOptions.Tool3D_Phi};
}

TToolBody MakeToolBody(const TToolShape& shape, bool engraving) {
  TToolBody body;
  const int type = shape.Type;
  if (engraving || type < TOOL3D_CONE_BALL || type > TOOL3D_CYL) return body;
  const double d = shape.D / 1000.0, r = d / 2;
  double a = 0, ballR = 0, tip = 0;
  if (type == TOOL3D_CONE_BALL || type == TOOL3D_CONE) a = shape.Phi / 100.0 * kPi / 180;
  if (type == TOOL3D_CONE_BALL) ballR = shape.R / 1000.0;
  if (type == TOOL3D_CONE) tip = shape.RTip / 1000.0;
  if (type == TOOL3D_CYL_BALL) ballR = r;
  TRingChain chain(body);
  double s = 0, top = 0;
  if (type == TOOL3D_CONE_BALL || type == TOOL3D_CYL_BALL) {
    // The arc runs from the pole up to the angle where the ball is tangent to the cone, in steps
    // of at most 11.25 degrees: with a = 6 degrees, 84 / 11.25 = 7.47 gives 8 bands.
    const int w = std::max(1, static_cast<int>(std::lround(std::ceil((kPi / 2 - a) * 16 / kPi))));
    for (int k = 0; k <= w; ++k) {
      const double th = -kPi / 2 + k * (kPi / 2 - a) / w;
      chain.Add(ballR * std::cos(th), ballR * std::sin(th) + ballR);
    }
    s = 2 * ballR * std::cos(a) * std::sin(kPi / 16);
    top = type == TOOL3D_CYL_BALL ? r : ballR - ballR * std::sin(a);
  }
  if (type == TOOL3D_CONE_BALL || type == TOOL3D_CONE) {
    const double c = std::tan(a);
    double d0 = 0, h0 = 0, len = 0;
    if (type == TOOL3D_CONE_BALL) {
      // d0 is measured from the cone's imagined apex, where d0 * c equals the ball's last ring
      // radius, so the cone continues from that ring without a jump.
      d0 = ballR * std::cos(a) / c;
      h0 = ballR - ballR * std::sin(a);
      len = r / c - d0;
    } else {
      d0 = tip / c;
      len = (r - tip) / c;
      if (tip > 0) body.DiscRadius = 0.96 * tip;
    }
    if (s <= 0) s = std::sin(kPi / 16) * r;
    if (chain.Empty()) chain.Add(d0 * c, h0);
    // A ball already as wide as the tool leaves no cone height; n = 0 then skips the loop and its
    // division.
    const int n = len > 0 ? Bands(len, s) : 0;
    for (int i = 1; i <= n; ++i) chain.Add((d0 + i * len / n) * c, h0 + i * len / n);
    top = h0 + std::max(len, 0.0);
  }
  if (type == TOOL3D_CYL) body.DiscRadius = 0.96 * r;
  const double hc = shape.HCyl / 1000.0;
  if (hc > 0) {
    if (s <= 0) s = std::sin(kPi / 16) * d;
    if (chain.Empty()) chain.Add(r, top);
    const int n = Bands(hc, s);
    for (int i = 1; i <= n; ++i) chain.Add(r, top + i * hc / n);
  }
  const double hs = shape.HShank / 1000.0;
  if (hs > 0) {
    if (chain.Empty()) chain.Add(r, top + hc);
    chain.Add(r, top + hc + hs);
    body.TopLoopRadius = r;
  }
  body.Height = top + hc + hs;
  return body;
}
