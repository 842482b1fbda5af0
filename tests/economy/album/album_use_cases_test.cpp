/*
 * Opens the album through its use case and checks which outputs and popups come, and in what
 * order. A recorder takes the albums and a window takes the popups; both append to one shared list
 * of events, so the order between the two kinds can be compared as plain strings. SetUp() wires
 * the services by hand around the cached album that the tests also change and read. Each test
 * adjusts that cache or the season first, then calls Show(), which settles the pending work before
 * any check runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/catalog/ds_cache_catalog_units.h"
#include "economy/album/uc_show_album.h"
#include "tests/economy/economy_fakes.h"
#include "tests/economy/economy_flow_fixture.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

// Records the album outputs and the popups in the order they came.
class AlbumRecorder final : public IShowAlbumOutput {
 public:
  void ShowAlbum(const UserAlbum& album, const Server::AlbumConfiguration&) override {
    albums.push_back(album);
    events->push_back("album");
  }
  std::vector<UserAlbum> albums;
  // The window holds this same list, so a test must clear it in place; putting a new list here
  // would leave the window writing to the old one.
  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
};

class OrderedWindow final : public IUC_ShowWindow {
 public:
  explicit OrderedWindow(std::shared_ptr<std::vector<std::string>> events)
      : events_(std::move(events)) {}
  std::vector<std::shared_ptr<Generic1ButtonPopupParams>> popups;

 protected:
  // The Shower is ignored, so nothing is really opened. A popup of another type fails the
  // assertion, which leaves only this method: the test goes on with no event recorded.
  void ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower) override {
    auto popup = std::dynamic_pointer_cast<Generic1ButtonPopupParams>(params);
    ASSERT_NE(popup, nullptr);
    popups.push_back(popup);
    events_->push_back(popup->Title);
  }

 private:
  std::shared_ptr<std::vector<std::string>> events_;
};

class AlbumUseCasesTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    recorder_ = std::make_shared<AlbumRecorder>();
    // The recorder has to exist first, because the window takes over its event list.
    window_ = std::make_shared<OrderedWindow>(recorder_->events);
    album_ = Containers::Project()->Resolve<DS_CacheAlbum>();
    serverData_ = Containers::Project()->Resolve<IDS_Cache_ServerData>();
    auto localization = std::make_shared<testing::KeyLocalization>();
    services_.outputs = [this] {
      return std::vector<std::shared_ptr<IShowAlbumOutput>>{recorder_};
    };
    services_.catalog = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
    services_.album = album_;
    services_.serverData = serverData_;
    services_.firstTimePopUp =
        std::make_shared<UC_ShowFirstTimePopUp>(album_, window_, localization, nullptr);
    services_.notAvailablePopUp = std::make_shared<UC_ShowNotAvailablePopUp>(window_, localization);
  }
  void Show() {
    // The fixture keeps no hold on the use case once Show() returns, so work still pending in
    // Settle() has to keep alive what it needs.
    std::make_shared<UC_ShowAlbum>(services_)->Show();
    Settle();
  }

  std::shared_ptr<AlbumRecorder> recorder_;
  std::shared_ptr<OrderedWindow> window_;
  std::shared_ptr<DS_CacheAlbum> album_;
  std::shared_ptr<IDS_Cache_ServerData> serverData_;
  ShowAlbumServices services_;
};

TEST_F(AlbumUseCasesTest, ADisabledAlbumShowsOnlyTheNotAvailablePopupAndCallsNothing) {
  int calls = 0;
  backend_->RegisterFunction("GetUserAlbumData", [&calls](const sdk::backend::CloudScriptContext&) {
    ++calls;
    return sdk::backend::CloudScriptOutcome::Ok(sdk::backend::Json::object());
  });
  ASSERT_NE(album_->AlbumConfiguration, nullptr);
  // services_.album is this same cache, so the change reaches the use case without building the
  // services again.
  album_->AlbumConfiguration->featureEnabled = false;
  Show();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(recorder_->albums.empty());
  EXPECT_EQ(*recorder_->events, std::vector<std::string>{"album_popup_title"});
}

TEST_F(AlbumUseCasesTest, TheFirstVisitShowsTheAlbumThenTheExplanationOnceTheServerKnowsItIsSeen) {
  ASSERT_TRUE(album_->AlbumConfiguration && album_->AlbumConfiguration->featureEnabled);
  Show();
  EXPECT_EQ(*recorder_->events,
            (std::vector<std::string>{"album", "album_popup_information_title"}));
  // The next line indexes the list, so the test has to stop here if no album came.
  ASSERT_EQ(recorder_->albums.size(), 1u);
  const UserAlbum& album = recorder_->albums[0];
  // The current season's clubs from the catalog, with the cards the player owns of it.
  const std::string season = serverData_->CurrentSeason();
  ASSERT_EQ(season, "2026");
  ASSERT_NE(album.SeasonConfig, nullptr);
  EXPECT_EQ(album.SeasonConfig->id, season);
  EXPECT_EQ(album.SeasonConfig->GetAllClubs().size(), 40u);
  EXPECT_EQ(album.SeasonConfig->GetNumberOfUnitsFromClub("12"), 22u);
  EXPECT_EQ(album.SeasonUserData.id, season);
  EXPECT_FALSE(album.SeasonUserData.units.empty());
  ASSERT_NE(album.ClubsOrder, nullptr);
  EXPECT_EQ(*album.ClubsOrder, album_->AlbumConfiguration->clubsOrder);
  // The flag has dropped during the first Show(), which is why the second one, run by a new use
  // case object, brings the album alone.
  EXPECT_FALSE(album_->ShouldShowFistTimePopUp);

  // The second opening: the server has the popup as seen.
  recorder_->events->clear();
  Show();
  EXPECT_EQ(*recorder_->events, std::vector<std::string>{"album"});
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(AlbumUseCasesTest, ASeasonOfTheCatalogIsShownAsTheCatalogHoldsIt) {
  auto catalog = UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>();
  ASSERT_TRUE(catalog->IsSeasonCreated("2026"));
  serverData_->SetCurrentSeason("2026");
  Show();
  ASSERT_EQ(recorder_->albums.size(), 1u);
  // Addresses are compared, not contents: the album must point at the catalog's own season, and a
  // copy with equal clubs would fail.
  EXPECT_EQ(recorder_->albums[0].SeasonConfig.get(), &catalog->GetSeasonById("2026"));
  EXPECT_GT(recorder_->albums[0].SeasonConfig->GetAllClubs().size(), 0u);
  EXPECT_TRUE(recorder_->albums[0].Equals(recorder_->albums[0]));
}

}  // namespace
}  // namespace zq
