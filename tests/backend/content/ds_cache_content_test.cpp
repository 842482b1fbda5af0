#include "backend/content/ds_cache_content.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class ContentCachesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }
  engine::TestEngine engine_;
};

Server::AnnouncementState Announcement(const std::string& id) {
  Server::AnnouncementState state;
  state.id = id;
  return state;
}

TEST_F(ContentCachesTest, AnnouncementsListForceShowThenOnDemandThenReadAndOutliveARestart) {
  auto cache = std::make_shared<DS_Cache_Announcements>();
  R_Announcements announcements(cache);
  EXPECT_TRUE(announcements.GetAllAnnouncements().empty());  // nothing stored yet
  Server::AnnouncementsData data;
  data.read = {Announcement("r1"), Announcement("r2")};
  data.notRead.onDemand = {Announcement("d1")};
  data.notRead.forceShow = {Announcement("f1"), Announcement("f2")};
  announcements.SetAnnouncementsData(data);
  UniqueInstanceLocator::ClearAll();
  std::vector<std::string> ids;
  for (const auto& a : announcements.GetAllAnnouncements()) ids.push_back(a->AnnouncementId());
  EXPECT_EQ(ids, (std::vector<std::string>{"f1", "f2", "d1", "r1", "r2"}));
}

TEST_F(ContentCachesTest, AlbumAndGlobalConfigurationAnswerBeforeAndAfterTheyAreSet) {
  DS_CacheAlbum album;
  struct Case {
    const char* id;
    size_t units;
  };
  EXPECT_EQ(album.GetSeasonById("2025").id, "2025");  // no seasons held at all
  album._seasons = std::make_shared<std::vector<Server::SeasonData>>(2);
  (*album._seasons)[0].id = "2024";
  (*album._seasons)[0].units.resize(2);
  (*album._seasons)[1].id = "2024";  // a second season with the same id is never reached
  for (const Case& c : std::vector<Case>{{"2024", 2}, {"2026", 0}}) {
    SCOPED_TRACE(c.id);
    Server::SeasonData season = album.GetSeasonById(c.id);
    EXPECT_EQ(season.id, c.id);
    EXPECT_EQ(season.units.size(), c.units);
  }
  EXPECT_EQ(album._seasons->size(), 2u);  // an unknown id is not stored

  DS_Cache_GlobalConfiguration global;
  EXPECT_EQ(global.GetSupportConfiguration(), nullptr);
  EXPECT_EQ(global.GetAssetBundlesConfiguration(), nullptr);
  auto configuration = std::make_shared<Server::GlobalConfiguration>();
  configuration->AssetBundles.autoDownloadBytesSizeLimit = 5e6f;
  global.SetConfiguration(configuration);
  ASSERT_NE(global.GetAssetBundlesConfiguration(), nullptr);
  EXPECT_FLOAT_EQ(global.GetAssetBundlesConfiguration()->autoDownloadBytesSizeLimit, 5e6f);
}

TEST_F(ContentCachesTest, BannersClaimsAndTutorialsAreForgottenByARestart) {
  if (!UniqueInstanceLocator::HasBuilder<DS_Cache_PendingClaims>()) {
    UniqueInstanceLocator::RegisterClassBuilder<DS_Cache_PendingClaims>(
        [] { return std::make_shared<DS_Cache_PendingClaims>(); });
  }
  ObjectPool::Get<R_Banners>()->SetBannersConfig(std::vector<Server::BannerConfig>(2));
  ObjectPool::Get<R_PendingClaims>()->SetPendingClaims(std::vector<Server::Claim>(3));
  ObjectPool::Get<R_Tutorials>()->SetPendingTutorials(std::make_shared<Server::Tutorials>());
  ASSERT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Banners>()->_banners->size(), 2u);
  ASSERT_EQ(ObjectPool::Get<R_PendingClaims>()->GetPendingClaims()->size(), 3u);
  ASSERT_NE(ObjectPool::Get<R_Tutorials>()->PendingTutorials(), nullptr);
  UniqueInstanceLocator::ClearAll();
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Banners>()->_banners, nullptr);
  EXPECT_EQ(ObjectPool::Get<R_PendingClaims>()->GetPendingClaims(), nullptr);
  EXPECT_EQ(ObjectPool::Get<R_Tutorials>()->PendingTutorials(), nullptr);
}

}  // namespace
}  // namespace zq
