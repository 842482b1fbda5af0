// The toolkit's parameters classes: the template and layer each names, and recycling, which
// clears the data of one showing that the class lists and leaves the rest for the next.
#include "ui/presenters/toolkit_params.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/engine/league/league_entity.h"
#include "match/engine/lineup/line_up.h"
#include "match/engine/units/unit.h"
#include "platform/engine/test_engine.h"
#include "ui/presenters/a_presenter.h"

namespace zq {
namespace {

// Checks what a parameters object tells its user, the template's bundle and asset and the layer it
// goes on, and what OnRecycled leaves behind. The recycling blocks fill an object with non-default
// values, call OnRecycled once and compare the fields, so a field that is not cleared shows up as
// data carried into the next showing. The final test covers the presenter side: which view a
// presenter picks up when it is added to an object.
TEST(ToolkitParamsTest, EachClassNamesItsTemplateAndLayer) {
  struct Case {
    std::shared_ptr<AUiPresenterParams> params;
    const char* bundle;
    const char* asset;
    ELayers layer;
  };
  // Held through the base class, so the three getters are tested as virtual calls. SettingsPopup
  // is the one row whose template lives in the home_scene bundle.
  const std::vector<Case> cases = {
      {std::make_shared<CompetitionPanelParams>(), "ui", "CompetitionPanel", ELayers::UPPER_PANEL},
      {std::make_shared<CurrenciesPostrollPanelParams>(), "ui", "CurrenciesPostRollPanel",
       ELayers::UPPER_PANEL},
      {std::make_shared<ImprovePostRollPanelParams>(), "ui", "ImprovePostRollPanel",
       ELayers::UPPER_PANEL},
      {std::make_shared<SetNamePopupParams>(), "ui", "SetNamePopup", ELayers::GENERIC_POPUP},
      {std::make_shared<SettingsPopupParams>(), "home_scene", "SettingsPopup",
       ELayers::GENERIC_POPUP},
      {std::make_shared<SubstitutionPopupParams>(), "ui", "SubstitutionPopup",
       ELayers::GENERIC_POPUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    EXPECT_EQ(c.params->AssetBundleName(), c.bundle);
    EXPECT_EQ(c.params->AssetName(), c.asset);
    EXPECT_EQ(c.params->Container(), c.layer);
  }
}

TEST(ToolkitParamsTest, RecyclingClearsTheShowingsDataTheClassListsAndKeepsTheRest) {
  auto unit = std::make_shared<Unit>();
  // Line-ups only held, never read: a handle that shares a placeholder's life.
  auto placeholder = std::make_shared<int>(0);
  // The aliasing constructor shares the int's control block, so the last release deletes the int
  // and runs no LineUp destructor. The pointer is good for null checks and comparison only;
  // reading through it would be undefined.
  std::shared_ptr<LineUp> lineUp(placeholder, reinterpret_cast<LineUp*>(placeholder.get()));
  {
    SCOPED_TRACE("improve post-roll");
    ImprovePostRollPanelParams p;
    // Pins the default first, because recycling must bring back this key and not an empty text.
    EXPECT_EQ(p.ContinueButtonTextKey, "common_button_ok");
    p.UnitBefore = p.UnitAfter = unit;
    p.OnCloseCallback = [] {};
    p.EnableHeaderButtonsOnClose = p.AnimateComponents = p.ShowResultCard = true;
    p.ContinueButtonTextKey = "common_button_continue";
    p.OnRecycled();
    // Joined with ||, so a single field left set fails the check.
    EXPECT_FALSE(p.UnitBefore || p.UnitAfter || p.OnCloseCallback);
    EXPECT_FALSE(p.EnableHeaderButtonsOnClose || p.AnimateComponents || p.ShowResultCard);
    EXPECT_EQ(p.ContinueButtonTextKey, "common_button_ok");
  }
  {
    SCOPED_TRACE("substitution");
    SubstitutionPopupParams p;
    p.OnOpen = [](P_SubstitutionPopup*) {};
    p.PlayerLineup = p.EnemyLineup = lineUp;
    p.SelectedSlot = 7;
    p.OriginalUnit = unit;
    // One unit in each list, so that the empty checks after recycling mean something.
    p.InvalidUnits = p.AllUnits = p.Squad = {unit};
    p.LeagueEntity =
        std::make_shared<LeagueEntity>(LeagueEntity::UnitBound{}, LeagueEntity::UnitBound{});
    p.OnRecycled();
    EXPECT_FALSE(p.OnOpen || p.PlayerLineup || p.LeagueEntity);
    EXPECT_TRUE(p.InvalidUnits.empty() && p.AllUnits.empty() && p.Squad.empty());
    // Nothing of the last opening reaches the next: not its opponent, slot or outgoing unit.
    EXPECT_EQ(p.EnemyLineup, nullptr);
    EXPECT_EQ(p.SelectedSlot, 0);
    EXPECT_EQ(p.OriginalUnit, nullptr);
  }
  {
    SCOPED_TRACE("currencies post-roll");
    CurrenciesPostrollPanelParams p;
    // The state of a new object, before anything is set: a reward counts as not doubled until a
    // caller says otherwise.
    EXPECT_EQ(p.DoublerRewardState.state, Server::EDoublerRewardState::CanNotBeDoubled);
    p.Currency = {"HC", 20};
    p.GachaId = "daily";
    p.GachaConfiguration = "{}";
    p.OnCurrencyDoubledCallback = [](const Server::DoublerRewardState&, const Server::RewardInfo&) {
    };
    p.OnClose = [] {};
    p.OnRecycled();
    EXPECT_TRUE(p.GachaId.empty() && p.GachaConfiguration.empty());
    EXPECT_FALSE(p.OnCurrencyDoubledCallback || p.OnClose);
    // The currency outlives recycling, so each showing has to set its own amount or it will
    // present the last one, here 20.
    EXPECT_EQ(p.Currency.Amount, 20);
  }
  {
    SCOPED_TRACE("name");
    SetNamePopupParams name;
    name.OnDisplayNameUpdated = [](const std::string&) {};
    name.OnRecycled();
    EXPECT_FALSE(name.OnDisplayNameUpdated);
  }
}

class Viewed : public engine::Component {};
// Both classes are empty; the view type given to APresenter is what decides which component it
// looks for.
class ViewedPresenter : public APresenter<Viewed> {};

TEST(APresenterTest, TakesTheViewOfItsOwnObjectWhenItWakes) {
  engine::TestEngine engine;
  engine::GameObject* with = engine.CreateGameObject("With");
  // The view has to be on the object before the presenter is added, since the presenter looks for
  // it once, on waking.
  Viewed* view = with->AddComponent<Viewed>();
  EXPECT_EQ(with->AddComponent<ViewedPresenter>()->View(), view);
  engine::GameObject* parent = engine.CreateGameObject("Parent");
  parent->AddComponent<Viewed>();
  engine::GameObject* child = engine::CreateGameObject("Child", parent);
  // The search stays on the presenter's own object: the parent has a matching view, and the child
  // still gets null.
  EXPECT_EQ(child->AddComponent<ViewedPresenter>()->View(), nullptr);
}

}  // namespace
}  // namespace zq
