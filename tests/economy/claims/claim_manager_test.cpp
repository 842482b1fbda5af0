/*
 * Checks how pending claims decide which badges are on: first the bare rule HasToShowClaim, then
 * ClaimManager with plain badges, then badge components on engine objects. The same claims live in
 * three places that the tests compare: the manager's set, the list in R_PendingClaims and the
 * server's own list. A change is made locally first and sent to the server after, so the three can
 * differ for a while, or for good when the call fails. The paths given to ClaimsInstaller tie a
 * claim group to the ids of badges that lead to it.
 */
#include "economy/claims/claim_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/claims/claim_groups.h"
#include "economy/claims/claimable.h"
#include "economy/claims/claims_installer.h"
#include "economy/claims/uc_claim_completed.h"
#include "frame/locator/containers.h"
#include "records/startup_records.h"
#include "records/tutorial_records.h"
#include "server/claims/claims_functions.h"
#include "server/common/server_function.h"
#include "tests/economy/economy_fixture.h"

namespace zq {
namespace {

Server::Claim MakeClaim(std::string id, const Server::ClaimGroups::GroupName& group,
                        std::vector<std::string> dynamic = {}) {
  return Server::Claim{std::move(id), group, std::move(dynamic)};
}

// A badge that records whether it is on.
class Badge final : public IClaimable {
 public:
  // A plain badge does not register itself. The manager keeps the raw pointer it is given, so a
  // test that adds a badge also removes it before the badge goes out of scope.
  explicit Badge(Server::Claim claim) : claim_(std::move(claim)) {}
  Server::Claim GetClaim() override { return claim_; }
  void On() override { on = true; }
  void Off() override { on = false; }
  bool on = false;

 private:
  Server::Claim claim_;
};

// Paths: the squad tab leads to unit claims; the shop tab to gacha claims.
ClaimPaths Paths() {
  // The key is the group of a pending claim and the values are badge ids: U7 of group Unit lights
  // nav_squad although no claim has that id. Tour gets no entry, which the table below relies on.
  ClaimPaths paths;
  paths.insert({"Unit", {"nav_squad", "squad_sell"}});
  paths.insert({"Gacha", {"nav_shop"}});
  return paths;
}

TEST(HasToShowClaimTest, TheClaimsTable) {
  const ClaimPaths paths = Paths();
  struct Case {
    const char* name;
    std::vector<Server::Claim> pending;
    Server::Claim badge;
    bool shows;
  };
  // A badge shows in three cases: a pending claim has its id and group, its id is listed under the
  // group of a pending claim, or a pending claim whose group has a path names it as a dynamic
  // claim. With U7 of Unit pending, nav_squad is listed under Unit and shows, while nav_shop
  // stands under Gacha and stays off. T1 names tour_button, but Tour has no path, so that badge
  // stays off too.
  const std::vector<Case> cases = {
      {"its own claim is pending",
       {MakeClaim("U1", ClaimGroups::Unit)},
       MakeClaim("U1", ClaimGroups::Unit),
       true},
      {"same id, another group",
       {MakeClaim("U1", ClaimGroups::Formation)},
       MakeClaim("U1", ClaimGroups::Unit),
       false},
      {"nothing pending", {}, MakeClaim("nav_squad", ClaimGroups::Unit), false},
      {"a path member while a unit claim is pending",
       {MakeClaim("U7", ClaimGroups::Unit)},
       MakeClaim("nav_squad", ClaimGroups::Unit),
       true},
      {"a path member of another group",
       {MakeClaim("U7", ClaimGroups::Unit)},
       MakeClaim("nav_shop", ClaimGroups::Gacha),
       false},
      {"dynamic claims of a path group",
       {MakeClaim("gacha_daily", ClaimGroups::Gacha, {"timed_free"})},
       MakeClaim("timed_free", ClaimGroups::Gacha),
       true},
      {"dynamic claims of a group that is no path are passed over",
       {MakeClaim("T1", ClaimGroups::Tour, {"tour_button"})},
       MakeClaim("tour_button", ClaimGroups::Tour),
       false},
      {"a tour claim lights no path member",
       {MakeClaim("T1", ClaimGroups::Tour)},
       MakeClaim("nav_squad", ClaimGroups::Unit),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PendingClaimSet pending(c.pending.begin(), c.pending.end());
    EXPECT_EQ(HasToShowClaim(c.badge, pending, paths).HasToShow(), c.shows);
  }
}

class ClaimManagerTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The loader reads the fixture's members at each load, so a test can clear loadable after the
    // installation. It counts before it answers, so failed loads are counted as well.
    ClaimsInstaller::Install(*Containers::Project(), Paths(),
                             [this](const AssetBundlePath&) -> std::shared_ptr<ClaimGraphic> {
                               ++templateLoads;
                               return loadable ? std::make_shared<ClaimGraphic>() : nullptr;
                             });
    // The repository is filled before Setup() below, so the manager starts with gacha_daily in its
    // set; the tests count on that one claim being there.
    ObjectPool::Get<R_PendingClaims>()->SetPendingClaims(
        {MakeClaim("gacha_daily", ClaimGroups::Gacha, {"timed_free"})});
    // The container hands out the interface; the tests need the concrete manager for State() and
    // Claimables().
    manager =
        std::dynamic_pointer_cast<ClaimManager>(Containers::Resolve<IClaimCompletedManager>());
    manager->Setup();
  }

  std::vector<Server::Claim> Repository() {
    // The list is copied, so a test can keep it while the manager rewrites the repository.
    return *ObjectPool::Get<R_PendingClaims>()->GetPendingClaims();
  }
  std::vector<Server::Claim> ServerPending() {
    // This asks the backend again on each call, so it shows what the server has kept and not what
    // the client believes.
    return ReadServer<Server::GetInitialDataResponse>("GetInitialData").pendingClaims.claims;
  }
  // Counts the calls of `name` and answers them with the game server's own handler.
  void CountCalls(const std::string& name, int& counter) {
    // The request and response types are template arguments and cannot follow from a string, hence
    // the two branches; a name other than "ClaimsCompleted" gets the group handler. The handler
    // refers to the caller's counter, so calls have to be settled before that local goes away.
    if (name == "ClaimsCompleted") {
      ServerFunction::Register<Server::ClaimsCompletedRequest, Server::ClaimsCompletedResponse>(
          *backend_, name,
          [&counter](const sdk::backend::CloudScriptContext& call,
                     const Server::ClaimsCompletedRequest& request) {
            ++counter;
            return ClaimsFunctions::ClaimsCompleted(call, request);
          });
    } else {
      ServerFunction::Register<Server::ClaimGroupCompletedRequest,
                               Server::ClaimGroupCompletedResponse>(
          *backend_, name,
          [&counter](const sdk::backend::CloudScriptContext& call,
                     const Server::ClaimGroupCompletedRequest& request) {
            ++counter;
            return ClaimsFunctions::ClaimGroupCompleted(call, request);
          });
    }
  }

  std::shared_ptr<ClaimManager> manager;
  bool loadable = true;
  int templateLoads = 0;
};

TEST_F(ClaimManagerTest, BadgesFollowThePendingSetAndThePaths) {
  Badge squadTab(MakeClaim("nav_squad", ClaimGroups::Unit));
  Badge timed(MakeClaim("timed_free", ClaimGroups::Gacha));
  Badge unit(MakeClaim("U1", ClaimGroups::Unit));
  manager->AddCreatedClaimable(&squadTab);
  manager->AddCreatedClaimable(&timed);
  manager->AddCreatedClaimable(&unit);
  // Adding a badge sets its state at once from the claims pending at that moment, with no further
  // call.
  EXPECT_FALSE(squadTab.on);
  EXPECT_TRUE(timed.on);  // the start-up's gacha claim names it
  EXPECT_FALSE(unit.on);

  // U1 lights its own badge by equality and the squad tab through the Unit path. U2 has no badge
  // of its own.
  manager->AddClaims({MakeClaim("U1", ClaimGroups::Unit), MakeClaim("U2", ClaimGroups::Unit)});
  EXPECT_TRUE(squadTab.on);
  EXPECT_TRUE(unit.on);

  // The whole group goes, U1 and U2 together. If U2 stayed pending, the squad tab would still be
  // on.
  EXPECT_TRUE(manager->GroupCompleted({ClaimGroups::Unit}));
  EXPECT_FALSE(squadTab.on);
  EXPECT_FALSE(unit.on);
  EXPECT_TRUE(timed.on);
  manager->RemoveDestroyedClaimable(&squadTab);
  manager->RemoveDestroyedClaimable(&timed);
  manager->RemoveDestroyedClaimable(&unit);
}

TEST_F(ClaimManagerTest, AClaimAddedTwiceIsOnceInTheSetAndTwiceInTheRepository) {
  const Server::Claim claim = MakeClaim("3", ClaimGroups::AvailableSlot);
  manager->AddClaims({claim});
  manager->AddClaims({claim});
  // The set holds the slot claim once plus gacha_daily, which makes 2. The repository is appended
  // to without looking for duplicates, so it holds the slot claim twice.
  EXPECT_EQ(manager->State().PendingClaims.size(), 2u);  // with the gacha claim
  const std::vector<Server::Claim> stored = Repository();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), claim), 2);
  // The claim passed here has no dynamic claims while the pending one names timed_free, and it is
  // still found: id and group are what identify a claim. Completing it leaves one slot claim in
  // the set, and writing the set back drops the duplicate from the repository.
  EXPECT_TRUE(manager->ClaimCompleted(MakeClaim("gacha_daily", ClaimGroups::Gacha)));
  EXPECT_EQ(Repository(), std::vector<Server::Claim>{claim});  // rewritten from the set
}

TEST_F(ClaimManagerTest, OnlyTheLastOfTwoEqualBadgesIsManaged) {
  Badge first(MakeClaim("U1", ClaimGroups::Unit));
  Badge second(MakeClaim("U1", ClaimGroups::Unit));
  manager->AddCreatedClaimable(&first);
  manager->AddCreatedClaimable(&second);
  // The badges are kept in a map by claim, so the second took the place of the first, which no
  // longer hears of changes.
  manager->AddClaims({MakeClaim("U1", ClaimGroups::Unit)});
  EXPECT_FALSE(first.on);
  EXPECT_TRUE(second.on);
  // The older badge going away leaves the newer one registered.
  manager->RemoveDestroyedClaimable(&first);
  ASSERT_EQ(manager->Claimables().size(), 1u);
  EXPECT_EQ(manager->Claimables().begin()->second, &second);
  manager->RemoveDestroyedClaimable(&second);
  EXPECT_TRUE(manager->Claimables().empty());
}

TEST_F(ClaimManagerTest, BadgeTemplatesLoadOnceAndAFailedLoadRunsNothing) {
  const AssetBundlePath path(std::make_shared<AssetBundleName>("ui"),
                             std::make_shared<AssetPrebafName>("ClaimBadge"));
  int arrived = 0;
  ClaimGraphic* first = nullptr;
  manager->GetClaimGraphicPrefab(path, [&](ClaimGraphic* g) {
    ++arrived;
    first = g;
  });
  // The second request gets the template kept from the first, so the pointers match and the load
  // count stays at 1. Both callbacks have run before the calls return, which is why nothing is
  // settled before the checks.
  manager->GetClaimGraphicPrefab(path, [&](ClaimGraphic* g) {
    ++arrived;
    EXPECT_EQ(g, first);
  });
  EXPECT_EQ(arrived, 2);
  EXPECT_EQ(templateLoads, 1);

  loadable = false;
  const AssetBundlePath missing(std::make_shared<AssetBundleName>("ui"),
                                std::make_shared<AssetPrebafName>("Missing"));
  manager->GetClaimGraphicPrefab(missing, [&](ClaimGraphic*) { ++arrived; });
  // A failed load is remembered for its path and not tried again: one load for ClaimBadge and one
  // for Missing make 2. Callers whose template is missing never hear back.
  manager->GetClaimGraphicPrefab(missing, [&](ClaimGraphic*) { ++arrived; });
  EXPECT_EQ(arrived, 2);
  EXPECT_EQ(templateLoads, 2);
}

TEST_F(ClaimManagerTest, CompletingTheSameClaimTwiceCallsTheServerOnce) {
  int calls = 0;
  CountCalls("ClaimsCompleted", calls);
  auto useCase = Containers::Resolve<IUC_ClaimCompleted>();
  const Server::Claim claim = MakeClaim("gacha_daily", ClaimGroups::Gacha);
  int done = 0;
  // The claim leaves the local set before the server answers. That is why the second call finds
  // nothing to complete, calls back at once and sends nothing.
  useCase->ClaimCompleted(claim, [&] { ++done; });
  EXPECT_EQ(done, 0);  // waits for the server
  useCase->ClaimCompleted(claim, [&] { ++done; });
  EXPECT_EQ(done, 1);  // nothing pending any more: at once
  Settle();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fatalErrors, 0);
}

TEST_F(ClaimManagerTest, CompletingAGroupWithNothingPendingSendsNothingYetRefreshesTheBadges) {
  int calls = 0;
  CountCalls("ClaimGroupCompleted", calls);
  Badge squadTab(MakeClaim("nav_squad", ClaimGroups::Unit));
  manager->AddCreatedClaimable(&squadTab);
  // The badge is switched on after it was added, since adding it would set its state from the
  // pending claims.
  squadTab.On();  // stale state that the refresh corrects
  bool done = false;
  Containers::Resolve<IUC_ClaimCompleted>()->GroupCompleted({ClaimGroups::Unit},
                                                            [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(squadTab.on);
  // Pending calls are given time to arrive before the count is read; otherwise a call sent late
  // would go unnoticed.
  Settle();
  EXPECT_EQ(calls, 0);
  manager->RemoveDestroyedClaimable(&squadTab);
}

TEST_F(ClaimManagerTest, TheServerKeepsWhatThePlayerHasSeen) {
  // The title's starting state holds the daily gacha claim and a tour encounter's.
  const Server::Claim tour =
      MakeClaim("tour_worldToursEncounter3", ClaimGroups::Tour, {"tour_world"});
  // The starting list is asserted so that the later check shows a removal: two claims before, and
  // only the tour claim after gacha_daily is completed.
  ASSERT_EQ(ServerPending(),
            (std::vector<Server::Claim>{
                MakeClaim("gacha_daily", ClaimGroups::Gacha, {"timed_free"}), tour}));
  auto useCase = Containers::Resolve<IUC_ClaimCompleted>();
  bool done = false;
  useCase->ClaimCompleted(MakeClaim("gacha_daily", ClaimGroups::Gacha), [&] { done = true; });
  Settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(ServerPending(), std::vector<Server::Claim>{tour});
  EXPECT_EQ(fatalErrors, 0);
}

TEST_F(ClaimManagerTest, AFailedCompletionReachesTheFatalHandlerAndKeepsTheLocalChange) {
  backend_->RegisterFunction("ClaimGroupCompleted", [](const sdk::backend::CloudScriptContext&) {
    return sdk::backend::CloudScriptOutcome::Fail("JavascriptException", "scripted failure");
  });
  bool done = false;
  Containers::Resolve<IUC_ClaimCompleted>()->GroupCompleted({ClaimGroups::Gacha},
                                                            [&] { done = true; });
  Settle();
  // A failure never reaches the caller's callback; it shows only in the fatal handler. The claim
  // stays removed locally, so client and server now disagree about it.
  EXPECT_FALSE(done);
  EXPECT_EQ(fatalErrors, 1);
  EXPECT_TRUE(manager->State().PendingClaims.empty());
}

TEST_F(ClaimManagerTest, TheServerRefusesWhatIsNotAClaim) {
  using sdk::backend::Json;
  struct Case {
    const char* name;
    const char* function;
    Json args;
  };
  // Group names are matched by case: "gacha" is refused where "Gacha" is a group. The third row
  // uses an id that is really pending, so the unknown group alone has to cause the refusal.
  const std::vector<Case> cases = {
      {"an empty list", "ClaimsCompleted", Json{{"claimsCompleted", Json::array()}}},
      {"a claim without id", "ClaimsCompleted",
       Json{{"claimsCompleted", Json::array({Json{{"groupName", Json{{"Value", "Gacha"}}}}})}}},
      {"an unknown group", "ClaimsCompleted",
       Json{{"claimsCompleted",
             Json::array({Json{{"id", "gacha_daily"}, {"groupName", Json{{"Value", "Nope"}}}}})}}},
      {"a list that is not one", "ClaimsCompleted", Json{{"claimsCompleted", 5}}},
      {"an unknown group to complete", "ClaimGroupCompleted",
       Json{{"claimGroup", Json{{"groupName", Json{{"Value", "gacha"}}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments go out as raw JSON, because the typed requests could not carry a number in
    // place of a list.
    auto reply = ReadServer<Server::ServerResponse>(c.function, c.args);
    EXPECT_EQ(reply.errorCode, Server::EErrorCodes::INVALID_INPUT);
    // Both starting claims must survive each row, so a refused request removes nothing.
    EXPECT_EQ(ServerPending().size(), 2u);
  }
}

// Badge components on a screen element, with a badge template made in code.
class ClaimableTest : public testing::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    RegisterClaimComponents();
    engine::GameObject* holder = engine_.CreateGameObject("Templates");
    // The holder is switched off and not the template, so the off state stays outside the object
    // that the badges copy.
    holder->SetActive(false);
    engine::GameObject* badge = engine_.CreateGameObject("ClaimBadge", holder);
    template_ = badge->AddComponent<ClaimGraphic>();
    ClaimsInstaller::Install(*Containers::Project(), Paths(),
                             [this](const AssetBundlePath&) -> std::shared_ptr<ClaimGraphic> {
                               // The engine owns the template: a view of it, not an owner.
                               return std::shared_ptr<ClaimGraphic>(template_,
                                                                    [](ClaimGraphic*) {});
                             });
    manager =
        std::dynamic_pointer_cast<ClaimManager>(Containers::Resolve<IClaimCompletedManager>());
    manager->Setup();
  }

  // A badge on a new tab object, with its editor fields set before it wakes.
  template <class T>
  T* MakeBadge(const std::string& tab, const std::string& id, const std::string& group) {
    engine::GameObject* parent = engine_.CreateGameObject(tab);
    engine::GameObject* object = engine_.CreateGameObject("Badge", parent);
    // On an active object the component could wake inside AddComponent, before its claim id and
    // group are filled in.
    object->SetActive(false);
    T* badge = object->AddComponent<T>();
    badge->claimGraphicBundle = "ui";
    badge->claimGraphicAsset = "ClaimBadge";
    badge->claimId = id;
    badge->group = group;
    object->SetActive(true);
    return badge;
  }

  ClaimGraphic* template_ = nullptr;
  std::shared_ptr<ClaimManager> manager;
};

TEST_F(ClaimableTest, ABadgeShowsWhileItsClaimOrAClaimItLeadsToIsPending) {
  auto* tab = MakeBadge<Claimable>("SquadTab", "nav_squad", "Unit");
  auto* own = MakeBadge<Claimable>("UnitCard", "U7", "Unit");
  EXPECT_FALSE(tab->IsOn());
  EXPECT_FALSE(own->IsOn());
  manager->AddClaims({MakeClaim("U7", ClaimGroups::Unit)});
  EXPECT_TRUE(tab->IsOn());
  EXPECT_TRUE(own->IsOn());
  // The badge is the template's copy under the badge, named after the tab and the template.
  ASSERT_EQ(tab->GetGameObject().ChildCount(), 1u);
  const engine::GameObject* shown = tab->GetGameObject().Child(0);
  EXPECT_EQ(shown->Name(), "SquadTabClaimBadge");

  // Disabled, a badge is no longer managed: it keeps its state until enabled again.
  own->GetGameObject().SetActive(false);
  // The disabled badge is out of the manager's reach, so only the tab turns off here.
  manager->GroupCompleted(Server::ClaimGroup{ClaimGroups::Unit});
  EXPECT_FALSE(tab->IsOn());
  // U8 lights the tab through the Unit path but is not the card's claim. When the card is enabled
  // again it is judged anew against the set, where U7 is gone, and turns off.
  manager->AddClaims({MakeClaim("U8", ClaimGroups::Unit)});
  EXPECT_TRUE(tab->IsOn());
  own->GetGameObject().SetActive(true);
  EXPECT_FALSE(own->IsOn());  // its own claim U7 is no longer pending
}

TEST_F(ClaimableTest, ADynamicBadgeIsManagedOnlyOnceItsClaimIsSet) {
  auto* card = MakeBadge<DynamicClaimable>("ListItem", "", "");
  manager->AddClaims({MakeClaim("F1", ClaimGroups::Formation)});
  EXPECT_FALSE(card->IsOn());
  // With an empty id and group the badge is awake but not registered, so the claim added above
  // cannot reach it.
  EXPECT_TRUE(manager->Claimables().empty());
  // Setting the claim registers the badge and judges it at once; F1 was already pending, so no new
  // AddClaims() is needed.
  card->SetIdAndGroup("F1", ClaimGroups::Formation);
  EXPECT_TRUE(card->IsOn());
  // Set to another claim: off, and the first claim no longer names it.
  card->SetIdAndGroup("F2", ClaimGroups::Formation);
  EXPECT_FALSE(card->IsOn());
  // One entry proves that F1 was taken out when F2 came in; a leftover would make it 2 and keep a
  // second pointer to the same badge.
  EXPECT_EQ(manager->Claimables().size(), 1u);
}

}  // namespace
}  // namespace zq
