// The set-name popup out of the packed "ui" bundle on the embedded backend: the input field's
// validation, the local length check, a taken name (the error popup and the attempts counted
// across a restart of the game), a name accepted (the count back to 0, the backend's name handed
// on), and the golden pictures of the empty and the refused popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "screens/collection/p_set_name_popup.h"
#include "tests/screens/collection/collection_fixture.h"
#include "ui/popups/p_generic1_button_popup.h"
#include "ui/widgets/input_field.h"

namespace zq {
namespace {

constexpr const char* kAttempts = P_SetNamePopup::SET_USERNAME_FAILED_ATTEMPTS_KEY;

class SetNamePopupTest : public testing::CollectionFixture {
 protected:
  P_SetNamePopup* Open() {
    auto params = ObjectPool::Get<SetNamePopupParams>();
    params->OnDisplayNameUpdated = [this](const std::string& name) { accepted_.push_back(name); };
    return ShowPanel<P_SetNamePopup>(params);
  }

  // Types the name and confirms; the frames for the backend's answer.
  void Confirm(P_SetNamePopup* popup, const std::string& name) {
    popup->_inputField->SetText(name);
    testing::Tap(popup->_button1.Get());
    engine_.RunFor(1.0);
  }

  bool ErrorShown(P_SetNamePopup* popup) { return popup->_errorGo->ActiveSelf(); }

  // Another player of the backend who already holds `name`.
  void TakeName(const std::string& name) {
    auto other = backend_->Store().Create("CustomId", "holder-of-" + name, "CustomId", 0);
    ASSERT_TRUE(other.has_value());
    ASSERT_EQ(backend_->Store().SetDisplayName(other->id, name),
              sdk::backend::LocalPlayerStore::NameOutcome::Set);
  }

  std::vector<std::string> accepted_;
};

TEST(InputFieldTest, KeepsLettersAndDigitsUpToItsLimit) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"Zico10", "Zico10"},
      {"Zico 10!", "Zico10"},
      {"Jos\xC3\xA9", "Jos"},
      {"Goal\xF0\x9F\x98\x80Goal", "GoalGoal"},
      {"<b>x</b>", "bxb"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxy"},  // the 26th is refused
  };
  for (const Case& c : cases) {
    InputField field;
    field.alphanumeric = true;
    field.characterLimit = 25;
    field.SetText(c.typed);
    EXPECT_EQ(field.text(), c.kept) << c.typed;
  }
  // Typing on at the limit keeps the text; a free field takes any printable character.
  InputField field;
  field.characterLimit = 3;
  field.TypeText("\xC3\xA9t\xC3\xA9");
  field.TypeText("x");
  EXPECT_EQ(field.text(), "\xC3\xA9t\xC3\xA9");
  field.DeleteBackward();
  EXPECT_EQ(field.text(), "\xC3\xA9t");
}

TEST_F(SetNamePopupTest, ATwoCharacterNameIsRefusedHereAndCounted) {
  P_SetNamePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(ErrorShown(popup));
  ExpectGolden("set_name_popup");
  Confirm(popup, "Ab");
  ASSERT_TRUE(ErrorShown(popup));
  EXPECT_EQ(popup->_errorText->Text(), "Use 3 to 25 letters or digits.");
  EXPECT_TRUE(popup->_button1->Effects()->IsInteractable());
  ASSERT_EQ(telemetry_->nameFailures.size(), 1u);
  EXPECT_EQ(telemetry_->nameFailures[0].RepeatedName, "Ab");
  EXPECT_EQ(telemetry_->nameFailures[0].SetUserNameFailedAttempts, 1);
  EXPECT_EQ(telemetry_->nameFailures[0].Error,
            "pName.Length (2) >= GlobalValues.Constants.MIN_NAME_LENGTH_ALLOWED (3)");
  EXPECT_EQ(prefs_->GetInt(kAttempts), 1);
  // Nothing reached the backend: the player still has no name, and the popup stays open.
  EXPECT_TRUE(backend_->Store().Find(backend_->CurrentPlayerId())->displayName.empty());
  EXPECT_EQ(Top<P_SetNamePopup>(), popup);
  ExpectGolden("set_name_popup_too_short");
  EXPECT_TRUE(accepted_.empty());
}

TEST_F(SetNamePopupTest, ATakenNameOpensTheErrorPopupAndCountsAcrossARestart) {
  TakeName("Zico10");
  prefs_->SetInt(kAttempts, 4);  // attempts of earlier runs
  P_SetNamePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  Confirm(popup, "Zico10");
  // The error popup goes on the error layer, above every other popup.
  P_Generic1ButtonPopup* error = nullptr;
  for (auto* shown : engine_.FindObjectsOfType<P_Generic1ButtonPopup>()) {
    if (shown->IsShown()) error = shown;
  }
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->ShownTitle(), Text("error_popup_title"));
  EXPECT_EQ(error->ShownMessage(), Text("already_exists_user_with_this_name_text"));
  EXPECT_EQ(error->ShownButtonText(), Text("common_button_ok"));
  EXPECT_FALSE(ErrorShown(popup));
  EXPECT_TRUE(popup->_button1->Effects()->IsInteractable());
  EXPECT_EQ(prefs_->GetInt(kAttempts), 5);
  ASSERT_EQ(telemetry_->nameFailures.size(), 1u);
  EXPECT_EQ(telemetry_->nameFailures[0].SetUserNameFailedAttempts, 5);
  ExpectGolden("set_name_popup_taken");
  testing::Tap(error->button.Get());
  engine_.RunFor(1.0);
  EXPECT_FALSE(error->IsShown());
  EXPECT_EQ(Top<P_SetNamePopup>(), popup);
  EXPECT_EQ(popup->_inputField->text(), "Zico10");  // kept as typed, to be corrected

  // A new showing (the game started again) reads the stored count.
  popup->Close();
  engine_.RunFor(1.0);
  P_SetNamePopup* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->FailedAttempts(), 5);
}

TEST_F(SetNamePopupTest, AnAcceptedNameResetsTheCountAndHandsOnTheBackendsName) {
  prefs_->SetInt(kAttempts, 2);
  P_SetNamePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // What the field lets through is what the backend gets.
  Confirm(popup, "Libero 7!");
  ASSERT_EQ(accepted_, std::vector<std::string>{"Libero7"});
  EXPECT_EQ(backend_->Store().Find(backend_->CurrentPlayerId())->displayName, "Libero7");
  EXPECT_EQ(prefs_->GetInt(kAttempts), 0);
  EXPECT_EQ(telemetry_->nameSuccesses, std::vector<std::string>{"Libero7"});
  EXPECT_TRUE(telemetry_->nameFailures.empty());
  EXPECT_EQ(Top<P_SetNamePopup>(), nullptr);
}

}  // namespace
}  // namespace zq
