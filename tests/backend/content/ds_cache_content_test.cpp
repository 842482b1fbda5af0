/*
 * Exercises the in-memory caches for announcements, album seasons, global configuration, banners,
 * pending claims and tutorials. Announcements move from the unread lists to the read list when
 * marked, and the read list is sorted at that moment. The tests build some caches directly and
 * reach others through the pool and the locator, where clearing the locator plays the part of a
 * restart. They also pin what the caches answer before anything has been stored.
 */
#include "backend/content/ds_cache_content.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class ContentCachesTest : public ::testing::Test {
 protected:
  // Both stores are static, so they are emptied to keep one test's caches and pooled objects out
  // of the next.
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }
  engine::TestEngine engine_;
};

Server::AnnouncementState Announcement(const std::string& id, const std::string& time = "") {
  Server::AnnouncementState state;
  state.id = id;
  state.timestamp = time;
  return state;
}

// Turns a list into its ids in order, so that one comparison covers both content and order. A null
// list gives no ids, so null and empty look the same here.
std::vector<std::string> Ids(const DS_Cache_Announcements::Entities* list) {
  std::vector<std::string> ids;
  if (list) {
    for (const auto& a : *list) ids.push_back(a->AnnouncementId());
  }
  return ids;
}

// (The announcements outliving a restart in the project container: the start-up's restart test.)
TEST_F(ContentCachesTest, AnnouncementsListForceShowThenOnDemandThenRead) {
  auto cache = std::make_shared<DS_Cache_Announcements>();
  R_Announcements announcements(cache);
  EXPECT_TRUE(announcements.GetAllAnnouncements().empty());  // nothing stored yet
  Server::AnnouncementsData data;
  data.read = {Announcement("r1"), Announcement("r2")};
  data.notRead.onDemand = {Announcement("d1")};
  data.notRead.forceShow = {Announcement("f1"), Announcement("f2")};
  // The groups are filled in a different order from the expected one, so the result must come from
  // the fixed order of the lists: f1 and f2, then d1, then r1 and r2.
  announcements.SetAnnouncementsData(data);
  std::vector<std::string> ids;
  for (const auto& a : announcements.GetAllAnnouncements()) ids.push_back(a->AnnouncementId());
  EXPECT_EQ(ids, (std::vector<std::string>{"f1", "f2", "d1", "r1", "r2"}));
}

TEST_F(ContentCachesTest, MarkingAsReadTakesTheFirstMatchOutOfOneListAndSortsTheReadNewestFirst) {
  // The lists before marking are the same in each row except for on demand; the four columns after
  // it are the state expected once the announcement is marked.
  struct Case {
    const char* name;
    Server::AnnouncementState marked;
    std::vector<std::string> onDemandBefore;
    std::vector<std::string> forceShow, onDemand, read;
    bool pendingToRead;
  };
  const std::vector<Case> cases = {
      // The same id on both lists: only the force-show one goes.
      {"force-show first",
       Announcement("x", "2026-01-05T10:00:00Z"),
       {"x", "d"},
       {"f"},
       {"x", "d"},
       {"x", "r2", "r1"},
       true},
      {"on demand",
       Announcement("d", "2026-01-02T00:00:00Z"),
       {"x", "d"},
       {"x", "f"},
       {"x"},
       {"r2", "d", "r1"},
       true},
      // A time that cannot be read sorts after every dated one.
      {"no time",
       Announcement("d", "soon"),
       {"x", "d"},
       {"x", "f"},
       {"x"},
       {"r2", "r1", "d"},
       true},
      {"last on demand", Announcement("d", ""), {"d"}, {"x", "f"}, {}, {"r2", "r1", "d"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cache = std::make_shared<DS_Cache_Announcements>();
    R_Announcements announcements(cache);
    Server::AnnouncementsData data;
    data.notRead.forceShow = {Announcement("x"), Announcement("f")};
    for (const std::string& id : c.onDemandBefore)
      data.notRead.onDemand.push_back(Announcement(id));
    // The server's order stands until something is marked.
    data.read = {Announcement("r1", "2026-01-01T00:00:00Z"),
                 Announcement("r2", "2026-01-03T00:00:00Z")};
    announcements.SetAnnouncementsData(data);
    // r1 is older than r2 yet comes first, which shows that storing the data does not sort it.
    EXPECT_EQ(Ids(cache->_readAnnouncements.get()), (std::vector<std::string>{"r1", "r2"}));
    // Removes the id from one unread list, adds the marked state to the read list and sorts that
    // list. For "d" dated 2 January, between r1 on the 1st and r2 on the 3rd, the result is r2, d,
    // r1.
    announcements.UpdateAnnouncementAsRead(c.marked);
    auto forceShow = announcements.GetNotReadForceShowAnnouncements();
    EXPECT_EQ(Ids(&forceShow), c.forceShow);
    EXPECT_EQ(Ids(cache->_notReadOnDemandAnnouncements.get()), c.onDemand);
    EXPECT_EQ(Ids(cache->_readAnnouncements.get()), c.read);
    // Follows the on-demand list alone: in the last row it is false although x and f still wait on
    // the force-show list.
    EXPECT_EQ(announcements.GetAnyPendingAnnouncementToRead(), c.pendingToRead);
  }
}

// An id found on neither unread list throws, even when nothing has been stored yet.
TEST_F(ContentCachesTest, MarkingAnUnknownAnnouncementIsAProgrammingError) {
  auto cache = std::make_shared<DS_Cache_Announcements>();
  R_Announcements announcements(cache);
  try {
    announcements.UpdateAnnouncementAsRead(Announcement("gone"));
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Announcement with id: gone not found!");
  }
  // The announcement joins the read list before the search fails, so it stays there after the
  // throw; a caller that catches the error will find it listed as read.
  EXPECT_EQ(Ids(cache->_readAnnouncements.get()), std::vector<std::string>{"gone"});
}

TEST_F(ContentCachesTest, AlbumAndGlobalConfigurationAnswerBeforeAndAfterTheyAreSet) {
  DS_CacheAlbum album;
  struct Case {
    const char* id;
    size_t units;
  };
  // With no seasons held the result is still a usable season carrying the requested id, so callers
  // need no null check.
  EXPECT_EQ(album.GetSeasonById("2025").id, "2025");  // no seasons held at all
  album._seasons = std::make_shared<std::vector<Server::SeasonData>>(2);
  (*album._seasons)[0].id = "2024";
  (*album._seasons)[0].units.resize(2);
  (*album._seasons)[1].id = "2024";  // a second season with the same id is never reached
  // 2024 returns two units, which belong to the first of the two seasons with that id; 2026 is not
  // held and gives a season with that id and no units.
  for (const Case& c : std::vector<Case>{{"2024", 2}, {"2026", 0}}) {
    SCOPED_TRACE(c.id);
    Server::SeasonData season = album.GetSeasonById(c.id);
    EXPECT_EQ(season.id, c.id);
    EXPECT_EQ(season.units.size(), c.units);
  }
  EXPECT_EQ(album._seasons->size(), 2u);  // an unknown id is not stored
  Server::AlbumData reply;
  reply.shouldShowFistTimePopUp = true;
  reply.seasonData.resize(1);
  reply.seasonData[0].id = "2026";
  // Replaces the whole season list and takes over the pop-up flag from the reply, so only 2026 is
  // held afterwards.
  album.SetSeasonInfo(reply);
  ASSERT_EQ(album.GetAll()->size(), 1u);
  EXPECT_TRUE(album.ShouldShowFistTimePopUp);
  // 2024 was dropped by the replacement, so it is now answered like an unknown id, with no units
  // instead of two.
  EXPECT_EQ(album.GetSeasonById("2024").units.size(), 0u);

  DS_Cache_GlobalConfiguration global;
  // The parts of the global configuration are handed out as pointers, and they are null until a
  // configuration is set; callers have to check.
  EXPECT_EQ(global.GetSupportConfiguration(), nullptr);
  EXPECT_EQ(global.GetAssetBundlesConfiguration(), nullptr);
  auto configuration = std::make_shared<Server::GlobalConfiguration>();
  configuration->AssetBundles.autoDownloadBytesSizeLimit = 5e6f;
  global.SetConfiguration(configuration);
  ASSERT_NE(global.GetAssetBundlesConfiguration(), nullptr);
  EXPECT_FLOAT_EQ(global.GetAssetBundlesConfiguration()->autoDownloadBytesSizeLimit, 5e6f);
}

TEST_F(ContentCachesTest, BannersClaimsAndTutorialsAreForgottenByARestart) {
  // Registers a builder for the claims cache only if there is none, so one that is already
  // registered is left as it is.
  if (!UniqueInstanceLocator::HasBuilder<DS_Cache_PendingClaims>()) {
    UniqueInstanceLocator::RegisterClassBuilder<DS_Cache_PendingClaims>(
        [] { return std::make_shared<DS_Cache_PendingClaims>(); });
  }
  ObjectPool::Get<R_Banners>()->SetBannersConfig(std::vector<Server::BannerConfig>(2));
  ObjectPool::Get<R_PendingClaims>()->SetPendingClaims(std::vector<Server::Claim>(3));
  ObjectPool::Get<R_Tutorials>()->SetPendingTutorials(std::make_shared<Server::Tutorials>());
  ASSERT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Banners>()->_banners->size(), 2u);
  // Three claims are already stored, so adding this one must give four, with the new one at the
  // end.
  std::vector<Server::Claim> added(1);
  added[0].id = "new";
  // Taken before the addition and kept, to show that a reader holding the earlier array does not
  // see it grow.
  auto before = ObjectPool::Get<R_PendingClaims>()->GetPendingClaims();
  ObjectPool::Get<R_PendingClaims>()->AddPendingClaims(added);
  auto after = ObjectPool::Get<R_PendingClaims>()->GetPendingClaims();
  ASSERT_EQ(after->size(), 4u);
  EXPECT_EQ(after->back().id, "new");
  EXPECT_EQ(before->size(), 3u);  // a new array: the one handed out before is unchanged
  ASSERT_NE(ObjectPool::Get<R_Tutorials>()->PendingTutorials(), nullptr);
  UniqueInstanceLocator::ClearAll();
  // After the restart the caches hold null, not an empty list, for banners, claims and tutorials
  // alike, so null means that nothing has been loaded yet.
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Banners>()->_banners, nullptr);
  EXPECT_EQ(ObjectPool::Get<R_PendingClaims>()->GetPendingClaims(), nullptr);
  EXPECT_EQ(ObjectPool::Get<R_Tutorials>()->PendingTutorials(), nullptr);
}

}  // namespace
}  // namespace zq
