/*
 * Covers the step that turns a raw input report into the link's layout, and the choice between the
 * hidapi transport and an installed one. The layout has a zero report id in front of the payload.
 */
#include "link/usb/hid_transport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "support/fake_hid.h"

TEST(HidTransport, InputReportGetsItsReportIdInFront) {
  std::array<uint8_t, HID_REPORT_SIZE> data{};
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i + 1);
  std::array<uint8_t, HID_REPORT_SIZE> report;
  // The fill makes a byte that was never written stand out; report[0] in particular has to become
  // 0.
  report.fill(0xAA);
  EXPECT_EQ(NormaliseInputReport(data.data(), HID_PAYLOAD_SIZE, report.data()), 0u);
  EXPECT_EQ(report[0], 0);
  for (int i = 0; i < HID_PAYLOAD_SIZE; ++i) EXPECT_EQ(report[static_cast<size_t>(i + 1)], i + 1);
}

TEST(HidTransport, ReportsOfAnotherSizeAreRefusedUntouched) {
  std::array<uint8_t, HID_REPORT_SIZE> data{};
  data.fill(0x55);
  struct {
    // Zero bytes read means that nothing arrived in time, which is a timeout and not bad data. A
    // negative count is refused like a wrong size.
    int Got;
    unsigned Code;
  } cases[] = {{0, LINK_ERR_TIMEOUT},       {1, LINK_ERR_INVALID_DATA},
               {63, LINK_ERR_INVALID_DATA}, {65, LINK_ERR_INVALID_DATA},
               {-1, LINK_ERR_INVALID_DATA}};
  for (const auto& c : cases) {
    std::array<uint8_t, HID_REPORT_SIZE> report;
    report.fill(0xAA);
    EXPECT_EQ(NormaliseInputReport(data.data(), c.Got, report.data()), c.Code) << c.Got;
    for (uint8_t b : report) EXPECT_EQ(b, 0xAA) << c.Got;
  }
}

TEST(HidTransport, InstalledTransportReplacesHidapiAndIsRemovedAgain) {
  {
    TFakeHidTransport fake;
    // Addresses are compared because the fake has to be the very object in use, and only until its
    // scope ends.
    EXPECT_EQ(&HidTransport(), &fake);
  }
  EXPECT_EQ(&HidTransport(), &HidapiTransport());
}

TEST(HidapiTransport, PathsThatAreNoHidDevicesDoNotOpen) {
  IHidTransport& hid = HidapiTransport();
  // /dev/null exists and could be opened as a file, so existing is not enough for a path to be
  // accepted.
  for (const char* path : {"/nonexistent/hidraw9", "/dev/null", "/dev", ""}) {
    unsigned error = 0;
    EXPECT_EQ(hid.Open(path, error), nullptr) << path;
    EXPECT_EQ(error, LINK_ERR_FILE_NOT_FOUND) << path;
  }
  // The machine's own list; whatever it holds, every entry has a path.
  for (const THidDeviceInfo& d : hid.Enumerate()) EXPECT_FALSE(d.Path.empty());
}
