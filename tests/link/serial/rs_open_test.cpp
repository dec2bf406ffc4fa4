// Opening and closing the serial channel: the line it sets, the three failures and their
// messages, and closing.

#include <termios.h>

#include "common/texts/string_table.h"
#include "link/rs_link_fixture.h"
#include "link/serial/rs_state.h"
#include "link/serial/serial_baud.h"
#include "link/serial/serial_port.h"
#include "support/scripted_ui.h"

TEST_F(TRsLinkTest, OpeningSetsARaw125000BaudLine) {
  // Start from a cooked line, so that every raw setting must come from the opening.
  termios cooked{};
  ASSERT_EQ(tcgetattr(Sim.Line().SlaveFd(), &cooked), 0);
  cooked.c_iflag |= ICRNL | IXON | IXOFF;
  cooked.c_oflag |= OPOST;
  cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
  cooked.c_cflag |= PARENB | CSTOPB;
  // The settings go on the slave side, the same line the channel opens, so whatever Open does not
  // change would still show below.
  ASSERT_EQ(tcsetattr(Sim.Line().SlaveFd(), TCSANOW, &cooked), 0);

  Open();
  unsigned rate = 0;
  ASSERT_TRUE(ReadBaudRate(Sim.Line().SlaveFd(), rate));
  // The termios header has no B constant for 125000, so the speed is read back as a number.
  EXPECT_EQ(rate, 125000u);
  termios t{};
  ASSERT_EQ(tcgetattr(Sim.Line().SlaveFd(), &t), 0);
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);

  // Carriage returns and interrupt characters pass untouched.
  uint8_t out[] = {0x0D, 0x0A, 0x03, 0x11, 0x13, 0x7F};
  Sim.ExpectBytes(sizeof out);
  // A cooked line would turn 0x0D into 0x0A, take 0x03 as an interrupt, 0x11 and 0x13 as flow
  // control and 0x7F as an erase.
  ASSERT_EQ(XmitData(sizeof out, out, 1), 1);
  Settle();
  EXPECT_EQ(Sim.Received()[0].Data, std::vector<uint8_t>(out, out + sizeof out));
}

struct TOpenFailure {
  const char* Name;
  const char* Path;  // what the port points at; null: no line for the port
  int Language;
  const char* Text;
  const char* Caption;
};

// GoogleTest finds this by argument type and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const TOpenFailure& c, std::ostream* os) { *os << c.Name; }

class TRsOpenFailureTest : public TRsLinkTest, public ::testing::WithParamInterface<TOpenFailure> {
};

TEST_P(TRsOpenFailureTest, InitShowsTheMessageAndExInitShowsNone) {
  const TOpenFailure& c = GetParam();
  constexpr int kOtherPort = 42;
  // Without a path, number 42 gets no line in the port table, so the lookup of the device fails
  // before anything is opened.
  if (c.Path) PointComPort(kOtherPort, c.Path);
  Cfg.Port = kOtherPort;
  RsSetLanguage(c.Language);
  TScriptedUi ui;
  // The answer is queued first because InitRsChannel shows its message box before it returns.
  ui.Answer(IDOK);
  EXPECT_EQ(InitRsChannel(), 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, c.Text);
  EXPECT_EQ(ui.Shown()[0].Caption, c.Caption);
  EXPECT_NE(ui.Shown()[0].Flags & MB_ICONERROR, 0u);

  EXPECT_EQ(ExInitRsChannel(), 0);
  EXPECT_EQ(ui.Shown().size(), 1u);
  // For /dev/null the opening succeeds and only the setup fails, so the 0 here shows that the
  // failing path closes what it opened.
  EXPECT_EQ(DoneRsChannel(), 0) << "nothing stays open";
}

// No device and no number share one message; a path that opens but is no terminal gives the other.
// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TRsOpenFailureTest,
    ::testing::Values(
        TOpenFailure{"NoNumber", nullptr, 0, "Can't create COM file", "Error"},
        TOpenFailure{"NoDevice", "/nonexistent/ttyUSB9", 0, "Can't create COM file", "Error"},
        TOpenFailure{"NoDeviceRussian", "/nonexistent/ttyUSB9", 1,
                     "Не могу создать файл COM-порта", "Ошибка"},
        TOpenFailure{"NotATerminal", "/dev/null", 0, "Can't setup COM port", "Error"},
        TOpenFailure{"NotATerminalRussian", "/dev/null", 1, "Не могу инициализировать COM-порт",
                     "Ошибка"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TRsLinkTest, TheMessageFollowsTheLayersLanguageNotTheProgramsOne) {
  SetStringLanguage(true);
  Cfg.Port = 42;
  TScriptedUi ui;
  ui.Answer(IDOK);
  EXPECT_EQ(InitRsChannel(), 0);
  // The string language is global to the program, so it goes back before any check can end the
  // test.
  SetStringLanguage(false);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Can't create COM file");
}

TEST_F(TRsLinkTest, ReopeningReplacesTheEarlierPortAndDoneClosesIt) {
  EXPECT_EQ(DoneRsChannel(), 0);
  Open();
  // The second opening comes without a close between. The byte below must still arrive, and a
  // single DoneRsChannel must be enough.
  Open();
  Sim.SendBytes({0x61});
  uint8_t byte = 0;
  ASSERT_EQ(XmitData(1, &byte, 0), 1);
  EXPECT_EQ(byte, 0x61);

  // An error is set by hand so that its clearing by DoneRsChannel can be seen.
  Cfg.ErrWord = RS_TIMEOUT;
  EXPECT_EQ(DoneRsChannel(), 1);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  EXPECT_EQ(DoneRsChannel(), 0);
  EXPECT_EQ(XmitData(1, &byte, 0), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_INTERNAL);
}

TEST_F(TRsLinkTest, TheLayersResetClosesAnOpenPort) {
  Open();
  ResetRsLayer();
  EXPECT_EQ(DoneRsChannel(), 0) << "nothing stays open";
  EXPECT_EQ(RsCurrentCfg(), nullptr);
}

TEST_F(TRsLinkTest, PollTimeOutsAreTakenWhenThePortOpens) {
  Open(true);
  // The poll mode is switched off only after the opening. The port still uses the short poll
  // time-out it was opened with, while the error word, which follows the record, now reports the
  // time-out.
  Cfg.PollMode = 0;
  uint8_t buf[4] = {};
  EXPECT_EQ(RsPort().ReadTimeOutMs(4), RS_POLL_FIRST_BYTE_MS);
  EXPECT_EQ(XmitData(4, buf, 0), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT) << "the error rules follow the record";
}
