/*
 * Moves blocks over the line with the CRC-8 of their data as one extra last byte, checked on reads
 * and appended on writes.
 */
#include "sim/sim_frames.h"

#include <algorithm>

#include "common/math/checksums.h"

TSimRead SimReadBlock(TSimLine& line, size_t n, std::vector<uint8_t>& data, uint32_t timeoutMs) {
  std::vector<uint8_t> raw(n + 1);
  size_t got = 0;
  const bool complete = line.Read(raw.data(), raw.size(), timeoutMs, got);
  // A time-out can leave fewer than n bytes; a full read of n + 1 drops the CRC here.
  data.assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(std::min(got, n)));
  if (!complete) return TSimRead::Timeout;
  return GetCrc8(data.data(), n) == raw[n] ? TSimRead::Ok : TSimRead::BadCrc;
}

bool SimWriteBlock(TSimLine& line, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> raw(data);
  raw.push_back(GetCrc8(data.data(), data.size()));
  return line.Write(raw.data(), raw.size());
}

bool SimWriteAck(TSimLine& line) {
  const uint8_t ack = SIM_ACK;
  return line.Write(&ack, 1);
}
