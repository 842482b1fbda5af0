// The synergy feedback on the shipped line-up field: the sound over changing counts of met
// synergies, arrows between slots from the anchors the line and column differences choose,
// lines into a field area ending on the area's edge and drawn beneath the arrows, a synergy on
// its own slot only colouring it, a centred star row, and entries that name no slot.
#include "screens/home/p_synergy_feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "frame/audio/i_audio.h"
#include "platform/engine/game_object.h"
#include "screens/home/home_bindings.h"
#include "screens/home/p_line_up_card_container.h"
#include "screens/home/p_line_up_field.h"
#include "screens/home/p_line_up_widgets.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/libraries/stars_library.h"

namespace zq {
namespace {

class RecordingAudio final : public IAudio {
 public:
  std::vector<Sound> played;
  void PlaySound(Sound s) override { played.push_back(s); }
  void StopSound(Sound) override {}
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
};

SynergyFeedbackData Entry(int condition, int from, int to, bool active, bool isArea = false,
                          Rarity metal = Rarity::SILVER, int stars = 2) {
  SynergyFeedbackData data;
  data.condition.position = condition;
  data.condition.metal = metal;
  data.condition.stars = stars;
  data.condition.isActive = active;
  data.modifier.slotFrom = from;
  data.modifier.slotTo = to;
  data.modifier.isArea = isArea;
  return data;
}

// `active` met and `inactive` unmet synergies, each an arrow between two midfield slots.
std::vector<SynergyFeedbackData> Synergies(int active, int inactive) {
  std::vector<SynergyFeedbackData> out;
  for (int i = 0; i < active + inactive; ++i) out.push_back(Entry(12, 12, 13 + i % 3, i < active));
  return out;
}

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
  return image ? image->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// World point of a rectangle's pivot.
engine::Vector2 PivotOf(const engine::RectTransform& rect) {
  const engine::Vector3 p = rect.WorldPosition();
  return {p.x, p.y};
}

class SynergyFeedbackTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    // The home components first: the bundles read their templates when registered.
    RegisterHomeComponents();
    ShippedUiFixture::SetUp();
    Containers::Project()->Bind<IAudio>().FromInstance(audio_);
    // The bundles open over the first frames; later loads from them are at once.
    for (const char* bundle : {"units", "libraries", "ui_shared", "ui", "ui_lineup"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    Load<P_SynergyArrow>("ui", "SynergyArrow");
    prefab_ = Load<P_LineUpField>("ui_lineup", "LineUpField");
    ASSERT_TRUE(prefab_);
    engine::GameObject* root = engine_.CreateGameObject("Root");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    field_ = ObjectPool::Get<P_LineUpField>(*prefab_, root);
    ASSERT_NE(field_, nullptr);
    feedback_ = field_->_synergyFeedback.Get();
    ASSERT_NE(feedback_, nullptr);
    ASSERT_EQ(feedback_->slots.size(), 24u);
    feedback_->Setup([this] { ++ready_; });
    ASSERT_EQ(ready_, 1);
  }

  template <class T>
  std::shared_ptr<T> Load(const std::string& bundle, const std::string& asset) {
    auto& load =
        ObjectPool::Get<UC_LoadAsset>()->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled)
        << bundle << "/" << asset << ": " << load.Error().ToString();
    return load.State() == IBasePromise::EPromiseState::Fulfilled ? load.Value() : nullptr;
  }
  P_LineUpCardContainer& Slot(int i) { return *feedback_->slots[static_cast<size_t>(i)]; }
  SynergyFeedbackAreaAnchors& Areas() { return *feedback_->fieldAreaFeedback; }

  std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
  std::shared_ptr<P_LineUpField> prefab_;
  P_LineUpField* field_ = nullptr;
  P_SynergyFeedback* feedback_ = nullptr;
  int ready_ = 0;
};

TEST_F(SynergyFeedbackTest, TheSoundFollowsTheCountOfMetSynergiesButNeverFromZero) {
  struct Step {
    int active;
    int inactive;
    std::vector<Sound> sounds;
  };
  const std::vector<Step> steps = {
      {2, 1, {}},                   // the first drawing after set-up is silent
      {3, 0, {Sound::SynergyOn}},   // 2 -> 3
      {3, 1, {}},                   // unchanged count
      {0, 3, {Sound::SynergyOff}},  // 3 -> 0
      {2, 0, {}},                   // 0 -> 2 starts from zero
      {1, 0, {Sound::SynergyOff}},  // 2 -> 1
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    audio_->played.clear();
    feedback_->Refresh(Synergies(steps[i].active, steps[i].inactive));
    EXPECT_EQ(audio_->played, steps[i].sounds) << "step " << i;
    EXPECT_EQ(feedback_->CurrentActiveSynergies(), steps[i].active) << "step " << i;
    EXPECT_EQ(feedback_->Arrows().size(), static_cast<size_t>(steps[i].active + steps[i].inactive))
        << "the arrows of the last drawing only, step " << i;
  }
  // Clearing forgets the count: the next drawing is silent again.
  feedback_->Clear();
  feedback_->Setup([] {});
  audio_->played.clear();
  feedback_->Refresh(Synergies(3, 0));
  EXPECT_TRUE(audio_->played.empty());
}

TEST_F(SynergyFeedbackTest, AnArrowRunsFromTheAnchorsItsLineAndColumnDifferencesChoose) {
  // Slot 8 (line 2, column 2) to slot 14 (line 3, column 3): line difference -1, column -1,
  // which leaves from anchor 5 and arrives at anchor 7.
  feedback_->Refresh({Entry(8, 8, 14, true, false, Rarity::GOLD)});
  ASSERT_EQ(feedback_->Arrows().size(), 1u);
  P_SynergyArrow& arrow = *feedback_->Arrows()[0];
  const engine::Vector2 origin = Slot(8).GetAnchorPosition(5);
  const engine::Vector2 destination = Slot(14).GetAnchorPosition(7);
  engine::RectTransform* body = RectOf(arrow.arrowImage);
  ASSERT_NE(body, nullptr);
  const engine::Vector2 at = PivotOf(*body);
  EXPECT_NEAR(at.x, origin.x, 0.01);
  EXPECT_NEAR(at.y, origin.y, 0.01);
  // Turned from straight up toward the destination and as long as the way there.
  const engine::Vector2 way = destination - origin;
  EXPECT_NEAR(body->LocalEulerAngles().z, std::atan2(-way.x, way.y) * 180 / 3.14159265f, 0.01);
  EXPECT_NEAR(body->SizeDelta().y * body->LossyScale().y, way.Magnitude(), 0.05);
  // A met gold condition: the glowing sprite, the glow shown, both in the gold glow colour.
  EXPECT_EQ(arrow.arrowImage->GetSprite().name, arrow.arrowGlowSprite.name);
  EXPECT_TRUE(arrow.glowFxImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(arrow.arrowImage->GetColor(), arrow.goldGlowColor);
  EXPECT_EQ(arrow.glowFxImage->GetColor(), arrow.goldGlowColor);
  // The condition's slot shows its stars; its anchors move out around them.
  EXPECT_TRUE(Slot(8).synergyStarCondition->IsVisible());
}

TEST_F(SynergyFeedbackTest, AnUnmetArrowTakesItsMetalsColourAndAnUnknownMetalLeavesItAsItIs) {
  feedback_->Refresh({Entry(8, 8, 13, false, false, Rarity::BRONZE)});
  ASSERT_EQ(feedback_->Arrows().size(), 1u);
  P_SynergyArrow* arrow = feedback_->Arrows()[0];
  EXPECT_EQ(arrow->arrowImage->GetSprite().name, arrow->arrowSprite.name);
  EXPECT_FALSE(arrow->glowFxImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(arrow->arrowImage->GetColor(), arrow->bronzeColor);

  const engine::Color before = arrow->arrowImage->GetColor();
  arrow->SetInfo(Entry(8, 8, 13, false, false, static_cast<Rarity>(7)), {0, 0}, {0, 50});
  EXPECT_EQ(arrow->arrowImage->GetColor(), before);
}

TEST_F(SynergyFeedbackTest, ALineIntoAnAreaEndsOnTheAreasEdgeBeneathTheArrows) {
  // Slot 13 is on line 3: toward the midfield it leaves from anchor 0 and, lying below the
  // attack's edge, ends on the midfield's lower edge.
  feedback_->Refresh({Entry(8, 8, 13, true), Entry(13, 13, 1, true, true)});
  ASSERT_EQ(feedback_->Lines().size(), 1u);
  ASSERT_EQ(feedback_->Arrows().size(), 1u);
  EXPECT_EQ(feedback_->CurrentActiveSynergies(), 2);
  P_SynergyLine& line = *feedback_->Lines()[0];
  EXPECT_EQ(line.GetGameObject().SiblingIndex(), 0) << "lines are drawn first";
  EXPECT_EQ(line.arrowImage->GetSprite().name, line.glowSprite.name);

  const engine::Vector2 origin = Slot(13).GetAnchorPosition(0);
  engine::RectTransform* overlay = Areas().rectTransform.Get();
  engine::Vector2 originLocal;
  ASSERT_TRUE(overlay->WorldToLocal(origin, originLocal));
  ASSERT_LT(originLocal.y, 319);
  engine::RectTransform* body = RectOf(line.arrowImage);
  const engine::Vector2 at = PivotOf(*body);
  EXPECT_NEAR(at.x, origin.x, 0.01);
  EXPECT_NEAR(at.y, origin.y, 0.01);
  // The far end, pushed a little past the edge, lies at local height -133 less the overshoot.
  const float angle = body->LocalEulerAngles().z * 3.14159265f / 180;
  const float length = body->SizeDelta().y * body->LossyScale().y;
  const engine::Vector2 end{origin.x - std::sin(angle) * length,
                            origin.y + std::cos(angle) * length};
  engine::Vector2 endLocal;
  ASSERT_TRUE(overlay->WorldToLocal(end, endLocal));
  const float scale = overlay->LossyScale().y;
  EXPECT_LT(endLocal.y, -133.0f);
  EXPECT_NEAR(std::hypot(endLocal.x - originLocal.x, endLocal.y - originLocal.y),
              std::hypot(originLocal.x * SynergyFeedbackAreaAnchors::GetWidthAtY(-133) /
                                 SynergyFeedbackAreaAnchors::GetWidthAtY(originLocal.y) -
                             originLocal.x,
                         -133 - originLocal.y) +
                  P_SynergyLine::kOvershoot / scale,
              0.1);
  // The midfield is lit, the other areas are not drawn.
  EXPECT_TRUE(Areas().IsAreaActive(1));
  EXPECT_TRUE(Areas().fieldAreaImages[1]->Enabled());
  EXPECT_EQ(Areas().fieldAreaImages[1]->GetSprite().name,
            Areas().synergyLibrary->GetSprite(EFieldAreas::MIDFIELD, true).name);
  EXPECT_FALSE(Areas().fieldAreaImages[0]->Enabled());
  EXPECT_FALSE(Areas().fieldAreaImages[2]->Enabled());

  // The next drawing starts over: no line, no lit area.
  feedback_->Refresh({Entry(8, 8, 13, true)});
  EXPECT_TRUE(feedback_->Lines().empty());
  EXPECT_FALSE(Areas().IsAreaActive(1));
  EXPECT_FALSE(Areas().fieldAreaImages[1]->Enabled());
}

TEST_F(SynergyFeedbackTest, ASynergyOnItsOwnSlotOnlyColoursTheSlot) {
  feedback_->Refresh({Entry(7, 7, 7, true, false, Rarity::GOLD, 3)});
  EXPECT_TRUE(feedback_->Arrows().empty());
  EXPECT_TRUE(feedback_->Lines().empty());
  EXPECT_EQ(feedback_->CurrentActiveSynergies(), 0);
  EXPECT_EQ(Slot(7).background->GetSprite().name,
            Slot(7).backgroundLibrary->GetSprite(3, false).name);
  // Three centred stars with gaps of 2, the other two off.
  P_SynergyStarCondition& stars = *Slot(7).synergyStarCondition;
  ASSERT_TRUE(stars.IsVisible());
  std::vector<float> xs;
  for (const auto& star : stars.stars) {
    if (star->Enabled()) xs.push_back(RectOf(star)->AnchoredPosition().x);
  }
  ASSERT_EQ(xs.size(), 3u);
  const float width = RectOf(stars.stars[0])->Size().x;
  const float own = stars.GetGameObject().GetComponent<engine::RectTransform>()->Size().x;
  EXPECT_NEAR(xs[1] - xs[0], width + 2, 0.01);
  EXPECT_NEAR(xs[2] - xs[1], width + 2, 0.01);
  EXPECT_NEAR((xs[0] - width / 2) + (xs[2] + width / 2), own, 0.01) << "centred in the row";

  // The next drawing without it resets the slot.
  feedback_->Refresh({});
  EXPECT_FALSE(stars.IsVisible());
  EXPECT_EQ(Slot(7).background->GetSprite().name,
            Slot(7).backgroundLibrary->GetSprite(1, false).name);
}

TEST_F(SynergyFeedbackTest, EntriesNamingNoSlotOrAreaAreSkippedWithoutACrash) {
  feedback_->Refresh({Entry(30, 30, 2, true), Entry(3, 3, 40, true), Entry(3, 3, 9, true, true),
                      Entry(-1, 2, 7, true)});
  EXPECT_TRUE(feedback_->Arrows().size() == 1u) << "only the last entry names two slots";
  EXPECT_EQ(feedback_->Lines().size(), 1u);
  for (int area = 0; area < 3; ++area) EXPECT_FALSE(Areas().IsAreaPresent(area));
}

}  // namespace
}  // namespace zq
