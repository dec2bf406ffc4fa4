#pragma once
// The passes of error diffusion by kernel, built for each when the program is built.

#include <array>
#include <cstdint>

#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/diffusion_row_group.h"
#include "raster/halftone/diffusion_row_vector.h"
#include "raster/halftone/diffusion_step.h"

namespace diffusion {

using TRowPass = void (*)(const TRowContext&, TLane*);

// Single rows in either direction, without and with jitter, and with jitter drawn ahead; a
// single row's one error chain waits on every pick, which Blend makes shorter.
template <int M, bool Blend>
constexpr std::array<TRowPass, 6> RowPasses() {
  return {&DiffuseRow<M, 1, false, Blend>,  &DiffuseRow<M, -1, false, Blend>,
          &DiffuseRow<M, 1, true, Blend>,   &DiffuseRow<M, -1, true, Blend>,
          &DiffuseRowDrawn<M, 1, Blend>,    &DiffuseRowDrawn<M, -1, Blend>};
}

#if defined(VORBLEN_JITTER_VECTOR)
// Single rows that draw their weights with the vector unit as they go (only where
// TRowContext::Vector is), in either direction.
template <int M>
constexpr std::array<TRowPass, 2> DrawingRowPasses() {
  return {&DiffuseRowDrawing<M, 1, DividesByPowerOfTwo(M)>,
          &DiffuseRowDrawing<M, -1, DividesByPowerOfTwo(M)>};
}

constexpr std::array<std::array<TRowPass, 2>, HT_DIFFUSION_KERNELS> kDrawingRowPasses = {
    DrawingRowPasses<0>(), DrawingRowPasses<1>(), DrawingRowPasses<2>(), DrawingRowPasses<3>(),
    DrawingRowPasses<4>(), DrawingRowPasses<5>(), DrawingRowPasses<6>()};
#endif

using TFillPass = void (*)(const TRowContext&, uint32_t&, double*, int);

#if defined(VORBLEN_LANES_VECTOR)
constexpr bool kHasLanes = true;
#else
constexpr bool kHasLanes = false;
#endif

// Groups of kGroupRows rows left to right, without and with jitter.
template <int M, bool Lanes>
constexpr std::array<TGroupPass, 2> GroupPasses() {
  return {&DiffuseRowGroup<M, false, kGroupRows, Lanes && kHasLanes>,
          &DiffuseRowGroup<M, true, kGroupRows, Lanes && kHasLanes>};
}

// By blend (0 masks, 1 blendvpd), then kernel.
constexpr std::array<std::array<std::array<TRowPass, 6>, HT_DIFFUSION_KERNELS>, 2> kRowPasses = {{
    {RowPasses<0, false>(), RowPasses<1, false>(), RowPasses<2, false>(), RowPasses<3, false>(),
     RowPasses<4, false>(), RowPasses<5, false>(), RowPasses<6, false>()},
    {RowPasses<0, true>(), RowPasses<1, true>(), RowPasses<2, true>(), RowPasses<3, true>(),
     RowPasses<4, true>(), RowPasses<5, true>(), RowPasses<6, true>()}}};

constexpr std::array<TFillPass, HT_DIFFUSION_KERNELS> kFillPasses = {
    &FillWeights<0>, &FillWeights<1>, &FillWeights<2>, &FillWeights<3>,
    &FillWeights<4>, &FillWeights<5>, &FillWeights<6>};

// By lanes (0 one row at a time, 1 the rows as a vector's lanes), then kernel.
constexpr std::array<std::array<std::array<TGroupPass, 2>, HT_DIFFUSION_KERNELS>, 2> kGroupPasses =
    {{{GroupPasses<0, false>(), GroupPasses<1, false>(), GroupPasses<2, false>(),
       GroupPasses<3, false>(), GroupPasses<4, false>(), GroupPasses<5, false>(),
       GroupPasses<6, false>()},
      {GroupPasses<0, true>(), GroupPasses<1, true>(), GroupPasses<2, true>(),
       GroupPasses<3, true>(), GroupPasses<4, true>(), GroupPasses<5, true>(),
       GroupPasses<6, true>()}}};

}  // namespace diffusion
