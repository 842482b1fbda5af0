// The settings and language popups out of the packed "home_scene" bundle: the switches (each tap
// a write of the settings, the audio flipped), one close for two taps in a frame, the support
// mail link, the social account's link outcomes, the language choice with its cancel, the same
// language closing without a call, and the order of a change (server, preferences, the consent
// platform's user data, restart) with the codes sent; the golden pictures of both popups.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/profile/uc_set_user_profile_language.h"
#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/content/ds_cache_content.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/i_device_link_system.h"
#include "frame/audio/i_audio.h"
#include "frame/pool/pool_adapter.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/storage/i_user_language_update.h"
#include "frame/storage/player_pref_local_storage.h"
#include "platform/engine/device/application.h"
#include "records/startup_records.h"
#include "screens/collection/p_language_popup.h"
#include "screens/collection/p_settings_popup.h"
#include "server/profile/profile_functions.h"
#include "tests/screens/collection/collection_fixture.h"
#include "ui/manager/general_utils.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/popups/p_generic1_button_popup.h"

namespace zq {
namespace {

// Counts the sounds played and flips a flag at each mute toggle, so two toggles bring the audio
// back to where it was. The calls that set a mute state outright are ignored: the flags show
// toggles alone.
class FakeAudio final : public IAudio {
 public:
  void PlaySound(Sound sound) override { ++played[sound]; }
  void StopSound(Sound) override {}
  void ToggleMuteSound() override { sfxMuted = !sfxMuted, ++toggles; }
  void ToggleMuteMusic() override { musicMuted = !musicMuted, ++toggles; }
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
  std::map<Sound, int> played;
  bool sfxMuted = false;
  bool musicMuted = false;
  int toggles = 0;
};

// Counts the writes of each preferences key.
class CountingStorage final : public PlayerPrefLocalStorage {
 public:
  using PlayerPrefLocalStorage::PlayerPrefLocalStorage;
  // Counts the write and then passes it on, so the preferences behave as usual. Writes made
  // through other setters are not counted.
  void SetString(const std::string& key, const std::string& value) override {
    ++writes[key];
    PlayerPrefLocalStorage::SetString(key, value);
  }
  std::map<std::string, int> writes;
};

// Keeps the latest state and the sequence of calls: the state alone could not tell one re-enabling
// from two.
class SwipeRecorder final : public IUC_UpdateSwipeNavigation {
 public:
  bool IsSwipeNavigationEnabled() override { return enabled; }
  void UpdateEnableSwipeNavigation(bool value) override {
    enabled = value;
    calls.push_back(value);
  }
  void Clear() override {}
  bool enabled = true;
  std::vector<bool> calls;
};

// A social login whose outcomes the test sets: the login's token (empty: it fails) and, per link
// mode, the link's error (nothing: it links).
class ScriptedDeviceLink final : public IDeviceLinkSystem {
 public:
  // Both answers are plain flags. linkedFlag changes only when a test sets it: saving the linked
  // state goes to the saved list and leaves this answer as it was.
  bool IsTheUserLoggedInStorefrontWithFacebook() const override { return loggedIn; }
  bool IsTheUserLinkedWithFacebookStorefront() const override { return linkedFlag; }
  // Succeeds at once, inside the call, as the login and the link below also answer.
  void Initialize(std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
  void LogInWithFacebookStorefront(std::function<void(const std::string&)> onSuccess,
                                   std::function<void()> onFail) override {
    if (token.empty()) {
      onFail();
      return;
    }
    // Set before the callback, so code running in it already finds the user logged in.
    loggedIn = true;
    onSuccess(token);
  }
  void LogOutWithFacebookStorefront() override {
    loggedIn = false;
    // Counts a log-out even when nobody is logged in, so a needless one shows up in the test's
    // number.
    ++logOuts;
  }
  // Notes the attempt before answering, so refused links are listed too. With normalError set to
  // LinkedAccountAlreadyClaimed and forceError empty, a normal try fails and a forced one then
  // succeeds, leaving two entries in links.
  void TryLinkAccountWithFacebook(LinkMode mode, const std::string& used,
                                  std::function<void()> onSuccess,
                                  std::function<void(LinkErrors)> onError) override {
    links.push_back({mode, used});
    auto outcome = mode == LinkMode::Normal ? normalError : forceError;
    if (outcome) {
      onError(*outcome);
    } else {
      onSuccess();
    }
  }
  void LinkAccountWithDevice(const std::string&) override {}
  void SaveUserLinkedWithFacebookStorefront(bool value) override { saved.push_back(value); }
  void LogInBackendWithFacebook(LoginRequest) override {}
  void LoginWithOutStorefront(LoginRequest) override {}

  std::string token = "fb-token";
  std::optional<LinkErrors> normalError;
  std::optional<LinkErrors> forceError;
  bool loggedIn = false;
  bool linkedFlag = false;
  int logOuts = 0;
  std::vector<std::pair<LinkMode, std::string>> links;
  std::vector<bool> saved;
};

// One object behind both interfaces; the number of arguments tells the two Execute calls apart.
// The last argument of each is dropped.
class RecordingCommands final : public ISendScreenTrackingEventCommand,
                                public ISendInteractionEventCommand {
 public:
  void Execute(const std::string& screenName, const std::string&) override {
    screens.push_back(screenName);
  }
  void Execute(const std::string& category, const std::string& action,
               const std::string&) override {
    interactions.push_back(category + "/" + action);
  }
  std::vector<std::string> screens;
  std::vector<std::string> interactions;
};

// The consent platform's user-data update, noting what was stored when it came.
class LanguageUpdateRecorder final : public IUserLanguageUpdate {
 public:
  // The hook runs before the answer, so it sees what was stored before the caller could react to
  // success or failure.
  void UpdateUserData(std::function<void()> onSuccess,
                      std::function<void(const std::string&)> onError) override {
    if (onUpdate) onUpdate();
    if (fail) {
      onError("platform down");
    } else {
      onSuccess();
    }
  }
  std::function<void()> onUpdate;
  bool fail = false;
};

// Adds to the collection fixture the doubles the two popups talk to, while the preferences cache,
// the pool adapter and the language use case are the real ones. A language change therefore goes
// all the way to the embedded backend.
class SettingsPopupsTest : public testing::CollectionFixture {
 protected:
  void SetUp() override {
    CollectionFixture::SetUp();
    // Writes into the same in-memory preferences as the base fixture, with the counting in
    // between.
    storage_ = std::make_shared<CountingStorage>(prefs_.get());
    auto cache = std::make_shared<DS_Cache_PlayerPreferences>(storage_);
    // The builder hands out the one captured cache, so the popups and the helpers below read and
    // write the same settings.
    UniqueInstanceLocator::RegisterClassBuilder<DS_Cache_PlayerPreferences>(
        [cache] { return cache; });
    UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PlayerPreferences>();
    // Removed first, so that an instance the locator may already hold does not answer in place of
    // the recorder.
    UniqueInstanceLocator::Remove<IUC_UpdateSwipeNavigation>();
    UniqueInstanceLocator::RegisterClassBuilder<IUC_UpdateSwipeNavigation>(
        [swipe = swipe_] { return swipe; });
    auto project = Containers::Project();
    project->Bind<IAudio>().FromInstance(audio_);
    project->Bind<IDeviceLinkSystem>().FromInstance(link_);
    // The same recorder is bound under both interfaces, so screens and interactions end up in one
    // object.
    project->Bind<ISendScreenTrackingEventCommand>().FromInstance(commands_);
    project->Bind<ISendInteractionEventCommand>().FromInstance(commands_);
    project->Bind<IUserLanguageUpdate>().FromInstance(languageUpdate_);
    project->Bind<IPoolAdapter>().To<PoolAdapter>().AsSingle();
    project->Bind<ISetUserProfileLanguage>().FromMethod([](di::Container& c) {
      return std::make_shared<UC_SetUserProfileLanguage>(c.Resolve<IPoolAdapter>());
    });
    // A restart is just noted here. The handler captures this fixture, so TearDown has to remove
    // it, or a later test's restart would call into a destroyed object.
    restarts_ = GeneralUtils::OnRestart.Add([this] { order_.push_back("restart"); });
    // The list of opened links belongs to the application, not to this fixture, so links of an
    // earlier test are dropped.
    engine::Application::ClearOpenedUrls();
  }
  void TearDown() override {
    GeneralUtils::OnRestart.Remove(restarts_);
    CollectionFixture::TearDown();
  }

  SettingsPreferences Saved() {
    return UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PlayerPreferences>()
        ->GetSettingsPreferences();
  }
  // Changes the language within the stored record and keeps its other fields. The write this makes
  // is then forgotten, so a test counts its own writes from zero.
  void SaveLanguage(EGameLanguages language) {
    SettingsPreferences settings = Saved();
    settings.Language = language;
    UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PlayerPreferences>()->SetSettingsPreferences(
        settings);
    storage_->writes.clear();
  }

  P_SettingsPopup* OpenSettings() {
    return ShowPanel<P_SettingsPopup>(ObjectPool::Get<SettingsPopupParams>());
  }
  P_LanguagePopup* OpenLanguages() {
    return ShowPanel<P_LanguagePopup>(ObjectPool::Get<LanguagePopupParams>());
  }
  // The shown one-button or two-button popup's title, or empty.
  template <class P>
  P* ShownPopup() {
    // Looks through all objects of the class instead of the top popup, since a closed popup can
    // still be found and an error popup may sit on another layer. Returns the popup itself, or
    // null when none is shown.
    for (P* popup : engine_.FindObjectsOfType<P>()) {
      if (popup->IsShown()) return popup;
    }
    return nullptr;
  }
  // Empty slots of the list are skipped; null means that no button carries the language.
  LanguageButton* ButtonOf(P_LanguagePopup* popup, EGameLanguages language) {
    for (auto& button : popup->_languageButtons) {
      if (button && button->LanguageKey() == language) return button.Get();
    }
    return nullptr;
  }
  // Reads the backend's store directly, past the client. No value means that nothing was found
  // under the key, which keeps "not sent" apart from an empty text.
  std::optional<std::string> ServerLanguage() {
    std::string text;
    if (backend_->Store().ReadData(backend_->CurrentPlayerId(), ProfileFunctions::kLanguageKey,
                                   text) != sdk::backend::LocalPlayerStore::DataOutcome::Found) {
      return std::nullopt;
    }
    return text;
  }

  std::shared_ptr<CountingStorage> storage_;
  std::shared_ptr<FakeAudio> audio_ = std::make_shared<FakeAudio>();
  std::shared_ptr<SwipeRecorder> swipe_ = std::make_shared<SwipeRecorder>();
  std::shared_ptr<ScriptedDeviceLink> link_ = std::make_shared<ScriptedDeviceLink>();
  std::shared_ptr<RecordingCommands> commands_ = std::make_shared<RecordingCommands>();
  std::shared_ptr<LanguageUpdateRecorder> languageUpdate_ =
      std::make_shared<LanguageUpdateRecorder>();
  // Restarts and user-data updates share this list, so one comparison checks both their number and
  // their order.
  std::vector<std::string> order_;
  base::EventHandle restarts_;
};

TEST_F(SettingsPopupsTest, EachSwitchTogglesAndSavesTheWholeRecord) {
  P_SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  // Nothing was saved before this test, so both switches stand at their defaults, on.
  EXPECT_TRUE(popup->_musicSwitch->IsOn());
  EXPECT_TRUE(popup->_soundSwitch->IsOn());
  EXPECT_EQ(commands_->screens, std::vector<std::string>{"Configuracion"});
  ExpectGolden("settings_popup");
  // Forgets whatever opening wrote, so the counts below are those of the taps.
  storage_->writes.clear();

  // Music off: one write, the playlists muted, effects untouched.
  testing::Tap(popup->_musicSwitch->_onButton.Get());
  EXPECT_FALSE(popup->_musicSwitch->IsOn());
  EXPECT_FALSE(Saved().IsMusicEnabled);
  EXPECT_TRUE(Saved().IsSfxEnabled);
  EXPECT_TRUE(audio_->musicMuted);
  // The record is stored whole under one key, so one tap makes one write whichever field changed.
  EXPECT_EQ(storage_->writes["settingsPrefKey"], 1);
  ExpectGolden("settings_popup_music_off");
  // And on again: a second write, the audio as it was.
  testing::Tap(popup->_musicSwitch->_offButton.Get());
  EXPECT_TRUE(Saved().IsMusicEnabled);
  EXPECT_FALSE(audio_->musicMuted);
  // The count runs on from the first tap: two taps, two writes.
  EXPECT_EQ(storage_->writes["settingsPrefKey"], 2);
  // Effects the same way; the language never changes.
  testing::Tap(popup->_soundSwitch->_onButton.Get());
  EXPECT_FALSE(Saved().IsSfxEnabled);
  EXPECT_TRUE(audio_->sfxMuted);
  EXPECT_EQ(Saved().Language, EGameLanguages::en_GB);
  // Two toggles for the music and one for the effects: no tap flipped the audio twice.
  EXPECT_EQ(audio_->toggles, 3);
  EXPECT_EQ(order_, std::vector<std::string>{});
}

TEST_F(SettingsPopupsTest, TwoClosingTapsInOneFrameCloseOnce) {
  P_SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  // The open popup holds swiping back; closing has to give it back.
  EXPECT_FALSE(swipe_->enabled);
  // No frame runs between the two taps, so the popup is still there for the second one and has to
  // ignore it by itself.
  testing::Tap(popup->_closeButton.Get());
  testing::Tap(popup->_backgroundCloseButton.Get());
  engine_.RunFor(1.0);
  EXPECT_EQ(audio_->played[Sound::CancelExit], 1);
  EXPECT_TRUE(swipe_->enabled);
  // Counts just the true values, because the opening has already put a false in the list.
  EXPECT_EQ(std::count(swipe_->calls.begin(), swipe_->calls.end(), true), 1);
  EXPECT_EQ(Top<P_SettingsPopup>(), nullptr);
}

TEST_F(SettingsPopupsTest, TheSupportMailLinkIsEscapedWithBlanksAsPercentTwenty) {
  struct Case {
    const char* name;
    const char* subject;
    const char* body;
    const char* url;
  };
  // {0} to {4} take the last five arguments in order: name, player id, version, platform and
  // country. Text is escaped after filling in, so a blank gives %20 and a plus %2B. In the third
  // case {5} has no argument and the lone brace no end: both stay as text, while {1} still becomes
  // P1.
  const Case cases[] = {
      {"every placeholder", "Help me", "{0} id {1} v{2} on {3} from {4}",
       "mailto:help@example.org?subject=Help%20me&body=zq-client%20id%20P1%20v0.1.0%20on%20Linux%"
       "20from%20ES"},
      {"no placeholder", "Hi", "Plain text + more",
       "mailto:help@example.org?subject=Hi&body=Plain%20text%20%2B%20more"},
      {"a faulty format from the server", "A+B", "{5}{ and {1}",
       "mailto:help@example.org?subject=A%2BB&body=%7B5%7D%7B%20and%20P1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Server::SupportConfiguration support{"help@example.org", c.subject, c.body};
    EXPECT_EQ(P_SettingsPopup::SupportMailUrl(support, "zq-client", "P1", "0.1.0", "Linux", "ES"),
              c.url);
  }
  // The contact button opens the link of the configuration the initial data stored.
  auto global = std::make_shared<DS_Cache_GlobalConfiguration>();
  auto configuration = std::make_shared<Server::GlobalConfiguration>();
  configuration->Support = {"help@example.org", "Help me", "{1} {4}"};
  global->SetConfiguration(configuration);
  // Bound before the popup opens, so that the popup can find this configuration.
  Containers::Project()->Bind<DS_Cache_GlobalConfiguration>().FromInstance(global);
  auto user = UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
  // The id fills {1} and the country {4}: "{1} {4}" becomes "ABC123 BR", with its blank escaped in
  // the link.
  user->PlayfabId = "ABC123";
  user->CountryCode = "BR";
  P_SettingsPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  testing::Tap(popup->_contactButton.Get());
  // Exactly one link: building the addresses above opened none.
  EXPECT_EQ(engine::Application::OpenedUrls(),
            std::vector<std::string>{"mailto:help@example.org?subject=Help%20me&body=ABC123%20BR"});
}

TEST_F(SettingsPopupsTest, TheSocialAccountLinkLeadsByItsOutcome) {
  // What the test taps in the popup that follows the link attempt; Nothing goes with the case that
  // shows no popup.
  enum class Then { Nothing, Button1, Button2, Close };
  struct Case {
    const char* name;
    std::string token;
    std::optional<LinkErrors> normal;
    const char* titleKey;  // the popup shown, or null
    Then then;
    // Compared just for cases without a restart, so the restore case's value is not checked.
    bool connected;  // the look at the end
    int logOuts;
    size_t links;
    int restarts;
  };
  // The outcomes differ in what they leave behind. Restoring keeps the login and restarts after a
  // single link attempt; overriding links a second time by force and needs no restart; closing the
  // question logs out again.
  const std::vector<Case> cases = {
      {"linked", "t", std::nullopt, nullptr, Then::Nothing, true, 0, 1, 0},
      {"already linked", "t", LinkErrors::AccountAlreadyLinked,
       "facebook_already_linked_popup_title", Then::Button1, false, 1, 1, 0},
      {"claimed elsewhere: restore", "t", LinkErrors::LinkedAccountAlreadyClaimed,
       "facebook_restore_popup_title", Then::Button1, true, 0, 1, 1},
      {"claimed elsewhere: override", "t", LinkErrors::LinkedAccountAlreadyClaimed,
       "facebook_restore_popup_title", Then::Button2, true, 0, 2, 0},
      {"claimed elsewhere: closed", "t", LinkErrors::LinkedAccountAlreadyClaimed,
       "facebook_restore_popup_title", Then::Close, false, 1, 1, 0},
      {"another link error", "t", LinkErrors::Undefined, "facebook_generic_error_popup_title",
       Then::Close, false, 1, 1, 0},
      // Never logged in: it stays logged out, with nothing to log out of.
      {"the login failing", "", std::nullopt, "facebook_generic_error_popup_title", Then::Button1,
       false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *link_ = ScriptedDeviceLink();
    // The double was reset through its pointer, so the object bound in the container is still the
    // one in use, now without the flags and lists of the case before.
    link_->token = c.token;
    link_->normalError = c.normal;
    order_.clear();
    P_SettingsPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    // Every case starts from the disconnected look, whatever the one before ended with.
    ASSERT_TRUE(popup->_facebookDisconnectedContainer->ActiveSelf());
    testing::Tap(popup->_facebookDisconnectedButton.Get());
    // Gives the answer's popup time to open before it is looked for.
    engine_.RunFor(1.0);
    if (c.titleKey != nullptr) {
      // The restore question has two buttons, the others one.
      const bool restore = std::string(c.titleKey) == "facebook_restore_popup_title";
      // Exactly one of the two is looked for, so the checks below can tell the kind of popup by
      // which pointer is set.
      auto* one = restore ? nullptr : ShownPopup<P_Generic1ButtonPopup>();
      auto* two = restore ? ShownPopup<P_Generic2ButtonsPopup>() : nullptr;
      ASSERT_TRUE(one != nullptr || two != nullptr);
      EXPECT_EQ(one ? one->ShownTitle() : two->title->Text(), Text(c.titleKey));
      CommonButton* tap = nullptr;
      if (c.then == Then::Button1) tap = one ? one->button.Get() : two->button1.Get();
      if (c.then == Then::Button2) tap = two->button2.Get();
      if (c.then == Then::Close) tap = one ? one->buttonClose.Get() : two->buttonClose.Get();
      testing::Tap(tap);
      engine_.RunFor(1.0);
    }
    // Restoring stores the linked state once, as true, for the game that starts next.
    if (c.restarts > 0) EXPECT_EQ(link_->saved, std::vector<bool>{true});
    EXPECT_EQ(static_cast<int>(order_.size()), c.restarts);
    EXPECT_EQ(link_->logOuts, c.logOuts);
    EXPECT_EQ(link_->links.size(), c.links);
    // The normal try has to come first: force is used only after the player chose to override.
    if (c.links == 2) EXPECT_EQ(link_->links[1].first, LinkMode::Force);
    // After a restart the open popup's look no longer matters, so it is left out.
    if (c.restarts == 0) {
      EXPECT_EQ(popup->_facebookConnectedContainer->ActiveSelf(), c.connected);
      EXPECT_NE(popup->_facebookDisconnectedContainer->ActiveSelf(), c.connected);
    }
    // Disconnecting again from the connected look.
    if (c.connected && c.restarts == 0) {
      // Checked without running a frame: the log-out and the change of look happen within the tap.
      testing::Tap(popup->_facebookConnectedButton.Get());
      EXPECT_FALSE(link_->loggedIn);
      EXPECT_TRUE(popup->_facebookDisconnectedContainer->ActiveSelf());
    }
    // Closed and given its time, so that the next case opens a fresh showing.
    popup->Close();
    engine_.RunFor(1.0);
  }
}

TEST_F(SettingsPopupsTest, CancellingALanguageChoiceRestoresTheSavedOne) {
  // Saved before opening, since the popup marks the stored language; the helper also clears the
  // write counts that the end of this test relies on.
  SaveLanguage(EGameLanguages::fr_FR);
  P_LanguagePopup* popup = OpenLanguages();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_languageButtons.size(), 11u);
  EXPECT_TRUE(ButtonOf(popup, EGameLanguages::fr_FR)->IsSelected());
  // A tap on a language moves the mark and stores nothing; storing is left to the confirm button.
  testing::Tap(ButtonOf(popup, EGameLanguages::ja_JP)->_button.Get());
  EXPECT_TRUE(ButtonOf(popup, EGameLanguages::ja_JP)->IsSelected());
  EXPECT_FALSE(ButtonOf(popup, EGameLanguages::fr_FR)->IsSelected());
  engine_.RunFor(0.5);  // the buttons' looks settle
  ExpectGolden("language_popup_ja_selected");
  testing::Tap(popup->_cancelButton.Get());
  engine_.RunFor(1.0);
  // Read from the closed popup: cancelling has to put its mark back, because the next showing uses
  // the same object, as the comparison further down proves.
  EXPECT_TRUE(ButtonOf(popup, EGameLanguages::fr_FR)->IsSelected());
  EXPECT_FALSE(ButtonOf(popup, EGameLanguages::ja_JP)->IsSelected());
  EXPECT_EQ(popup->CurrentLanguageButton(), ButtonOf(popup, EGameLanguages::fr_FR));
  EXPECT_EQ(Saved().Language, EGameLanguages::fr_FR);
  // Confirming the saved language closes without a call and without a restart.
  P_LanguagePopup* again = OpenLanguages();
  ASSERT_EQ(again, popup);
  testing::Tap(again->_confirmButton.Get());
  engine_.RunFor(1.0);
  EXPECT_EQ(Top<P_LanguagePopup>(), nullptr);
  // The server holds no language at all, not even the saved one, so no call was made.
  EXPECT_FALSE(ServerLanguage().has_value());
  EXPECT_TRUE(order_.empty());
  // Compared as a whole map: reading a key with [] would add it and make the map look written to.
  EXPECT_TRUE(storage_->writes.empty());
  // A choice, a cancel and a confirm together leave a single interaction.
  EXPECT_EQ(commands_->interactions, std::vector<std::string>{"Interacción/CambiarIdioma"});
}

// A language to choose and the code the server has to hold for it.
struct LanguageCase {
  EGameLanguages language;
  const char* code;
  bool userDataFails;  // the restart comes all the same
};

// Takes over the whole settings fixture, so each case starts with its own backend, preferences and
// empty order_.
class LanguageChangeTest : public SettingsPopupsTest,
                           public ::testing::WithParamInterface<LanguageCase> {};

// Each case a run of its own: the change ends in a restart of the game.
TEST_P(LanguageChangeTest, GoesToTheServerThePreferencesTheUserDataAndRestarts) {
  const LanguageCase& c = GetParam();
  SettingsPreferences before = Saved();
  // None of the cases is English, so each choice is a real change and does not end in the short
  // way for the same language.
  before.Language = EGameLanguages::en_GB;
  // Differs from the default, so a change that wrote a fresh record instead of editing the stored
  // one would be noticed.
  before.IsMusicEnabled = false;  // survives the change
  UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PlayerPreferences>()->SetSettingsPreferences(
      before);
  // Reads the server and the preferences at the moment the update arrives. The entry can hold the
  // new code and the new language only if both were stored before that step.
  languageUpdate_->onUpdate = [this] {
    order_.push_back("user data: server " + ServerLanguage().value_or("none") + ", saved " +
                     EGameLanguagesName(Saved().Language));
  };
  languageUpdate_->fail = c.userDataFails;
  P_LanguagePopup* popup = OpenLanguages();
  ASSERT_NE(popup, nullptr);
  testing::Tap(ButtonOf(popup, c.language)->_button.Get());
  // Confirm and cancel come without a frame between them, so the cancel arrives while the change
  // is under way.
  testing::Tap(popup->_confirmButton.Get());
  // While the change runs, a cancel does nothing: the game restarts in the new language.
  testing::Tap(popup->_cancelButton.Get());
  // Frames for the server's answer and the steps that wait for it.
  engine_.RunFor(2.0);
  // The full list has two entries, so the user data is updated once and the game restarts once, in
  // that order. With the failing update of pt_BR the list keeps the same form.
  EXPECT_EQ(order_, (std::vector<std::string>{"user data: server " + std::string(c.code) +
                                                  ", saved " + EGameLanguagesName(c.language),
                                              "restart"}));
  EXPECT_EQ(Saved().Language, c.language);
  // The music stays off and the effects on: the change touched the language alone.
  EXPECT_FALSE(Saved().IsMusicEnabled);
  EXPECT_TRUE(Saved().IsSfxEnabled);
}

// The codes do not follow one pattern: zh_CN goes out as "zh-Hans", while pt_BR and ar_AE drop
// their region. The middle case also lets the user-data update fail.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageChangeTest,
                         ::testing::Values(LanguageCase{EGameLanguages::zh_CN, "zh-Hans", false},
                                           LanguageCase{EGameLanguages::pt_BR, "pt", true},
                                           LanguageCase{EGameLanguages::ar_AE, "ar", false}));

}  // namespace
}  // namespace zq
