#pragma once
// Layer addressing and the flags of a layer record.
//
// A slot (0..29) names a layer for its whole life; a display position (0..count-1) is its row
// in the Layers panel, position 0 the bottom row and the first layer a job engraves. Masks by
// slot and masks by position both use bits 0..29.

#include <cstdint>

constexpr int MAX_N_LAYERS = 30;
// Every layer bit of a slot or position mask.
constexpr uint32_t ALL_LAYERS_MASK = 0x3fffffff;

constexpr uint32_t LF_USED = 0x1;
constexpr uint32_t LF_LASER = 0x2;
constexpr uint32_t LF_RASTER = 0x4;
constexpr uint32_t LF_VECTOR = 0x8;
constexpr uint32_t LF_REPEAT = 0x10;
constexpr uint32_t LF_VISIBLE = 0x20;
constexpr uint32_t LF_PLACEHOLDER = 0x40;
constexpr uint32_t LF_LOADING = 0x80;
constexpr uint32_t LF_CONVERTED = 0x100;
