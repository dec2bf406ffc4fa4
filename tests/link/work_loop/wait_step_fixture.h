#pragma once
// The steps of the waiting-state exchange against a scripted controller on the COM link: the
// worker reset, the relief, the scan grid and the prescan answered by fakes, and the worker's
// log readable. Helpers script the controller's side of the common blocks and decode what it
// received.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/math/checksums.h"
#include "common/options/options_record.h"
#include "document/seams/null/core/null_trace_services.h"
#include "link/exchange/mx_link.h"
#include "link/wire/work_loop_data.h"
#include "link/work_loop/wait_steps.h"
#include "link/rs_link_fixture.h"
#include "surface/seams/relief_scan_services.h"
#include "surface/seams/scan_grid_services.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"
#include "support/bad_crc.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"

using TBytes = std::vector<uint8_t>;

inline TBytes Le32(int32_t v) {
  TBytes b(4);
  PutLe32(b.data(), v);
  return b;
}
inline TBytes Le16s(const std::vector<int16_t>& values) {
  TBytes b;
  for (int16_t v : values) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
  }
  return b;
}
inline TBytes Le32s(const std::vector<int32_t>& values) {
  TBytes b;
  for (int32_t v : values) {
    const TBytes one = Le32(v);
    b.insert(b.end(), one.begin(), one.end());
  }
  return b;
}
inline TBytes Bytes(const std::array<uint8_t, ACT_DATA_SIZE>& a) { return {a.begin(), a.end()}; }

// Whether another thread would find the work lock taken right now.
inline bool WorkLockHeldElsewhere() {
  return std::async(std::launch::async, [] {
           if (!gWorkThread.WorkLock.try_lock()) return true;
           gWorkThread.WorkLock.unlock();
           return false;
         }).get();
}

// A relief of Columns x Rows cells, all unmeasured, that answers every probe step with the
// action and data it was given.
class TFakeRelief : public IReliefScanServices {
 public:
  struct TRun {
    int32_t Col, Row, Count;
    bool operator==(const TRun&) const = default;
  };

  void Resize(int32_t columns, int32_t rows) {
    Cursor.Columns = columns;
    Cursor.Rows = rows;
    Cells.assign(static_cast<size_t>(columns) * rows, 0);
  }
  int16_t& Cell(int32_t col, int32_t row) {
    return Cells.at(static_cast<size_t>(row) * Cursor.Columns + col);
  }

  void ProcessActScan(uint8_t& act, TActData& data) override {
    ++ActCalls;
    LockHeld = LockHeld && WorkLockHeldElsewhere();
    act = NextAct;
    data = NextData;
  }
  TReliefCursor GetCursor() override { return Cursor; }
  int16_t GetHeight(int32_t col, int32_t row) override { return Cell(col, row); }
  void SetHeight(int32_t col, int32_t row, int16_t height) override {
    LockHeld = LockHeld && WorkLockHeldElsewhere();
    Cell(col, row) = height;
    ++Writes;
  }
  void SetLastHeight(int16_t height) override { LastHeight = height; }
  void AddScanPoint(int32_t col, int32_t row, int32_t count) override {
    Runs.push_back({col, row, count});
  }
  void AddScannedPoints(int32_t n) override { Scanned += n; }

  uint8_t NextAct = ACT_NULL;
  TActData NextData;
  TReliefCursor Cursor;
  std::vector<int16_t> Cells;
  int ActCalls = 0;
  int Writes = 0;
  int16_t LastHeight = -1;
  std::vector<TRun> Runs;
  int32_t Scanned = 0;
  bool LockHeld = true;  // every relief call that changes it came under the work lock
};

// A scan grid that sets up the row it was given and keeps the scanned rows it takes.
class TFakeScanGrid : public IScanGridServices {
 public:
  struct TRead {
    int32_t Row;
    std::vector<int32_t> Z;
    int32_t Count;
    bool operator==(const TRead&) const = default;
  };

  bool SetScanBufX(const TFrame& frame, TScanRowX& row) override {
    Frames.push_back(frame);
    if (SetOk) row = Row;
    return SetOk;
  }
  bool ReadScanBufZ(int32_t row, const std::vector<int32_t>& z, int32_t count) override {
    LockHeld = LockHeld && WorkLockHeldElsewhere();
    Reads.push_back({row, z, count});
    return ReadOk;
  }

  bool SetOk = true;
  TScanRowX Row;
  std::vector<TFrame> Frames;
  bool ReadOk = true;
  std::vector<TRead> Reads;
  bool LockHeld = true;
};

// The prescan Z values of the trace: the count and buffer it was given, for any frame.
class TFakePrescan : public TNullTraceServices {
 public:
  int GetPrescanFrameZ(int frame, std::span<int16_t> buf) override {
    Frames.push_back(frame);
    std::copy_n(Buf.begin(), std::min(Buf.size(), buf.size()), buf.begin());
    return N;
  }
  int N = -1;
  std::vector<int16_t> Buf;
  std::vector<int> Frames;
};

// Factor: how much faster than real time the clock runs (TRsLinkFixture). Replies of many
// thousand bytes want real time, so that a busy machine does not break them up into time-outs.
template <int Factor>
class TWaitStepFixture : public TRsLinkFixture<Factor> {
 protected:
  void SetUp() override {
    TRsLinkFixture<Factor>::SetUp();
    // The controller's side waits long for what the PC sends: only a busy machine makes it
    // wait at all, as every step here sends what the controller expects.
    this->Sim.SetReadTimeout(8000);
    InitMxUsb();
    gWorkThread.Reset();
    this->Open();
  }
  void TearDown() override {
    if (LogOn) gWorkThread.CloseLog();
    gWorkThread.Reset();
    TRsLinkFixture<Factor>::TearDown();
  }

  void StartLog() {
    XOptions.IsLogFile = 1;
    LogOn = gWorkThread.OpenLogFile(this->Home.Path + "/wlog.kwv", false);
    ASSERT_TRUE(LogOn);
  }
  std::string LogText() {
    std::lock_guard lock(gWorkThread.LogLock);
    const TLogBuf* buf = gWorkThread.CurLog;
    return buf && buf->Text ? std::string(buf->Text.get(), static_cast<size_t>(buf->Pos)) : "";
  }

  // The controller takes a block of n bytes and acknowledges it.
  void TakeBlock(size_t n) {
    this->Sim.ExpectBlock(n);
    this->Sim.SendAck();
  }
  // The controller takes an action code and, unless it travels alone, its ActData.
  void TakeAction(uint8_t act) {
    TakeBlock(1);
    if (act != ACT_NULL && act != ACT_VEC) TakeBlock(ACT_DATA_SIZE);
  }
  // What the controller received, each block checked whole and with a sound CRC.
  std::vector<TBytes> ReceivedBlocks() {
    std::vector<TBytes> out;
    for (const auto& r : this->Sim.Received()) {
      EXPECT_TRUE(r.Complete);
      EXPECT_TRUE(r.CrcOk);
      out.push_back(r.Data);
    }
    return out;
  }
  uint32_t ErrWord() const { return this->Cfg.ErrWord; }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TFakeRelief Relief;
  TFakeScanGrid Grid;
  TFakePrescan Prescan;
  TInstalledSeam<IReliefScanServices> ReliefSeam{gReliefScanServices, &Relief};
  TInstalledSeam<IScanGridServices> GridSeam{gScanGridServices, &Grid};
  TInstalledSeam<ITraceServices> PrescanSeam{gTraceServices, &Prescan};
  bool LogOn = false;
};

using TWaitStepTest = TWaitStepFixture<2>;
