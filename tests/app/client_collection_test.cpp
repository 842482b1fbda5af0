// The collection screens as a new player reaches them in zq-client by taps from Home, in a
// scripted session with pictures: the forced announcement, the rewards waiting and the name
// (refused when too short); the album with a club opened and another; the announcements with an
// address and a move to the squad; the settings with the music off, the consents, the language
// popup and the game restarting in Spanish. Pictures of the popups and the order of what the log
// says.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "platform/engine/render/picture.h"
#include "tests/app/client_run_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientCollectionTest : public testing::ClientRunFixture {
 protected:
  ClientCollectionTest() : ClientRunFixture("zq-client-collection-") {}
  int Run(std::vector<std::string> script, int64_t frames = 4000) {
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    options.width = 1080;
    options.height = 1920;
    return RunClient(std::move(options));
  }
  // The last picture whose name ends with `-<name>.png`.
  std::optional<fs::path> Shot(const std::string& name) const {
    return ClientRunFixture::Shot(name, true);
  }
  void ExpectShotMatches(const std::string& name, const std::string& golden) {
    ExpectShotMatchesGolden("screens/home", name, golden, true);
  }
};

TEST_F(ClientCollectionTest, ANewPlayerNamesItselfAndGoesThroughAlbumNewsAndSettings) {
  const std::vector<std::string> script = {"wait LegalAcceptAll",
                                           "tap LegalAcceptAll",
                                           "tap LegalAccept",
                                           "wait AnnouncementAction",
                                           "tap AnnouncementClose",
                                           "wait Generic1ButtonPopup",
                                           "tap Button",
                                           "wait ClaimRewards",
                                           "tap ClaimRewards",
                                           "wait SetNameInput",
                                           "type SetNameInput Ab",
                                           "tap SetNameConfirm",
                                           "wait SetNameError",
                                           "pause 0.5",
                                           "type SetNameInput Libero7",
                                           "tap SetNameConfirm",
                                           "wait ExhibitionButton",
                                           "pause 1",
                                           "tap AlbumButton",
                                           "wait Button",
                                           "tap Button",
                                           "wait Club_12",
                                           "tap Club_12",
                                           "pause 1",
                                           "tap Club_3",
                                           "pause 1",
                                           "tap AlbumBack",
                                           "wait ExhibitionButton",
                                           "pause 0.5",
                                           "tap News",
                                           "wait OpenAnnouncement_ann_2",
                                           "pause 0.5",
                                           "tap OpenAnnouncement_ann_2",
                                           "wait AnnouncementAction",
                                           "tap AnnouncementAction",
                                           "pause 0.5",
                                           "tap OpenAnnouncement_ann_1",
                                           "wait AnnouncementAction",
                                           "tap AnnouncementAction",
                                           "wait Squad_Screen",
                                           "pause 1",
                                           "tap TabHome",
                                           "wait ExhibitionButton",
                                           "pause 1",
                                           "tap Settings",
                                           "wait MusicOn",
                                           "tap MusicOn",
                                           "wait MusicOff",
                                           "pause 0.5",
                                           "tap SettingsTerms",
                                           "wait LegalConsentsPopup",
                                           "pause 0.5",
                                           "tap Button",
                                           "pause 0.5",
                                           "tap SettingsLanguage",
                                           "wait Language_es_ES",
                                           "tap Language_es_ES",
                                           "pause 0.5",
                                           "tap LanguageConfirm",
                                           "wait Splash",
                                           "wait ExhibitionButton",
                                           "pause 1",
                                           "quit"};
  ASSERT_EQ(Run(script, 12000), 0);
  for (const char* shot : {"SetNamePopup-open", "AlbumPanel-open", "AnnouncementsScreen-open",
                           "AnnouncementPopup-open", "SettingsPopup-open", "LanguagePopup-open",
                           "ListRewardsPopup-open"}) {
    EXPECT_TRUE(Shot(shot).has_value()) << shot;
  }
  const bool ordered =
      InOrder({"Announcement ann_1 shown", "Announcement ann_2 shown", "Announcement ann_1 shown"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  // The address of ann_2 opened; the move of ann_1 reached the squad screen.
  const auto& urls = engine::Application::OpenedUrls();
  EXPECT_NE(std::find(urls.begin(), urls.end(), "https://example.org/news/42"), urls.end());
  EXPECT_TRUE(Shot("Squad_Screen-open").has_value());
  // The language change restarted the game: the scene chain again after the language popup.
  std::optional<fs::path> language = Shot("LanguagePopup-open");
  std::optional<fs::path> splash = Shot("Splash");
  ASSERT_TRUE(language && splash);
  EXPECT_GT(splash->filename(), language->filename());
}

TEST_F(ClientCollectionTest, ANameAnotherCoachHasIsRefusedAndTheNextOneTaken) {
  const std::vector<std::string> toName = {"wait LegalAcceptAll",
                                           "tap LegalAcceptAll",
                                           "tap LegalAccept",
                                           "wait AnnouncementAction",
                                           "tap AnnouncementClose",
                                           "wait Generic1ButtonPopup",
                                           "tap Button",
                                           "wait ClaimRewards",
                                           "tap ClaimRewards",
                                           "wait SetNameInput"};
  std::vector<std::string> first = toName;
  first.insert(first.end(), {"type SetNameInput Keeper1", "tap SetNameConfirm",
                             "wait ExhibitionButton", "pause 1", "quit"});
  ASSERT_EQ(Run(first), 0);

  // A second device on the same server: a new coach, whose start-up asks for a name again.
  fs::remove(root_ / "data" / "device_id");
  fs::remove(root_ / "data" / "preferences.db");
  fs::remove_all(root_ / "shots");
  std::vector<std::string> taken = toName;
  taken.insert(taken.end(), {"type SetNameInput Keeper1", "tap SetNameConfirm", "wait Button",
                             "pause 1", "quit"});
  ASSERT_EQ(Run(taken), 0);
  EXPECT_TRUE(InOrder({"NameNotAvailable (1058)"}));
  {
    // The error popup over Home; the coach's generated name behind it is random, so its line
    // of the profile bar is painted over before the comparison.
    std::optional<fs::path> shot = Shot("exit");
    ASSERT_TRUE(shot.has_value());
    std::string error;
    std::optional<engine::render::Picture> picture =
        engine::render::Picture::ReadPng(shot->string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    cairo_t* cr = cairo_create(picture->Surface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0.2 * picture->Width(), 0.125 * picture->Height(), 0.55 * picture->Width(),
                    0.06 * picture->Height());
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture->Surface());
    engine::testing_render::ExpectMatchesGolden(
        *picture, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/home/set_name_taken.png");
  }

  // The next start on that device asks again; another name is taken and shown.
  fs::remove_all(root_ / "shots");
  ASSERT_EQ(Run({"wait SetNameInput", "type SetNameInput Keeper2", "tap SetNameConfirm",
                 "wait ExhibitionButton", "pause 1", "quit"}),
            0);
  ExpectShotMatches("exit", "set_name_after_taken.png");
}

}  // namespace
}  // namespace zq
