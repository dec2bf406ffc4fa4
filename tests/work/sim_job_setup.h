#pragma once
// What the whole-job tests of the work folder share: the simulated controller's port, the
// picture engraved, where the machine stands when the operator presses F9 (steps) and the
// surface its probe touches.

#include <cstdint>

constexpr int kPort = 7;
constexpr int kWidth = 40;
constexpr int kRows = 12;
constexpr int32_t kStartX = 5000;
constexpr int32_t kStartY = 3000;
constexpr int32_t kStartZ = -200;
constexpr int32_t kSurfaceZ = -900;
