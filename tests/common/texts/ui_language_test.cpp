/*
 * Checks how the language setting picks the language of the string table. Index 1 means English, 2
 * Russian, and the other indexes tried here follow the locale variables. The result is read back
 * through LoadStr. Environment and table language belong to the whole process, so the fixture
 * saves the variables before each test and restores both afterwards.
 */
#include "common/texts/ui_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/texts/string_table.h"

namespace {

// The locale variables and the table's language are put back after each test.
class UiLanguage : public ::testing::Test {
 protected:
  // In falling order of precedence; Saved and the values in Locale() use the same indexes.
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kVars[i]);
      // An unset variable is kept apart from an empty one, so that TearDown unsets it again.
      Saved[i] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i)
      Saved[i] ? setenv(kVars[i], Saved[i]->c_str(), 1) : unsetenv(kVars[i]);
    SetStringLanguage(false);
  }
  static void Locale(const char* all, const char* messages, const char* lang) {
    // A null unsets the variable, while "" sets it to an empty text.
    const char* values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(kVars[i], values[i], 1) : unsetenv(kVars[i]);
  }
  static bool Russian() { return LoadStr(811) != "Warning"; }
  std::optional<std::string> Saved[3];
};

}  // namespace

TEST_F(UiLanguage, ChosenLanguagesIgnoreTheLocale) {
  // The locale speaks against the chosen language both times, so only the index can explain the
  // result.
  Locale("ru_RU.UTF-8", nullptr, nullptr);
  EXPECT_TRUE(SetUiLanguage(1));
  EXPECT_FALSE(Russian());
  Locale(nullptr, nullptr, "en_US.UTF-8");
  EXPECT_TRUE(SetUiLanguage(2));
  EXPECT_TRUE(Russian());
  EXPECT_EQ(LoadStr(811), "Предупреждение");
}

TEST_F(UiLanguage, TheUsersOwnComesFromTheLocaleOfMessages) {
  struct TCase {
    const char *All, *Messages, *Lang;
    bool Russian;
  };
  // The second row has LC_MESSAGES win over LANG, the third LC_ALL over both.
  const TCase cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", true},
      {nullptr, "ru_UA.UTF-8", "en_US.UTF-8", true},
      {"en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", false},
      {"", "", "ru", true},  // empty variables do not count
      {nullptr, nullptr, "de_DE.UTF-8", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const TCase& c : cases) {
    Locale(c.All, c.Messages, c.Lang);
    for (int index : {0, 3, -1}) {
      // Starting from the opposite language makes a call that changes nothing fail.
      SetStringLanguage(!c.Russian);
      EXPECT_TRUE(SetUiLanguage(index));
      EXPECT_EQ(Russian(), c.Russian) << index << " " << (c.Lang ? c.Lang : "-");
    }
  }
}

TEST_F(UiLanguage, ApplyingTellsWhetherTheLanguageChanged) {
  Locale(nullptr, nullptr, "en_US.UTF-8");
  struct TCase {
    int Index;
    bool Changed, Russian;
  };
  // From English: English again, Russian, Russian again, the user's own (English here).
  const TCase cases[] = {{1, false, false}, {2, true, true}, {2, false, true}, {0, true, false}};
  // Each case starts from the language the one before left, so their order matters.
  for (const TCase& c : cases) {
    EXPECT_EQ(ApplyUiLanguage(c.Index), c.Changed) << c.Index;
    EXPECT_EQ(Russian(), c.Russian) << c.Index;
  }
}
