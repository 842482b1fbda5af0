// The full-screen animations that follow an applied unit upgrade: level-up (an improve with its
// sacrifices), promotion (the next metal) and rank-up (the next star). Each plays a timeline,
// counts the unit's power up when the timeline raises its "IncreaseUnitPower" marker, and when
// the timeline stops shows the improve post-roll panel from the unit before to the unit after;
// the post-roll's continue button closes the animation, which runs OnCloseCallback.
//
//   auto params = ObjectPool::Get<UnitLevelUpAnimationParams>();
//   params->UnitBefore = before;  params->UnitAfter = after;  params->Sacrifices = sacrificed;
//   params->OnCloseCallback = [] { ... };
//   ui->Show(params);
//
//                 timeline played               header buttons          post-roll re-enables
//   level-up      one per number of sacrifices  off while it plays      them on close
//   promotion     its own                       untouched               -
//   rank-up       its own, with the new star's  untouched               -
//                 object shown
//
// The skip button plays the timeline to its end at once: the sacrifice cards go, the post-roll
// shows. The level-up's sacrifice slots are framed in the colour of the improved unit's metal,
// whatever the sacrifices' own metals. The rank-up shows six merit icons chosen by the metal
// after the rank-up (MeritSlots).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "match/engine/balancing/unit_enums.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "records/shared_values.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/counters/text_incrementer.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class Unit;
class ImprovePostRollPanelParams;

class UnitLevelUpAnimationParams : public AUiPresenterParams {
 public:
  UnitLevelUpAnimationParams() : UnitLevelUpAnimationParams("FX_LevelUpPlayer") {}

  std::shared_ptr<Unit> UnitBefore;
  std::shared_ptr<Unit> UnitAfter;
  // One to five; the level-up plays the timeline for their number.
  std::vector<std::shared_ptr<Unit>> Sacrifices;
  std::function<void()> OnCloseCallback;

 protected:
  explicit UnitLevelUpAnimationParams(const char* asset)
      : AUiPresenterParams("units", asset, ELayers::UPPER_PANEL) {}
  void OnRecycled() override {
    UnitBefore.reset();
    UnitAfter.reset();
    Sacrifices.clear();
    OnCloseCallback = nullptr;
  }
};

// Sacrifices is not read.
class UnitRankUpAnimationParams final : public UnitLevelUpAnimationParams {
 public:
  UnitRankUpAnimationParams() : UnitLevelUpAnimationParams("FX_RankUpPlayer") {}
};

class UnitPromotionAnimationParams final : public AUiPresenterParams {
 public:
  UnitPromotionAnimationParams()
      : AUiPresenterParams("units", "FX_PromotePlayer", ELayers::UPPER_PANEL) {}

  std::shared_ptr<Unit> UnitToSacrifice;
  std::shared_ptr<Unit> UnitBefore;
  std::shared_ptr<Unit> UnitAfter;
  std::function<void()> OnCloseCallback;

 protected:
  void OnRecycled() override {
    UnitToSacrifice.reset();
    UnitBefore.reset();
    UnitAfter.reset();
    OnCloseCallback = nullptr;
  }
};

// What the three animations share: the skip button, the main card, the power counter, the
// timeline's end and the post-roll.
class AUnitUpgradeAnimationBase {
 public:
  static constexpr const char* kPowerMarker = "IncreaseUnitPower";
  // The level-up's sound markers: a sacrificed card absorbed, the main card's absorption start
  // and end.
  static constexpr const char* kSacrificeMarker = "SacrificeAbsorbed";
  static constexpr const char* kAbsorbStartMarker = "AbsorbStart";
  static constexpr const char* kAbsorbEndMarker = "AbsorbEnd";

  template <class S>
  static void DescribeCommonFields(engine::FieldList<S>& f) {
    f.Add("skipButton", static_cast<engine::Ref<CommonButton> S::*>(&S::skipButton))
        .Add("mainCard", static_cast<engine::Ref<P_UnitCardContainer> S::*>(&S::mainCard))
        .Add("powerCounter", static_cast<engine::Ref<TextIncrementer> S::*>(&S::powerCounter))
        .Add("powerIncrementDuration", static_cast<float S::*>(&S::powerIncrementDuration))
        .Add("titleText", static_cast<engine::Ref<engine::Label> S::*>(&S::titleText))
        .Add("skipText", static_cast<engine::Ref<engine::Label> S::*>(&S::skipText));
  }

  engine::Ref<CommonButton> skipButton;
  engine::Ref<P_UnitCardContainer> mainCard;
  engine::Ref<TextIncrementer> powerCounter;
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> skipText;
  float powerIncrementDuration = 0.8f;

  // Shows the post-roll: the UI manager's Show unless set (tests catch the parameters here).
  std::function<void(std::shared_ptr<ImprovePostRollPanelParams>)> showPostRoll;

  // The timeline that plays now (null before Show or once it has ended).
  engine::Timeline* PlayingTimeline() const { return playing_.Get(); }
  bool SkipEnabled() const { return skipEnabled_; }
  bool Ended() const { return ended_; }

 protected:
  virtual ~AUnitUpgradeAnimationBase() = default;
  void SetSkipEnabled(bool on);
  // Plays `timeline` from its start, listening for its power marker, and calls AnimationEnded
  // once it stops.
  void PlayTimeline(engine::Timeline* timeline, engine::Component& owner);
  void EndTimeline();
  void CountPower(const Unit& before, const Unit& after, TextIncrementer* counter) const;
  // The post-roll from before to after; its close runs `onClose`.
  void ShowPostRoll(const std::shared_ptr<Unit>& before, const std::shared_ptr<Unit>& after,
                    bool enableHeaderButtonsOnClose, std::function<void()> onClose);
  virtual void AnimationEnded() = 0;
  virtual void IncreaseUnitPower() = 0;
  // A marker of the playing timeline other than the power's.
  virtual void OnTimelineMarker(const std::string&) {}

  // Binds the skip button to `skip` the first time.
  void BindSkip(std::function<void()> skip);

  engine::Ref<engine::Timeline> playing_;
  engine::Ref<engine::Timeline> markerTimeline_;
  bool skipBound_ = false;
  base::EventHandle marker_;
  uint64_t showing_ = 0;
  bool skipEnabled_ = false;
  bool ended_ = false;
};

class UnitLevelUpAnimation : public AUiPresenter<UnitLevelUpAnimationParams>,
                             public AUnitUpgradeAnimationBase {
 public:
  static constexpr size_t kMaxSacrifices = 5;

  static void DescribeFields(engine::FieldList<UnitLevelUpAnimation>& f) {
    DescribeCommonFields(f);
    f.Add("timelineBySacrifice", &UnitLevelUpAnimation::timelineBySacrifice)
        .Add("sacrificeCards", &UnitLevelUpAnimation::sacrificeCards)
        .Add("sacrificeFrames", &UnitLevelUpAnimation::sacrificeFrames)
        .Add("bronzeColor", &UnitLevelUpAnimation::bronzeColor)
        .Add("silverColor", &UnitLevelUpAnimation::silverColor)
        .Add("goldColor", &UnitLevelUpAnimation::goldColor)
        .Add("sacrificeSpacing", &UnitLevelUpAnimation::sacrificeSpacing);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<UnitLevelUpAnimationParams> parameters) override;
  void Close() override;
  void SkipAnimation();

  // The colour a sacrifice slot is framed in for an improved unit of `metal`.
  const engine::Color& MetalColor(Rarity metal) const;
  // The timeline for `sacrifices` sacrifices (1 to 5), null outside.
  engine::Timeline* TimelineFor(size_t sacrifices) const;

  // Index = number of sacrifices - 1.
  std::vector<engine::Ref<engine::Timeline>> timelineBySacrifice;
  std::vector<engine::Ref<P_UnitCardContainer>> sacrificeCards;
  std::vector<engine::Ref<engine::Image>> sacrificeFrames;
  engine::Color bronzeColor{0.80f, 0.52f, 0.30f, 1};
  engine::Color silverColor{0.78f, 0.82f, 0.88f, 1};
  engine::Color goldColor{0.98f, 0.80f, 0.25f, 1};
  // The distance between the centres of two sacrifice slots; the slots in use are centred.
  float sacrificeSpacing = 190.f;

 protected:
  void Awake() override;
  void OnRecycled() override;
  void AnimationEnded() override;
  void IncreaseUnitPower() override;
  void OnTimelineMarker(const std::string& marker) override;

 private:
  void ClearSacrifices();
};

class UnitPromoteAnimation : public AUiPresenter<UnitPromotionAnimationParams>,
                             public AUnitUpgradeAnimationBase {
 public:
  static void DescribeFields(engine::FieldList<UnitPromoteAnimation>& f) {
    DescribeCommonFields(f);
    f.Add("timeline", &UnitPromoteAnimation::timeline)
        .Add("bronzeToSilverCard", &UnitPromoteAnimation::bronzeToSilverCard)
        .Add("silverToGoldCard", &UnitPromoteAnimation::silverToGoldCard)
        .Add("sacrificeCard", &UnitPromoteAnimation::sacrificeCard)
        .Add("secondPowerCounter", &UnitPromoteAnimation::secondPowerCounter);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<UnitPromotionAnimationParams> parameters) override;
  void Close() override;
  void SkipAnimation();
  // The main card of the morph for a unit of `metal`: bronze goes to silver, else silver to gold.
  P_UnitCardContainer* MainCardFor(Rarity metal) const;

  engine::Ref<engine::Timeline> timeline;
  engine::Ref<P_UnitCardContainer> bronzeToSilverCard;
  engine::Ref<P_UnitCardContainer> silverToGoldCard;
  engine::Ref<P_UnitCardContainer> sacrificeCard;
  engine::Ref<TextIncrementer> secondPowerCounter;

 protected:
  void Awake() override;
  void OnRecycled() override;
  void AnimationEnded() override;
  void IncreaseUnitPower() override;
};

class UnitRankUpAnimation : public AUiPresenter<UnitRankUpAnimationParams>,
                            public AUnitUpgradeAnimationBase {
 public:
  struct MeritSlot {
    Rarity metal = Rarity::BRONZE;
    Server::EMeritType type = Server::EMeritType::Attack;
    bool operator==(const MeritSlot&) const = default;
  };
  // The icons of the six merit slots for a unit whose metal after the rank-up is `after`.
  static std::array<MeritSlot, 6> MeritSlots(Rarity after);
  // The icon of one merit: "units/merit_<metal>_<type>.svg".
  static std::string MeritSprite(const MeritSlot& slot);

  static void DescribeFields(engine::FieldList<UnitRankUpAnimation>& f) {
    DescribeCommonFields(f);
    f.Add("timeline", &UnitRankUpAnimation::timeline)
        .Add("objectByStar", &UnitRankUpAnimation::objectByStar)
        .Add("starIcon", &UnitRankUpAnimation::starIcon)
        .Add("meritImages", &UnitRankUpAnimation::meritImages);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<UnitRankUpAnimationParams> parameters) override;
  void Close() override;
  void SkipAnimation();

  engine::Ref<engine::Timeline> timeline;
  // Index = new star - 2 (stars 2 to 5).
  std::vector<engine::Ref<engine::GameObject>> objectByStar;
  engine::Ref<engine::Image> starIcon;
  std::vector<engine::Ref<engine::Image>> meritImages;

 protected:
  void Awake() override;
  void OnRecycled() override;
  void AnimationEnded() override;
  void IncreaseUnitPower() override;
};

}  // namespace zq
