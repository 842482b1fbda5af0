// CollectionFixture: the collection screens on the bundles the build packed, as Home shows them:
// a UI manager with the scene's popup layers, the shipped localisation tables (English unless a
// test picks another language), an in-memory preferences store, a telemetry recorder, and the
// embedded backend with the game server and a logged-in player behind the backend client.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/localization/localization_manager.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/render/ui_renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/sdk/backend/local_backend.h"
#include "screens/collection/collection_bindings.h"
#include "server/game_server.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "tests/ui/popup_layers.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/buttons/common_button.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/e_layers.h"

namespace zq::testing {

// Keeps every event it is handed, by its class, as the analytics reactions would see them.
class RecordingTelemetry final : public ITelemetryDispatcher {
 public:
  // Tries the known classes in turn and stops at the first that fits, keeping the whole event for
  // a failed name and just the checked field for the others. An event of any other class leaves
  // the lists as they are.
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (auto* failed = dynamic_cast<const SetUserNameFailedTelemetryEvent*>(&event)) {
      nameFailures.push_back(*failed);
    } else if (auto* success = dynamic_cast<const SetUserNameSuccessTelemetryEvent*>(&event)) {
      nameSuccesses.push_back(success->CorrectUserName);
    } else if (auto* unfold = dynamic_cast<const PlayerAlbumClubUnfoldTelemetryEvent*>(&event)) {
      unfolds.push_back(unfold->AlbumClub);
    } else if (dynamic_cast<const PlayerAlbumSectionTelemetryEvent*>(&event) != nullptr) {
      ++albumOpenings;
    } else if (auto* action =
                   dynamic_cast<const AnnouncementActionCompletedTelemetryEvent*>(&event)) {
      actions.push_back(action->AnnouncementId);
    }
    // Outside the chain, so events of classes not kept above count too.
    ++count;
  }
  std::vector<SetUserNameFailedTelemetryEvent> nameFailures;
  std::vector<std::string> nameSuccesses;
  std::vector<PlayerAlbumClubUnfoldTelemetryEvent::Club> unfolds;
  int albumOpenings = 0;
  std::vector<std::string> actions;
  int count = 0;
};

// ASSERT returns from Tap alone: a null button fails the test without a crash, but the calling
// test runs on.
inline void Tap(CommonButton* button) {
  ASSERT_NE(button, nullptr);
  button->OnPointerDown();
  button->OnPointerClick();
}

class CollectionFixture : public ShippedUiFixture {
 protected:
  // Derived fixtures call this before their own set-up, since they build on the preferences, the
  // UI manager and the logged-in player made here.
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterCollectionComponents();
    // A plain pointer: prefs_ stays the owner, so TearDown has to clear it before the member goes.
    engine::Preferences::SetInstance(prefs_.get());
    ui_ = UIManager::Create();
    engine_.Step();
    MakePopupLayers();
    UseLanguage(EGameLanguages::en_GB);
    Containers::Project()->Bind<ITelemetryDispatcher>().FromInstance(telemetry_);
    StartBackend("collection-tester");
  }
  // Clears what outlives a test, the preferences pointer and the localisation builder, before the
  // base tears down. The fixture lets go of its backend before deleting the folder that backend
  // works on.
  void TearDown() override {
    engine::Preferences::SetInstance(nullptr);
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
    backend_.reset();
    // With an error code the removal reports a failure instead of throwing, and the result is
    // ignored, so a leftover folder fails no test.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // The embedded backend on this test's data folder (a second run when called again), with a
  // player logged in by `customId`.
  void StartBackend(const std::string& customId) {
    // A second call opens the same folder_, so the new backend starts from what the first one
    // stored. The clock reads nowMillis_ at each call, and a test moves time by assigning it.
    backend_ = std::make_shared<sdk::backend::LocalBackend>(
        sdk::backend::LocalBackendSettings{folder_, "content/server"}, transport_,
        [this] { return nowMillis_; });
    RegisterGameServer(*backend_);
    Containers::Project()->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
    bool done = false;
    // The callbacks write to a local by reference, so the answer has to come during the wait
    // below. A refused login leaves done false: the test then shows both the backend's error and
    // the timeout.
    backend_->LoginWithCustomID(
        {"", customId, true, std::nullopt}, [&](const sdk::backend::LoginResult&) { done = true; },
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 2.0));
  }

  // The first call loads the tables and registers the manager; later calls initialise that same
  // manager again, so whoever holds it gets the new language without asking the locator anew.
  void UseLanguage(EGameLanguages language) {
    if (!localization_) {
      std::ifstream in(std::string(ZQ_SOURCE_DIR) +
                       "/content/bundles/localization/LocalizatedTexts.json");
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      std::optional<LocalizationTexts> tables = LocalizationTexts::FromJson(text.str(), &error);
      ASSERT_TRUE(tables) << error;
      tables_ = *tables;
      localization_ = std::make_shared<LocalizationManager>();
      // The builder holds its own reference to the manager, which lives on until TearDown
      // unregisters it.
      UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
          [manager = localization_] { return manager; });
    }
    localization_->Init(tables_, language);
  }

  // The top popup, when it is a P.
  template <class P>
  P* Top() {
    // The last opened popup is the top one. Null means that nothing is open or that the top popup
    // is of another class.
    auto opened = ui_->OpenedPopUps();
    if (opened.empty()) return nullptr;
    return dynamic_cast<P*>(&opened.back()->PresenterObject());
  }

  // P just types the result: the params decide what is shown. The second of frames lets the
  // opening finish before a test taps or takes a picture.
  template <class P, class M>
  P* ShowPanel(std::shared_ptr<M> params) {
    ui_->Show(params);
    engine_.RunFor(1.0);
    return Top<P>();
  }

  // Takes the picture's bare name and adds the folder and ".png". A failed render ends here,
  // before the comparison.
  void ExpectGolden(const std::string& name) {
    engine::render::UiRenderer::Options options;
    options.spriteFolders = {std::string(ZQ_SOURCE_DIR) + "/content/bundles"};
    engine::render::UiRenderer renderer(options);
    engine::render::Picture frame(540, 960);
    ASSERT_TRUE(renderer.Render(frame, true));
    engine::testing_render::ExpectMatchesGolden(
        frame, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/collection/" + name + ".png");
  }

  std::string Text(const std::string& key) const { return localization_->GetText(key); }

  // Shared by all fixtures of the process. With the process id it keeps data folders apart, also
  // between test processes running side by side: the third fixture of process 4321 gets
  // "zq_collection_4321_2".
  static inline int counter_ = 0;
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      ("zq_collection_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
  // The backend's time in milliseconds; it stands still unless a test changes it.
  int64_t nowMillis_ = 1767300000000;
  std::unique_ptr<engine::Preferences> prefs_ = engine::Preferences::InMemory();
  std::shared_ptr<RecordingTelemetry> telemetry_ = std::make_shared<RecordingTelemetry>();
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
  UIManager* ui_ = nullptr;
  // Kept after loading, so a change of language reads no file.
  LocalizationTexts tables_;
  std::shared_ptr<LocalizationManager> localization_;
};

}  // namespace zq::testing
