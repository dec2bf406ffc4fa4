#pragma once
// In which values a layer's own material differs from the table entry it came from: one bit
// per value the materials panels tint and the Layers panel shows in bold.

#include <cstdint>

#include "raster/material/material.h"

// Raster bits.
constexpr uint32_t MTD_MODE = 0x1;
constexpr uint32_t MTD_STEP = 0x2;
constexpr uint32_t MTD_ELEMENT = 0x4;  // step, CombC, CombM or halftone
constexpr uint32_t MTD_A1 = 0x8;
constexpr uint32_t MTD_AMAX = 0x10;
constexpr uint32_t MTD_P1 = 0x20;
constexpr uint32_t MTD_PMAX = 0x40;
constexpr uint32_t MTD_F = 0x80;
constexpr uint32_t MTD_V = 0x100;
constexpr uint32_t MTD_ZCLRNCE = 0x200;
constexpr uint32_t MTD_PASSES = 0x400;
constexpr uint32_t MTD_RASTER = 0x800;  // halftone, or the amplitude raster
constexpr uint32_t MTD_TONES = 0x1000;
// Vector bits.
constexpr uint32_t MTD_VEC_FEED = 0x2000;
constexpr uint32_t MTD_VEC_OVERRIDE = 0x4000;
constexpr uint32_t MTD_VEC_AP = 0x8000;
constexpr uint32_t MTD_VEC_STEP = 0x10000;
constexpr uint32_t MTD_VEC_CLEARANCE = 0x20000;
constexpr uint32_t MTD_VEC_FAST = 0x40000;

// The bits in which the material of a raster or vector layer differs from the entry; laser
// tells the machine kind (frequency and clearance count only on impact machines, feed only on
// laser machines).
uint32_t CalcMtDiffMask(const TMaterial& m, bool vectorLayer, const TMaterial& entry, bool laser);
