/*
 * Drives the USB link over a fake HID transport: finding machines among the attached devices,
 * opening one, refusing unfit ones and resetting the link. The search goes by the device strings
 * and turns the serial number into an id. An opening takes the path from the record or else from
 * that search, and accepts a device only if its descriptor declares reports of the right length.
 * The link is the global gMxUsb, which outlives a test, so its fields are often set to odd values
 * first to show what a call resets.
 */
#include "link/usb/usb_link.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/log/log_sink.h"
#include "support/fake_hid.h"
#include "support/log_sink_recorder.h"

namespace {

class UsbLinkTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps an error, a port or a read position from leaking into the next
  // test through the global link. TearDown runs before the fixture's members are destroyed, so the
  // fake still exists at that point.
  void SetUp() override { InitMxUsb(); }
  void TearDown() override { InitMxUsb(); }

  TFakeHidTransport Hid;
  TLogSinkRecorder Log;
  const uint32_t IdA = ValidMachineId(0x012345);
  const uint32_t IdB = ValidMachineId(0x0ABCDE);
};

// A descriptor whose last bytes are cut off.
std::vector<uint8_t> CutDescriptor(std::vector<uint8_t> d, size_t bytes) {
  // The copy is taken by value, so the caller's descriptor stays whole. The number of bytes must
  // not exceed the size, or the unsigned difference wraps to a huge one.
  d.resize(d.size() - bytes);
  return d;
}

}  // namespace

TEST_F(UsbLinkTest, OnlyDevicesNamedExactlyAreMachines) {
  // The near misses below carry a valid serial number, so only their names can rule them out:
  // letter case, an added letter, a trailing blank or no name.
  const std::wstring serial = SerialOf(IdA);
  Hid.AddDevice("/dev/hidraw0", L"TARVU", L"morvel-z9", serial);
  Hid.AddDevice("/dev/hidraw1", L"TARVU", L"Morvel-Z9X", serial);
  Hid.AddDevice("/dev/hidraw2", L"tarvu", L"Morvel-Z9", serial);
  Hid.AddDevice("/dev/hidraw3", L"TARVU ", L"Morvel-Z9", serial);
  Hid.AddDevice("/dev/hidraw4", L"", L"", serial);
  Hid.AddDevice("/dev/hidraw5", L"Other", L"Keyboard", L"");
  TArMxInfo list;
  EXPECT_EQ(FindUsbMxDevices(nullptr, &list), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(IsUsbMachinePresent(), 0);

  Hid.AddMachine("/dev/hidraw6", serial, 0x0622);
  EXPECT_EQ(FindUsbMxDevices(nullptr, &list), 1);
  ASSERT_EQ(list.size(), 1u);
  const TMxInfo& m = list[0];
  EXPECT_EQ(m.Id, IdA);
  EXPECT_EQ(m.MachineId, IdA);
  EXPECT_EQ(m.DevicePath, "/dev/hidraw6");
  // 0x62 is 98 = 12 * 8 + 2, which reads as 12.2.
  EXPECT_EQ(m.Version, 0x62);  // 12.2
  EXPECT_EQ(m.VersionLetter, 'C');
  EXPECT_EQ(m.CfgNumber, -1);
  EXPECT_EQ(IsUsbMachinePresent(), 1);
}

TEST_F(UsbLinkTest, DeviceStringsAreNarrowedByTheirLowByte) {
  // U+0154 and U+0254 narrow to 'T'.
  Hid.AddDevice("/dev/hidraw0", L"\u0154ARVU", L"Morvel-Z9", SerialOf(IdA));
  // The low byte of U+0239 is 0x39, the digit 9, so this name matches too.
  Hid.AddDevice("/dev/hidraw1", L"TARVU", L"Morvel-Z\u0239", SerialOf(IdB));
  TArMxInfo list;
  // The result says whether something was found and is no count: it is 1 although two machines are
  // listed.
  EXPECT_EQ(FindUsbMxDevices(nullptr, &list), 1);
  ASSERT_EQ(list.size(), 2u);
}

TEST_F(UsbLinkTest, IdsComeFromTheSerialNumber) {
  // Up to seven leading hex digits are read, cut to 24 bits and put on 0x02000000. For F234567
  // that is 0xF234567, then 0x234567, then 0x02234567. A serial number has to begin with a hex
  // digit; a blank or a sign in front is not skipped as strtoul would do.
  struct {
    std::wstring Serial;
    uint32_t Id;  // 0: the device is skipped
  } cases[] = {
      {L"0012345", 0x02012345},
      {L"00123456", 0x02012345},  // 8 digits: the first 7 count
      {L"F234567", 0x02234567},   // kept to 24 bits
      {L"12g4567", 0x02000012},   // the leading digits
      {L"abcdef0", 0x02BCDEF0},
      {L"XYZ1234", 0},
      {L"", 0},
      {L" 123456", 0},
      {L"-123456", 0},
  };
  for (const auto& c : cases) {
    // This fake takes the place of the fixture's for one row, so no device is carried over to the
    // next.
    TFakeHidTransport hid;
    hid.AddMachine("/dev/hidraw0", c.Serial);
    TArMxInfo list;
    EXPECT_EQ(FindUsbMxDevices(nullptr, &list), c.Id ? 1 : 0);
    if (c.Id) {
      ASSERT_EQ(list.size(), 1u);
      EXPECT_EQ(list[0].Id, c.Id);
    }
  }
}

TEST_F(UsbLinkTest, WantedRecordTakesTheFirstMachineOrExactlyItsOwn) {
  Hid.AddDevice("/dev/hidraw0", L"Other", L"Mouse", SerialOf(IdB));
  Hid.AddMachine("/dev/hidraw1", SerialOf(IdA), 0x0611);
  Hid.AddMachine("/dev/hidraw2", SerialOf(IdB), 0x0622);

  // The bare base id asks for whichever machine comes first. The mouse before it is passed over
  // although its serial number belongs to a machine, and the record is filled in with the id and
  // path found.
  TMxInfo any(MX_USB_ID_BASE);
  EXPECT_EQ(FindUsbMxDevices(&any, nullptr), 1);
  EXPECT_EQ(any.Id, IdA);
  EXPECT_EQ(any.DevicePath, "/dev/hidraw1");

  TMxInfo wanted(IdB);
  wanted.CfgNumber = 3;
  EXPECT_EQ(FindUsbMxDevices(&wanted, nullptr), 1);
  EXPECT_EQ(wanted.Id, IdB);
  EXPECT_EQ(wanted.DevicePath, "/dev/hidraw2");
  EXPECT_EQ(wanted.Version, 0x62);

  // When the wanted machine is absent the record has to stay as the caller filled it, path
  // included.
  const uint32_t absent = ValidMachineId(0x777);
  TMxInfo missing(absent);
  missing.DevicePath = "kept";
  EXPECT_EQ(FindUsbMxDevices(&missing, nullptr), 0);
  EXPECT_EQ(missing.Id, absent);
  EXPECT_EQ(missing.DevicePath, "kept");

  // With a list too, machines are listed up to the match.
  TArMxInfo list;
  TMxInfo second(IdB);
  EXPECT_EQ(FindUsbMxDevices(&second, &list), 1);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(UsbLinkTest, OpensTheMachineOfTheRecordAndFindsItsPath) {
  TFakeHidDeviceState& dev = Hid.AddMachine("/dev/hidraw3", SerialOf(IdA));
  dev.QueuePayload({1, 2, 3});  // queued before the opening: flushed
  // Leftovers of an earlier session: a successful opening has to clear the error, its direction
  // and the report buffer.
  gMxUsb.LastError = 258;
  gMxUsb.ErrorDir = 0;
  gMxUsb.Report[10] = 0x77;

  TMxInfo port(IdA);
  ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
  EXPECT_EQ(dev.OpenNow, 1);
  EXPECT_EQ(dev.Flushes, 1);
  // The queued payload must be gone, or the first answer read after opening would be an old one.
  EXPECT_TRUE(dev.Reads.empty());
  EXPECT_EQ(gMxUsb.LastError, 0u);
  EXPECT_EQ(gMxUsb.ErrorDir, -1);
  EXPECT_EQ(gMxUsb.Port.DevicePath, "/dev/hidraw3");
  EXPECT_EQ(gMxUsb.ReadPos, USB_NO_REPORT);
  EXPECT_EQ(gMxUsb.Report[10], 0);
  char expected[96];
  std::snprintf(expected, sizeof expected,
                " Open USB communication: MxPort = %03u.%03u.%03u, InputReportLen = 65, "
                "OutputReportLen = 65\n",
                IdA & 0xFF, (IdA >> 8) & 0xFF, (IdA >> 16) & 0xFF);
  EXPECT_EQ(Log.Texts(), std::vector<std::string>{expected});

  // Opening again closes the first handle; a null record only closes.
  ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
  EXPECT_EQ(dev.OpenNow, 1);
  EXPECT_EQ(dev.Opens, 2);
  EXPECT_EQ(OpenMxUsb(gMxUsb, nullptr), 1);
  EXPECT_EQ(dev.OpenNow, 0);
  EXPECT_EQ(gMxUsb.Device, nullptr);
}

TEST_F(UsbLinkTest, AGivenPathIsOpenedAsItIs) {
  TFakeHidDeviceState& dev = Hid.AddMachine("/dev/hidraw3", SerialOf(IdA));
  // With a path in the record no search by id is made, and the link keeps the record's own id and
  // CfgNumber.
  TMxInfo port(IdB);  // not what the device reports: the path decides
  port.DevicePath = "/dev/hidraw3";
  port.CfgNumber = 4;
  ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
  EXPECT_EQ(dev.OpenNow, 1);
  EXPECT_EQ(gMxUsb.Port.Id, IdB);
  EXPECT_EQ(gMxUsb.Port.CfgNumber, 4);
}

TEST_F(UsbLinkTest, RefusedOpeningsLeaveNothingOpen) {
  TFakeHidDeviceState& dev = Hid.AddMachine("/dev/hidraw0", SerialOf(IdA));
  TMxInfo port(IdA);
  ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
  const std::vector<uint8_t> good = VendorHidDescriptor(64, 64);
  // A global item pops a state that was never pushed.
  std::vector<uint8_t> unbalanced = good;
  // Offset 7 has to lie between two items; inside one, the 0xB4 would be taken as data and not as
  // a pop.
  unbalanced.insert(unbalanced.begin() + 7, 0xB4);

  struct {
    const char* Name;
    uint32_t Id;
    unsigned OpenError;
    unsigned DescError;
    // Two kinds of refusal meet here. A descriptor that parses but gives the wrong lengths ends in
    // LINK_ERR_GEN_FAILURE, and the empty one belongs there since it parses to 0 and 0. One that
    // cannot be parsed gives LINK_ERR_INVALID_DATA.
    std::vector<uint8_t> Desc;
    unsigned Code;  // 0: the last error stays as it was
  } cases[] = {
      {"COM port", 7, 0, 0, good, 0},
      {"no port", MX_PORT_NONE, 0, 0, good, 0},
      {"machine not present", ValidMachineId(0x999), 0, 0, good, LINK_ERR_FILE_NOT_FOUND},
      {"access denied", IdA, 5, 0, good, 5},
      {"input reports of 63 bytes", IdA, 0, 0, VendorHidDescriptor(63, 64), LINK_ERR_GEN_FAILURE},
      {"output reports of 32 bytes", IdA, 0, 0, VendorHidDescriptor(64, 32), LINK_ERR_GEN_FAILURE},
      {"reports of 65 bytes", IdA, 0, 0, VendorHidDescriptor(65, 65), LINK_ERR_GEN_FAILURE},
      {"no output reports", IdA, 0, 0, VendorHidDescriptor(64, 0), LINK_ERR_GEN_FAILURE},
      {"empty descriptor", IdA, 0, 0, {}, LINK_ERR_GEN_FAILURE},
      {"descriptor cut inside its last item", IdA, 0, 0, CutDescriptor(good, 2),
       LINK_ERR_INVALID_DATA},
      {"descriptor cut inside a two-byte count", IdA, 0, 0, CutDescriptor(good, 13),
       LINK_ERR_INVALID_DATA},
      {"pop without push", IdA, 0, 0, unbalanced, LINK_ERR_INVALID_DATA},
      {"descriptor not readable", IdA, 0, 5, good, 5},
      {"descriptor gone with the device", IdA, 0, LINK_ERR_FILE_NOT_FOUND, good,
       LINK_ERR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    // Every row starts from an open link, so the checks below also show that a refused opening
    // closes the handle held before and clears its lengths.
    ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
    dev.OpenError = c.OpenError;
    dev.DescriptorError = c.DescError;
    dev.Descriptor = c.Desc;
    // Zeroed after the good opening, so a code found later comes from the refused one; the log is
    // emptied because a good opening writes a line.
    gMxUsb.LastError = 0;
    Log.Clear();
    TMxInfo other(c.Id);
    EXPECT_EQ(OpenMxUsb(gMxUsb, &other), 0) << c.Name;
    EXPECT_EQ(dev.OpenNow, 0) << c.Name;
    EXPECT_EQ(gMxUsb.Device, nullptr) << c.Name;
    EXPECT_EQ(gMxUsb.InputReportLen, 0) << c.Name;
    EXPECT_EQ(gMxUsb.OutputReportLen, 0) << c.Name;
    EXPECT_EQ(gMxUsb.LastError, c.Code) << c.Name;
    EXPECT_TRUE(Log.Texts().empty()) << c.Name;
    // Without putting these back, the good opening at the top of the next row would fail.
    dev.OpenError = 0;
    dev.DescriptorError = 0;
    dev.Descriptor = good;
  }
}

TEST_F(UsbLinkTest, DescriptorsDeclaringSixtyFourByteReportsOpen) {
  TFakeHidDeviceState& dev = Hid.AddMachine("/dev/hidraw0", SerialOf(IdA));
  // The head ends by setting the field size to 8 bits, so the counts in the tails are bytes. Two
  // inputs of 32 add up to 64, which with the report id gives the 65 that is required; the feature
  // report of 256 is left out of the reckoning.
  const std::vector<uint8_t> head = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,
                                     0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08};
  struct {
    const char* Name;
    std::vector<uint8_t> Tail;  // after head
  } cases[] = {
      {"one item each way", {0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x09, 0x01, 0x91, 0x02, 0xC0}},
      {"a long feature report does not count",
       {0x95, 0x40, 0x81, 0x02, 0x91, 0x02, 0x96, 0x00, 0x01, 0xB1, 0x02, 0xC0}},
      {"input in two items of 32",
       {0x95, 0x20, 0x81, 0x02, 0x81, 0x02, 0x95, 0x40, 0x91, 0x02, 0xC0}},
  };
  for (const auto& c : cases) {
    dev.Descriptor = head;
    dev.Descriptor.insert(dev.Descriptor.end(), c.Tail.begin(), c.Tail.end());
    TMxInfo port(IdA);
    EXPECT_EQ(OpenMxUsb(gMxUsb, &port), 1) << c.Name;
    EXPECT_EQ(gMxUsb.InputReportLen, HID_REPORT_SIZE) << c.Name;
    EXPECT_EQ(gMxUsb.OutputReportLen, HID_REPORT_SIZE) << c.Name;
    EXPECT_EQ(gMxUsb.LastError, 0u) << c.Name;
  }
}

TEST_F(UsbLinkTest, InitAndCloseResetTheLink) {
  Hid.AddMachine("/dev/hidraw0", SerialOf(IdA));
  TMxInfo port(IdA);
  ASSERT_EQ(OpenMxUsb(gMxUsb, &port), 1);
  gMxUsb.ReadPos = 3;
  // Closing drops the handle and the read position but keeps the port, so the link still knows
  // which machine it had. InitMxUsb further down forgets the port as well and brings the timeout
  // back to 800.
  CloseMxUsb();
  EXPECT_EQ(gMxUsb.Device, nullptr);
  EXPECT_EQ(gMxUsb.ReadPos, USB_NO_REPORT);
  EXPECT_EQ(gMxUsb.Port.Id, IdA);

  gMxUsb.IsUsbOn = gMxUsb.IsMagnetUsbOn = true;
  gMxUsb.LastError = 23;
  gMxUsb.ErrorDir = 0;
  gMxUsb.TimeoutMs = 20;
  InitMxUsb();
  EXPECT_FALSE(gMxUsb.IsUsbOn);
  EXPECT_FALSE(gMxUsb.IsMagnetUsbOn);
  EXPECT_EQ(gMxUsb.LastError, 0u);
  EXPECT_EQ(gMxUsb.ErrorDir, -1);
  EXPECT_EQ(gMxUsb.TimeoutMs, 800u);
  EXPECT_EQ(gMxUsb.Port.Id, MX_PORT_NONE);
  EXPECT_TRUE(gMxUsb.Port.DevicePath.empty());
  EXPECT_EQ(gMxUsb.ReadPos, USB_NO_REPORT);
}
