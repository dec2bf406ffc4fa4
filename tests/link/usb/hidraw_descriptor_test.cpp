// The report descriptor read from the kernel's copy of it, over a class folder made in a
// temporary folder.

#include "link/usb/hidraw_descriptor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "link/usb/hid_transport.h"
#include "support/fake_hid.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

// The temporary folder Classes plays the root of the kernel's class folder and is handed to the
// reader as its third argument, so no real device is needed. Untouched is the content a descriptor
// holds before a read; finding it again afterwards proves that a failed read wrote nothing.
class HidrawDescriptor : public ::testing::Test {
 protected:
  // Makes the node's device folder and, unless bytes is null, its descriptor file.
  std::string PutNode(const std::string& node, const std::vector<uint8_t>* bytes) {
    // The reader looks for <root>/<node>/device/report_descriptor, so the folders must have just
    // this shape.
    const std::string folder = Classes.File(node + "/device");
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/report_descriptor";
    if (bytes) {
      EXPECT_TRUE(WriteBytes(file, *bytes));
    }
    return file;
  }
  unsigned Read(const std::string& devicePath, std::vector<uint8_t>& desc) const {
    return ReadHidrawReportDescriptor(devicePath, desc, Classes.Path);
  }

  TTempFolder Classes;
  const std::vector<uint8_t> Untouched = {0x5A, 0xA5};
};

}  // namespace

TEST(HidrawNodeName, IsTheLastPartOfThePath) {
  EXPECT_EQ(HidrawNodeName("/dev/hidraw3"), "hidraw3");
  EXPECT_EQ(HidrawNodeName("hidraw12"), "hidraw12");
  EXPECT_EQ(HidrawNodeName("/dev/"), "");
  EXPECT_EQ(HidrawNodeName(""), "");
}

TEST_F(HidrawDescriptor, ReadsTheKernelsCopyWhole) {
  const std::vector<uint8_t> machine = VendorHidDescriptor(64, 64);
  std::vector<uint8_t> longest(HID_MAX_DESCRIPTOR_BYTES);
  // The factor 7 is odd, so the pattern runs through 256 different values before it repeats, and a
  // shifted or shortened copy shows.
  for (size_t i = 0; i < longest.size(); ++i) longest[i] = static_cast<uint8_t>(i * 7);
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"the machine's descriptor", machine},
      {"the longest a descriptor may be", longest},
      {"an empty one", {}},
  };
  for (const auto& c : cases) {
    // The rows write to the same node one after the other, so the file's former content must be
    // gone each time.
    PutNode("hidraw3", &c.Bytes);
    // Starting from two bytes shows that a read replaces the content and does not append; the
    // empty file has to leave an empty descriptor.
    std::vector<uint8_t> desc = Untouched;
    EXPECT_EQ(Read("/dev/hidraw3", desc), 0u) << c.Name;
    EXPECT_EQ(desc, c.Bytes) << c.Name;
  }
}

TEST_F(HidrawDescriptor, FailuresAreToldAndLeaveTheDescriptorAlone) {
  // One byte over the limit is enough to be refused; the test above reads exactly the limit.
  const std::vector<uint8_t> overlong(HID_MAX_DESCRIPTOR_BYTES + 1, 0x81);
  PutNode("hidraw1", &overlong);
  // The descriptor's place holds a folder.
  std::filesystem::create_directories(PutNode("hidraw2", nullptr));
  // Here the device folder exists without the file, unlike hidraw9, which has no folder at all;
  // both give the same code.
  PutNode("hidraw4", nullptr);
  const struct {
    const char* Name;
    std::string Path;
    unsigned Code;
  } cases[] = {
      {"longer than a descriptor may be", "/dev/hidraw1", LINK_ERR_INVALID_DATA},
      {"not a file", "/dev/hidraw2", LINK_ERR_GEN_FAILURE},
      {"node without a descriptor", "/dev/hidraw4", LINK_ERR_FILE_NOT_FOUND},
      {"no such node", "/dev/hidraw9", LINK_ERR_FILE_NOT_FOUND},
      {"path without a node name", "/dev/", LINK_ERR_FILE_NOT_FOUND},
      {"empty path", "", LINK_ERR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> desc = Untouched;
    EXPECT_EQ(Read(c.Path, desc), c.Code) << c.Name;
    EXPECT_EQ(desc, Untouched) << c.Name;
  }
}
