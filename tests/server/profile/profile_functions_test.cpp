// The player's profile through the embedded server: the profile language takes only a code of
// the game's languages, and the display name only a name of 3 to 25 letters and digits, a taken
// one refused as such; a refused request leaves what is stored as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "records/record.h"
#include "server/profile/profile_functions.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class ProfileFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override { Start(); }

  int LanguageCode(const std::string& language) {
    Json args = Version();
    args["Language"] = language;
    auto reply = Read<Server::ServerResponse>(Call("SetProfileLanguage", args));
    return static_cast<int>(reply.errorCode);
  }

  std::optional<std::string> StoredLanguage() {
    std::string text;
    if (backend_->Store().ReadData(backend_->CurrentPlayerId(), ProfileFunctions::kLanguageKey,
                                   text) != sdk::backend::LocalPlayerStore::DataOutcome::Found) {
      return std::nullopt;
    }
    return text;
  }

  // 0 when the name was set, else the backend's error code.
  int SetName(const std::string& name) {
    int code = -1;
    backend_->UpdateUserTitleDisplayName(
        {name}, [&](const sdk::backend::UpdateUserTitleDisplayNameResult&) { code = 0; },
        [&](const sdk::backend::Error& e) { code = e.ErrorCode; });
    transport_.Pump();
    return code;
  }
};

TEST_F(ProfileFunctionsTest, TheProfileLanguageIsOneOfTheGamesLanguages) {
  for (const char* code : {"en", "es", "it", "fr", "de", "pt", "ru", "ar", "zh-Hans", "ja", "ko"}) {
    EXPECT_EQ(LanguageCode(code), 0) << code;
    EXPECT_EQ(StoredLanguage(), code);
  }
  ASSERT_EQ(LanguageCode("pt"), 0);
  // Codes the game never sends: the stored language stays "pt".
  for (const char* code : {"", "xx", "pt_BR", "PT", "zh", "en-GB", "e\"n", "<script>"}) {
    EXPECT_EQ(LanguageCode(code), static_cast<int>(Server::EErrorCodes::INVALID_INPUT)) << code;
    EXPECT_EQ(StoredLanguage(), "pt") << code;
  }
}

TEST_F(ProfileFunctionsTest, ADisplayNameIsThreeToTwentyFiveLettersAndDigitsAndFree) {
  using sdk::backend::ErrorCodes::InvalidParams;
  struct Case {
    const char* name;
    std::string displayName;
    int code;
  };
  const std::vector<Case> cases = {
      {"three characters", "Ace", 0},
      {"twenty-five characters", std::string(25, 'b'), 0},
      {"letters and digits", "Zico10", 0},
      {"a start-up nickname of two words", "Lucky Tiger", 0},
      {"a start-up nickname with an underscore", "Iron_Hawk", 0},
      {"two characters", "Ab", InvalidParams},
      {"twenty-six characters", std::string(26, 'c'), InvalidParams},
      {"empty", "", InvalidParams},
      {"an emoji", "Goal\xF0\x9F\x98\x80", InvalidParams},
      {"an accented letter", "Jos\xC3\xA9", InvalidParams},
      {"a leading blank", " Pele", InvalidParams},
      {"a trailing underscore", "Pele_", InvalidParams},
      {"markup", "<b>Pele</b>", InvalidParams},
      {"a control character", "Pe\nle", InvalidParams},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SetName(c.displayName), c.code);
  }
  // A second player asking for a name already held is told it is taken; a refused name leaves
  // the first player's name in place.
  ASSERT_EQ(SetName("Keeper7"), 0);
  const std::string firstId = backend_->CurrentPlayerId();
  ASSERT_EQ(SetName("x"), InvalidParams);
  EXPECT_EQ(backend_->Store().Find(firstId)->displayName, "Keeper7");
  std::optional<sdk::backend::LoginResult> other;
  backend_->LoginWithCustomID(
      {"", "second-player", true, std::nullopt},
      [&](const sdk::backend::LoginResult& r) { other = r; },
      [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(SetName("Keeper7"), sdk::backend::ErrorCodes::NameNotAvailable);
  EXPECT_TRUE(backend_->Store().Find(other->PlayFabId)->displayName.empty());
}

}  // namespace
}  // namespace zq
