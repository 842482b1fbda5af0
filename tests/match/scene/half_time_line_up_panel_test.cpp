// The half-time substitutions panel: subscribed to the substitutions left exactly while shown,
// its caption following each count with the maximum kept, the stats panel handed the current
// count, play resuming the game once, and the shipped panel drawn as a player sees it.
#include "match/scene/p_half_time_line_up_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/ui/event_system.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

using testing::ElevenLineUp;

// The substitution count's subscription, as the half-time cache keeps it.
class FakeSubscription final : public IUC_AvailableSubstitutionsSubscription {
 public:
  void Subscribe(const Handler& handler) override { handlers.push_back(handler); }
  void Unsubscribe(const Handler& handler) override {
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
      if (*it == handler) {
        handlers.erase(it);
        ++unsubscribed;
        return;
      }
    }
  }
  void Raise(int available) {
    for (Handler handler : std::vector<Handler>(handlers)) handler(available);
  }
  std::vector<Handler> handlers;
  int unsubscribed = 0;
};

class HalfTimeLineUpPanelTest : public testing::HostScene {
 protected:
  void SetUp() override {
    HostScene::SetUp();
    root_->SetActive(false);  // the field stays out of the panel's pictures
    auto scene = std::make_shared<di::Container>(Containers::Project());
    scene->Bind<IUC_AvailableSubstitutionsSubscription>().FromInstance(
        std::static_pointer_cast<IUC_AvailableSubstitutionsSubscription>(subscription_));
    Containers::SetScene(scene);
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_HalfTimeLineUpPanel>(
        "ui_half_time", "HalfTimeLineUp_Panel", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    template_ = load.Value();
    panel_ = ObjectPool::Get(*template_, root_->Parent());
    ASSERT_NE(panel_, nullptr);
  }

  std::shared_ptr<HalfTimeLineUpPanelParams> Params(int available) {
    auto params = ObjectPool::Get<HalfTimeLineUpPanelParams>();
    params->Setup(
        ElevenLineUp("p"), ElevenLineUp("o"), available, 3,
        MatchStatus{"Lions FC", "Harbour Town", 2, 1, 2700}, [this] { ++resumed_; }, std::nullopt);
    return params;
  }

  std::shared_ptr<FakeSubscription> subscription_ = std::make_shared<FakeSubscription>();
  std::shared_ptr<P_HalfTimeLineUpPanel> template_;
  P_HalfTimeLineUpPanel* panel_ = nullptr;
  int resumed_ = 0;
};

TEST_F(HalfTimeLineUpPanelTest, TheCaptionFollowsEachSubstitutionWhileShownAndTheMaximumStays) {
  panel_->Show(Params(3));
  ASSERT_EQ(subscription_->handlers.size(), 1u);
  EXPECT_EQ(panel_->AvailableSubstitutionsText(), "Substitutions left: 3/3");
  for (int left : {2, 1, 0, 1}) {
    subscription_->Raise(left);
    EXPECT_EQ(panel_->AvailableSubstitutions(), left);
    EXPECT_EQ(panel_->AvailableSubstitutionsText(),
              "Substitutions left: " + std::to_string(left) + "/3");
  }
  // Play resumes the game once and closes; the subscription goes with the showing.
  engine_.Step();
  ASSERT_TRUE(engine::EventSystem::Ensure().Tap(panel_->_playButton->GetGameObject()));
  EXPECT_EQ(resumed_, 1);
  EXPECT_TRUE(subscription_->handlers.empty());
  EXPECT_EQ(subscription_->unsubscribed, 1);
  subscription_->Raise(3);
  EXPECT_EQ(panel_->AvailableSubstitutions(), 1);
}

TEST_F(HalfTimeLineUpPanelTest, AShowingAgainTakesTheCountItIsGivenAndSubscribesOnce) {
  panel_->Show(Params(3));
  subscription_->Raise(1);
  panel_->Close();
  engine_.RunFor(1.0);
  // Back from the stats panel, which hands the count over in its parameters.
  panel_ = ObjectPool::Get(*template_, root_->Parent());
  panel_->Show(Params(1));
  EXPECT_EQ(subscription_->handlers.size(), 1u);
  EXPECT_EQ(panel_->AvailableSubstitutionsText(), "Substitutions left: 1/3");
  EXPECT_EQ(panel_->defaultBackButton(), nullptr);
}

TEST_F(HalfTimeLineUpPanelTest, ThePanelMatchesItsGoldenPicture) {
  auto params = Params(2);
  const char* names[] = {"Ana",  "Bruno", "Carla", "Dario", "Elif", "Femi",
                         "Gala", "Hugo",  "Iris",  "Jon",   "Kai"};
  size_t i = 0;
  for (const std::shared_ptr<Unit>& unit : params->PlayerLineUp->GetUnits()) {
    if (!unit || i >= std::size(names)) continue;
    unit->name = names[i++];
    unit->surname = "Lund";
  }
  panel_->Show(params);
  panel_->SelectFieldUnit(2);
  engine_.RunFor(1.0);
  engine::testing_render::ExpectMatchesGolden(
      Draw(), std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/half_time_line_up.png");
}

}  // namespace
}  // namespace zq
