// Fingerprints of everything the options produce: the configuration file of every board and
// drive variant and of every milling preset, what a read makes of files with bad, missing or
// extreme values, the setup block of every board and which of its values the block check takes.
// They were taken before the options were described by one table and hold that the table
// changed none of these bytes. A change that is meant to alter one of them updates its number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/cfg_test_folder.h"
#include "common/config/config_writer.h"
#include "common/options/drive_defaults.h"
#include "common/setup/setup_state.h"

namespace {

uint64_t FingerprintOf(const std::string& s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string HexOfBlock(const TSetupBytes& b) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t v : b) {
    out += kDigits[v >> 4];
    out += kDigits[v & 0xF];
  }
  return out;
}

// The text without its version line, which follows the program's version, not the options.
std::string WithoutVersionLine(std::string text) {
  const size_t pos = text.find("Version = ");
  if (pos != std::string::npos) text.erase(pos, text.find('\n', pos) + 1 - pos);
  return text;
}

// Every "key = value" line of the text with its value replaced.
std::string WithEveryValue(const std::string& text, const std::string& value) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    const size_t eq = line.find(" = ");
    if (!line.empty() && line[0] != ';' && eq != std::string::npos)
      line = line.substr(0, eq + 3) + value;
    out += line + "\r\n";
    pos = end + 2;
  }
  return out;
}

struct TFingerprintBoard {
  int Board, Drive;
};
constexpr TFingerprintBoard kFingerprintBoards[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};

// Every section's keys as the writer gives them, without the file's line ends and header.
std::string KeysOf(const TOptions& record) {
  TOptions o = record;
  std::string text;
  TCfgWriter writer(text);
  for (unsigned section : CfgWriteOrder) VisitCfgSection(section, writer, o);
  return WithoutVersionLine(text);
}

class OptionsFingerprint : public TCfgTest {
 protected:
  std::string Config(const TOptions& o) { return WithoutVersionLine(TextOf(o)); }

  // What a read of the text makes of the record, and what it reports.
  std::string ReadOutcome(const std::string& text, bool masked) {
    const std::string report = ReadReport(text, masked);
    return report + "\n" + Config(ReadRecord);
  }

  std::string ReadReport(const std::string& text, bool masked) {
    const std::string path = PathOf("in.kwv");
    WriteText(path, text);
    ReadRecord = TOptions();
    unsigned mask = CFG_ALL_SECTIONS;
    const bool ok = ReadCfgFile(path, ReadRecord, masked ? &mask : nullptr);
    return std::to_string(ok) + " " + std::to_string(mask) + " " +
           std::to_string(gCfgReadErr.NFixed) + " " + gCfgReadErr.FirstWrongKey + " " +
           gCfgReadErr.FirstFixedKey;
  }

  TOptions ReadRecord;
};

TEST_F(OptionsFingerprint, DefaultsOfEveryBoardAndPreset) {
  std::string all;
  for (const TFingerprintBoard& p : kFingerprintBoards) {
    TOptions o;
    o.SetDefaults(p.Board, p.Drive);
    all += Config(o);
    TSetupState s;
    LoadSetupFromOptions(s, o);
    all += HexOfBlock(SerializeSetupState(s)) + "\n";
    for (int type = 0; type < 4; ++type) {
      TOptions preset = o;
      preset.MDriveType = type;
      RecalcMachineCfg(preset, 1);
      all += std::to_string(preset.FindDriveTypeDefaults()) + "\n" + Config(preset);
    }
  }
  EXPECT_EQ(FingerprintOf(all), 15500054615945406888ull);
}

TEST_F(OptionsFingerprint, ReadsOfBadAndExtremeValues) {
  const std::string good = TextOf(TOptions());
  std::string all;
  for (const char* value : {"-1", "0", "1", "2", "99999999", "-99999999", "x", "0x10", "2.5",
                            "0.3", "1e9", ""}) {
    for (bool masked : {false, true}) all += ReadOutcome(WithEveryValue(good, value), masked);
  }
  EXPECT_EQ(FingerprintOf(all), 2200006148111169911ull);
}

TEST_F(OptionsFingerprint, ReadsWithEachKeyBad) {
  const std::string good = TextOf(TOptions());
  std::string all;
  size_t pos = 0;
  while ((pos = good.find(" = ", pos)) != std::string::npos) {
    const size_t start = good.rfind('\n', pos) + 1;
    const std::string key = good.substr(start, pos - start);
    pos += 3;
    if (key == "Version") continue;
    const std::string report = ReadReport(WithKey(good, key, "x"), false);
    all += key + " " + report + "\n" + KeysOf(ReadRecord);
  }
  EXPECT_EQ(FingerprintOf(all), 1967367523618847870ull);
}

TEST_F(OptionsFingerprint, ReadsWithASectionMissing) {
  const std::string good = TextOf(TOptions());
  std::string all;
  for (unsigned section : CfgWriteOrder) {
    // The section's keys are the lines between its comment line and the next one.
    const std::string head = std::string("; ") + CfgSectionName(section) + "\r\n";
    const size_t from = good.find(head) + head.size();
    const size_t to = std::min(good.find("\r\n; ", from) + 2, good.size());
    const std::string text = good.substr(0, from) + good.substr(to);
    for (bool masked : {false, true}) all += ReadOutcome(text, masked);
  }
  EXPECT_EQ(FingerprintOf(all), 1708750656867185047ull);
}

TEST_F(OptionsFingerprint, SetupBlockRoundTripAndChecks) {
  std::string all;
  for (const TFingerprintBoard& p : kFingerprintBoards) {
    TOptions o;
    o.SetDefaults(p.Board, p.Drive);
    TSetupState s;
    LoadSetupFromOptions(s, o);
    const TSetupBytes good = SerializeSetupState(s);
    // Which value of each word the block check accepts.
    for (size_t at = 0; at + 4 <= SETUP_STATE_SIZE; at += 4) {
      for (uint32_t v : {0u, 1u, 5u, 0xFFFFFFFFu, 0x7FFFFFFFu, 1000u, 100000u, 0x4444u}) {
        TSetupBytes b = good;
        for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        all += CheckSetupState(DeserializeSetupState(b)) ? '1' : '0';
      }
    }
    all += "\n";
    // A block with every word changed, taken into the options.
    TSetupBytes varied = good;
    for (size_t i = 0; i < SETUP_STATE_SIZE; ++i) varied[i] = static_cast<uint8_t>(varied[i] + i % 7);
    TOptions from = o;
    from.FromSetupState(DeserializeSetupState(varied));
    all += Config(from);
    TSetupState back;
    LoadSetupFromOptions(back, from);
    all += HexOfBlock(SerializeSetupState(back)) + "\n";
  }
  EXPECT_EQ(FingerprintOf(all), 18309951327479753090ull);
}

}  // namespace
