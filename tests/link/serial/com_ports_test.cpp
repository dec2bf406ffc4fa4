// COM port numbers: finding the serial devices, the settings file and its malformed lines,
// stable numbers, and the device path of a number.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/data_folder.h"
#include "link/serial/com_ports.h"
#include "support/file_contents.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own home with a port settings file, and ordinary files that take the place
// of devices.
class TComPortsTest : public ::testing::Test {
 protected:
  std::string File() const { return GetDataPath(COM_PORTS_FILE); }
  // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file is
  // closed and complete before the next statement reads it.
  void WriteFile(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
  std::string ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A file standing in for a device.
  std::string MakeNode(const std::string& relative) {
    // The path has to be relative: joining an absolute one would drop the home folder and write to
    // the real file system.
    const fs::path p = fs::path(Home.Path) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p.string()) << "";
    return p.string();
  }

  TTempHome Home;
};

}  // namespace

TEST_F(TComPortsTest, FindsRealSerialDevicesInAStableOrder) {
  const std::string dev = Home.Path + "/dev";
  const std::string sys = Home.Path + "/sys";
  // The names are deliberately out of order. The last three must be rejected, since they are not a
  // known prefix followed by digits only.
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS1", "ttyS0", "ttyS4", "tty5",
                           "ttyUSBx", "console"})
    MakeNode(std::string("dev/") + name);
  // ttyS0 is a real port, ttyS4 a placeholder with no chip, ttyS1 has no device at all.
  fs::create_directories(sys + "/ttyS0/device");
  std::ofstream(sys + "/ttyS0/type") << "4\n";
  fs::create_directories(sys + "/ttyS4/device");
  std::ofstream(sys + "/ttyS4/type") << "0\n";
  // by-id links: one to a device listed already, one to a device of another name, one dangling.
  const std::string other = MakeNode("dev/ttyXR0");
  fs::create_directories(dev + "/serial/by-id");
  // The first link must not list ttyUSB2 twice, the second adds its target's path instead of the
  // link's own, and the dangling one adds nothing. In the expected order ttyUSB2 stands before
  // ttyUSB10, so numbers are compared as numbers and not as text.
  fs::create_symlink(dev + "/ttyUSB2", dev + "/serial/by-id/usb-Maker_A-if00");
  fs::create_symlink(other, dev + "/serial/by-id/usb-Maker_B-if00");
  fs::create_symlink(dev + "/gone", dev + "/serial/by-id/usb-Maker_C-if00");

  EXPECT_EQ(FindSerialDevices(dev, sys),
            (std::vector<std::string>{dev + "/ttyS0", dev + "/ttyUSB2", dev + "/ttyUSB10",
                                      dev + "/ttyACM0", other}));
  EXPECT_TRUE(FindSerialDevices(Home.Path + "/none", sys).empty());
}

TEST_F(TComPortsTest, ReadingKeepsGoodLinesInAnyOrderAndSkipsTheRest) {
  // Four lines survive. The prefix may be in lower case and spaces around the parts are dropped,
  // while numbers must be plain digits from 1 to 100 and paths must be absolute. The refused COM+4
  // line also leaves number 4 free for the last line; had it been accepted, 4 would hold
  // /dev/ttyS2.
  WriteFile(
      "COM9 = /dev/ttyACM0\r\n"
      "; a comment\r\n"
      "com3=/dev/ttyUSB1\n"
      "COM3 = /dev/ttyUSB7\r\n"  // the number again: the first line holds
      "COM0 = /dev/ttyS0\r\n"
      "COM101 = /dev/ttyS1\r\n"
      "COM-2 = /dev/ttyS2\r\n"
      "COM+4 = /dev/ttyS2\r\n"
      "COMX = /dev/ttyS3\r\n"
      "COM5 = relative/tty\r\n"
      "COM6 =\r\n"
      "COM7 /dev/ttyS4\r\n"
      "[Ports]\r\n"
      "PORT8 = /dev/ttyS5\r\n"
      "\x01\xFF=\x7F\r\n"
      "COM1\r\n"
      "  COM100   =   /dev/serial/by-id/usb-X  \r\n"
      "COM4 = /dev/ttyUSB4");  // the last line cut short of its line end
  EXPECT_EQ(ReadComPortTable(File()),
            (TComPortTable{{3, "/dev/ttyUSB1"}, {4, "/dev/ttyUSB4"}, {9, "/dev/ttyACM0"},
                           {100, "/dev/serial/by-id/usb-X"}}));
  EXPECT_TRUE(ReadComPortTable(Home.Path + "/missing.kwv").empty());
}

TEST_F(TComPortsTest, NumbersStayWithTheirDevicesAndNewOnesTakeTheLowestFree) {
  TComPortTable table{{1, "/dev/ttyS0"}, {3, "/dev/ttyUSB0"}};
  // Both devices have numbers already, so nothing is assigned and the result is false, whatever
  // order they are passed in.
  EXPECT_FALSE(AssignComNumbers(table, {"/dev/ttyUSB0", "/dev/ttyS0"}));
  // ttyUSB1 fills the gap at 2 and ttyACM0 takes 4. ttyS0 is not among the devices this time but
  // keeps number 1, so a port does not change its number while it is unplugged.
  EXPECT_TRUE(AssignComNumbers(table, {"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyACM0"}));
  EXPECT_EQ(table, (TComPortTable{{1, "/dev/ttyS0"},
                                  {2, "/dev/ttyUSB1"},
                                  {3, "/dev/ttyUSB0"},
                                  {4, "/dev/ttyACM0"}}));

  TComPortTable full;
  // All 100 numbers are used up, so the new device goes without one and the table stays as it was.
  for (int n = COM_PORT_FIRST; n <= COM_PORT_LAST; ++n) full[n] = "/dev/x" + std::to_string(n);
  EXPECT_FALSE(AssignComNumbers(full, {"/dev/ttyUSB0"}));
  EXPECT_EQ(full.size(), 100u);
}

TEST_F(TComPortsTest, ANumberPointingThroughALinkCoversItsDevice) {
  const std::string device = MakeNode("dev/ttyUSB0");
  const std::string link = Home.Path + "/dev/by-id-link";
  fs::create_symlink(device, link);
  TComPortTable table{{8, link}};
  // The paths differ as text, so the comparison has to follow the link; otherwise the same device
  // would get a second number.
  EXPECT_FALSE(AssignComNumbers(table, {device}));
}

TEST_F(TComPortsTest, ListingSavesNewNumbersAndListsWhatIsPresent) {
  const std::string a = MakeNode("dev/ttyUSB0");
  const std::string b = MakeNode("dev/ttyACM0");
  // One line for a device that is found, one for a device that is absent, one written by hand and
  // one malformed. Number 1 is left free for the first device.
  WriteFile("COM2 = " + b + "\r\nCOM5 = /nonexistent/ttyUSB3\r\nCOM6 = /dev/null\r\nbad line\r\n");

  const auto ports = ListComPortsFrom({a, b});
  ASSERT_EQ(ports.size(), 3u);
  EXPECT_EQ(ports[0].Number, 1);
  EXPECT_EQ(ports[0].Path, a);
  EXPECT_EQ(ports[1].Number, 2);
  EXPECT_EQ(ports[1].Path, b);
  EXPECT_EQ(ports[2].Number, 6) << "a hand-written line to an existing device is present";
  // Saving writes the table anew: the malformed line is gone, while COM5 keeps its line although
  // its device is absent and was not listed.
  EXPECT_EQ(ReadFile(), "COM1 = " + a + "\r\nCOM2 = " + b +
                            "\r\nCOM5 = /nonexistent/ttyUSB3\r\nCOM6 = /dev/null\r\n");
  // The settings file is replaced without leaving a temporary file next to it.
  EXPECT_TRUE(TempFilesBeside(File()).empty());

  // Unplugged and plugged again: the same number; the absent device keeps its number too.
  EXPECT_EQ(ListComPortsFrom({b}).size(), 2u);
  // The devices come in the opposite order from the first listing, so the number has to come from
  // the saved file and not from the position in the scan.
  const auto again = ListComPortsFrom({b, a});
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[0].Number, 1);
  EXPECT_EQ(again[0].Path, a);
}

TEST_F(TComPortsTest, DevicePathOfANumber) {
  WriteFile("COM12 = /dev/pts/77\r\n");
  EXPECT_EQ(ComPortDevicePath(12), "/dev/pts/77");
  EXPECT_EQ(ComPortDevicePath(0), "");
  EXPECT_EQ(ComPortDevicePath(101), "");
  EXPECT_EQ(ComPortDevicePath(99), "") << "no device has that number";
  // The empty result that follows shows that a number is looked up in the file each time, not in a
  // table kept from the earlier calls.
  fs::remove(File());
  EXPECT_EQ(ComPortDevicePath(12), "");
}
