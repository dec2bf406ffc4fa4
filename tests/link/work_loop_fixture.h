#pragma once
// A scripted controller on the COM link, for exchanges of the work loop driven one at a time:
// the worker object reset, the channel open, helpers to read back what the PC wrote. The clock
// runs only twice as fast as real time, so that the PC's time-outs hold on a loaded machine.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/math/checksums.h"
#include "link/exchange/mx_link.h"
#include "link/rs_link_fixture.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"
#include "support/bad_crc.h"

using TBytes = std::vector<uint8_t>;

inline TBytes Le32Bytes(uint32_t v) {
  TBytes b(4);
  PutLe32(b.data(), v);
  return b;
}

class TWorkLoopFixture : public TRsLinkFixture<2> {
 protected:
  void SetUp() override {
    TRsLinkFixture<2>::SetUp();
    // The controller waits long for what the PC sends, so that a loaded machine does not turn
    // a slow PC into a failed case; the PC's own time-outs are what the cases look at.
    Sim.SetReadTimeout(8000);
    InitMxUsb();
    gWorkThread.Reset();
    Open();
  }
  void TearDown() override {
    gWorkThread.Reset();
    TRsLinkFixture<2>::TearDown();
  }
  // The blocks the controller took, in order; each must have come whole with a sound CRC.
  std::vector<TBytes> Blocks() {
    Settle();
    std::vector<TBytes> out;
    for (const auto& r : Sim.Received()) {
      EXPECT_TRUE(r.Complete && r.CrcOk);
      out.push_back(r.Data);
    }
    return out;
  }
  // Starts the next case on a clean line.
  void Restart() {
    Settle();
    Sim.ClearReceived();
    RecoverRsError(false);
    Cfg.ErrWord = 0;
  }
};
