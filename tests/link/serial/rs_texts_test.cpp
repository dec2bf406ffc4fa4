// The texts of the serial channel: error names, processor names and the error report, in
// both languages, and their bounds.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "link/serial/rs_channel.h"

namespace {

// The buffer starts full of 'x', so a text without its terminator would show up with trailing
// letters. Returning c_str() builds a new string that ends at the first zero byte.
std::string ErrType(uint32_t word, int size = 512) {
  std::string buf(static_cast<size_t>(size), 'x');
  RsGetErrType(word, buf.data(), size);
  return buf.c_str();
}

class TRsTextTest : public ::testing::Test {
 protected:
  // Tests here leave the language at 1 and a local record assigned; both would change the texts of
  // the next test.
  void TearDown() override { ResetRsLayer(); }
};

}  // namespace

TEST_F(TRsTextTest, ErrTypeNamesTheSetBitsInOrder) {
  struct TCase {
    uint32_t Word;
    const char* English;
    const char* Russian;
  };
  // Names come from the lowest bit up: 0x21 is bits 0 and 5, hence FRAME before BADCRC. The 17
  // named bits fill 0x1FFFF, so 0x20000 is the first without a name, and UNKNOWN stands last. The
  // escaped bytes C2 A0 are a no-break space in UTF-8.
  const TCase cases[] = {
      {0, "OK", "OK"},
      {0x21, "FRAME+BADCRC", "Кадр (frame)+Контр. сумма\xC2\xA0 (bad CRC)"},
      {0x20000, "UNKNOWN", "UNKNOWN"},
      {RS_TIMEOUT | 0x80000000u, "TIMEOUT+UNKNOWN", "Нет связи (timeout)+UNKNOWN"},
      {RS_WRTIMEOUT | RS_INTERNAL, "INTERNAL+WRTIMEOUT", "INTERNAL+Ошибка передачи (wr_timeout)"},
      {0x1FFFF,
       "FRAME+OVERRUN+TIMEOUT+WRONG_BYTE+BAD_FUNC+BADCRC+RX_FIFO+SYNC+RXQUEUE_OVERRUN+"
       "TXQUEUE_FULL+BREAK+WRONGMODE+IO_ERR+PARITY+USER_BREAK+INTERNAL+WRTIMEOUT",
       "Кадр (frame)+Переполнение (overrun)+Нет связи (timeout)+Неверный байт (wrong byte)+"
       "Неверная функция (bad func)+Контр. сумма\xC2\xA0 (bad CRC)+Буфер переполнен (rx_fifo)+"
       "Синхронизация (sync)+RXQUEUE_OVERRUN+TXQUEUE_FULL+BREAK+WRONGMODE+IO_ERR+"
       "Четность (parity)+USER_BREAK+INTERNAL+Ошибка передачи (wr_timeout)"},
  };
  // Each pass ends in Russian, so English has to be chosen again at the start of the next.
  for (const TCase& c : cases) {
    RsSetLanguage(0);
    EXPECT_EQ(ErrType(c.Word), c.English) << std::hex << c.Word;
    RsSetLanguage(1);
    EXPECT_EQ(ErrType(c.Word), c.Russian) << std::hex << c.Word;
  }
}

TEST_F(TRsTextTest, TextsStopAtTheBufferSizeWithoutSplittingACharacter) {
  // The size counts the terminator: 8 leaves seven characters, and 1 leaves room for the
  // terminator alone.
  EXPECT_EQ(ErrType(0x21, 8), "FRAME+B");
  EXPECT_EQ(ErrType(0x21, 1), "");
  RsSetLanguage(1);
  // "Кадр" is four two-byte letters: five bytes of room keep two of them.
  EXPECT_EQ(ErrType(RS_FRAME, 6), "Ка");
  // Six bytes of room hold exactly three letters; the size of 9 below holds all four, with nothing
  // left for the rest of the name.
  EXPECT_EQ(ErrType(RS_FRAME, 7), "Кад");
  EXPECT_EQ(ErrType(RS_FRAME | RS_OVERRUN, 9), "Кадр");
  char untouched = 'z';
  // With size 0 not even a terminator may be written; the buffer's address still comes back.
  EXPECT_EQ(RsGetErrType(1, &untouched, 0), &untouched);
  EXPECT_EQ(untouched, 'z');
}

TEST_F(TRsTextTest, CpuNames) {
  char buf[32];
  EXPECT_STREQ(RsGetCpuName(buf, 51, sizeof buf), "8051GB");
  EXPECT_STREQ(RsGetCpuName(buf, 196, sizeof buf), "80196KR");
  EXPECT_STREQ(RsGetCpuName(buf, 52, sizeof buf), "UNKNOWN");
  RsSetLanguage(1);
  EXPECT_STREQ(RsGetCpuName(buf, 0, sizeof buf), "НЕИЗВЕСТНО");
  // The chip names stay the same in Russian, and a size of 4 cuts this one to three characters.
  EXPECT_STREQ(RsGetCpuName(buf, 196, 4), "801");
}

TEST_F(TRsTextTest, PrintInfoReportsTheCurrentRecord) {
  TRsCfg cfg{};
  RsSetDefaultCfg(&cfg, 196, 3);
  RsAssignCfg(&cfg);
  char buf[256];
  cfg.ErrWord = RS_FRAME | RS_BADCRC;
  cfg.FnCode = FN_READMEM;
  cfg.ByteNo = 17;
  EXPECT_STREQ(RsPrintInfo(buf, sizeof buf),
               "Error: FRAME+BADCRC (0x0021), function FN_READMEM (0x06), byte #17.");

  // 12 is printed as FN_UNKNOWN, 0x0B, and the check below shows that the report also writes this
  // code back into the record. RsPrintInfo therefore does not leave its input untouched.
  cfg.FnCode = 12;
  EXPECT_STREQ(RsPrintInfo(buf, sizeof buf),
               "Error: FRAME+BADCRC (0x0021), function FN_UNKNOWN (0x0B), byte #17.");
  EXPECT_EQ(cfg.FnCode, FN_UNKNOWN);

  RsSetLanguage(1);
  cfg.ErrWord = RS_WRTIMEOUT;
  cfg.FnCode = FN_NULL;
  cfg.ByteNo = 0;
  EXPECT_STREQ(RsPrintInfo(buf, sizeof buf),
               "Ошибка: Ошибка передачи (wr_timeout) (0x10000), функция FN_NULL (0x00), байт #0.");
  // Six two-byte letters and a colon take 13 bytes, just filling a buffer of 14. A size of 12
  // leaves 11 bytes, five letters and half of the sixth, which is dropped.
  EXPECT_STREQ(RsPrintInfo(buf, 14), "Ошибка:");
  EXPECT_STREQ(RsPrintInfo(buf, 12), "Ошибк");
}

TEST_F(TRsTextTest, PrintInfoKeepsAtMost79CharactersOfTheErrorText) {
  TRsCfg cfg{};
  RsAssignCfg(&cfg);
  cfg.ErrWord = 0xFFFFFFFF;
  char full[512];
  std::string all = ErrType(cfg.ErrWord);
  RsPrintInfo(full, sizeof full);
  // The English text is plain ASCII, so cutting at 79 bytes is the same as cutting at 79
  // characters.
  EXPECT_EQ(std::string(full), "Error: " + all.substr(0, 79) +
                                   " (0xFFFFFFFF), function FN_NULL (0x00), byte #0.");

  RsSetLanguage(1);
  RsPrintInfo(full, sizeof full);
  const std::string text(full);
  const std::string head = "Ошибка: ";
  // The search is for the whole hex word because the Russian error names contain brackets of their
  // own.
  const std::string err = text.substr(head.size(), text.find(" (0xFFFFFFFF)") - head.size());
  size_t chars = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts
  // once: the two bytes D0 9A add 1. The limit is thus in characters, not bytes.
  for (unsigned char c : err) chars += (c & 0xC0) != 0x80;
  EXPECT_EQ(chars, 79u);
  // Searching backwards from position 0 can match only at the start, so this asks whether the kept
  // text is a prefix of the full one.
  EXPECT_EQ(ErrType(cfg.ErrWord).rfind(err, 0), 0u);
}

TEST_F(TRsTextTest, PrintInfoWithoutARecordGivesAnEmptyText) {
  // The old contents must be replaced by an empty string, not left standing.
  char buf[16] = "stale";
  EXPECT_STREQ(RsPrintInfo(buf, sizeof buf), "");
}
