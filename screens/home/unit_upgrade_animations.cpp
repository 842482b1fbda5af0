/*
 * Plays the level-up, promotion and rank-up animations and hands each over to a summary panel.
 * Show fills cards, texts and counters from the params and starts a timeline; its markers drive
 * the power count, and its completion leads to AnimationEnded, which opens the summary, whose
 * closing calls Close. A skip sends the timeline to its end instead of opening the summary itself.
 * showing_ numbers the showings so that late callbacks are ignored, and ended_ keeps the summary
 * to one per showing. OnRecycled undoes what Show and a skip changed, ready for the next Show.
 */
#include "screens/home/unit_upgrade_animations.h"

#include <algorithm>
#include <cmath>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/unit.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/home_ui.h"
#include "screens/home/improve_post_roll.h"
#include "screens/home/p_home_scene.h"
#include "ui/animators/playable_director_extensions.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

void Stop(Sound sound) {
  // Without a registered audio service the stop is simply left out.
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopSound(sound);
}

void SetActive(engine::Component* c, bool active) {
  if (c) c->GetGameObject().SetActive(active);
}

// A missing unit leaves the container as it was and does not clear an older card; DropCard does
// that when the presenter is recycled.
void ShowCard(const engine::Ref<P_UnitCardContainer>& container, const std::shared_ptr<Unit>& unit,
              ELayoutViewSize size) {
  if (container && unit) container->SetUnitCard(unit, ELayoutViewType::STANDARD, size);
}

// Moves a slot along its row.
void Place(engine::Component* slot, float x) {
  if (!slot) return;
  if (auto* rect = slot->GetGameObject().GetComponent<engine::RectTransform>()) {
    // Only x changes, so the slot keeps the height it has in the layout.
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
}

void DropCard(const engine::Ref<P_UnitCardContainer>& container) {
  if (container) container->RemoveUnit();
}

engine::Sprite Icon(std::string name) {
  engine::Sprite sprite;
  sprite.name = std::move(name);
  sprite.size = {96, 96};
  return sprite;
}

// Gives the metal part of the icon names; a metal other than silver or gold counts as bronze.
std::string MetalName(Rarity metal) {
  switch (metal) {
    case Rarity::SILVER:
      return "silver";
    case Rarity::GOLD:
      return "gold";
    default:
      return "bronze";
  }
}

}  // namespace

// --- AUnitUpgradeAnimationBase

void AUnitUpgradeAnimationBase::BindSkip(std::function<void()> skip) {
  // Both Awake and Show call this, and the flag keeps it to one listener, since a second would run
  // the skip twice per tap. Without a button the flag stays false, so a later Show can still bind
  // one that has been set by then.
  if (skipBound_ || !skipButton) return;
  skipBound_ = true;
  skipButton->AddListener(base::Callback<void()>(std::move(skip)));
}

void AUnitUpgradeAnimationBase::SetSkipEnabled(bool on) {
  // Kept apart from the button's own state because the SkipAnimation methods test it, which also
  // stops a second skip in the same showing.
  skipEnabled_ = on;
  if (on) home::SetText(skipText, home::Text("gameplay_skip_button"));
  if (skipButton) skipButton->SetEnabled(on);
}

// Starts a new showing. ended_ is reset and showing_ raised before anything can call back, so the
// marker and completion handlers below carry the number of this showing and do nothing once
// another has begun.
void AUnitUpgradeAnimationBase::PlayTimeline(engine::Timeline* timeline, engine::Component& owner) {
  ended_ = false;
  playing_ = engine::Ref<engine::Timeline>(timeline);
  const uint64_t showing = ++showing_;
  if (!timeline) {
    // A template without the timeline still ends in the post-roll.
    AnimationEnded();
    return;
  }
  SetActive(timeline, true);
  // The old listener is taken off the timeline it was added to, which need not be the new one: a
  // level-up picks its timeline by the number of sacrifices. Otherwise listeners would pile up on
  // timelines that are played again.
  if (engine::Timeline* listened = markerTimeline_.Get()) listened->MarkerReached().Remove(marker_);
  markerTimeline_ = engine::Ref<engine::Timeline>(timeline);
  marker_ =
      timeline->MarkerReached().Add([this, showing](engine::Timeline&, const std::string& marker) {
        // Drops markers of an earlier showing and those that arrive after the end. The power
        // marker is handled for every animation here; the others go to the subclass.
        if (showing != showing_ || ended_) return;
        if (marker == kPowerMarker) {
          IncreaseUnitPower();
        } else {
          OnTimelineMarker(marker);
        }
      });
  engine::Ref<engine::Component> self(&owner);
  PlayableDirectorExtensions::Play(timeline, [this, self, showing] {
    // The owner is checked first, because the showing and ended state belong to this object and
    // must not be read once it is gone.
    if (!self || showing != showing_ || ended_) return;
    AnimationEnded();
  });
}

void AUnitUpgradeAnimationBase::EndTimeline() {
  // playing_ is empty after a recycle or when the showing had no timeline, and then there is
  // nothing to end.
  if (engine::Timeline* timeline = playing_.Get()) PlayableDirectorExtensions::End(timeline);
}

// Counts between whole numbers, both rounded down: a base power going from 71.9 to 74.2 counts
// from 71 to 74. This matches the starting text Show writes, so the number does not jump when the
// count begins.
void AUnitUpgradeAnimationBase::CountPower(const Unit& before, const Unit& after,
                                           TextIncrementer* counter) const {
  if (!counter) return;
  counter->IncrementTo(static_cast<int32_t>(std::floor(before.GetBasePower())),
                       static_cast<int32_t>(std::floor(after.GetBasePower())),
                       powerIncrementDuration, nullptr);
}

// Opens the summary by the first way available: the showPostRoll hook, then the scene's UI
// manager, then no summary at all, in which case the close callback runs at once. The callers pass
// their own Close as onClose, so the animation goes away in each of these cases.
void AUnitUpgradeAnimationBase::ShowPostRoll(const std::shared_ptr<Unit>& before,
                                             const std::shared_ptr<Unit>& after,
                                             bool enableHeaderButtonsOnClose,
                                             std::function<void()> onClose) {
  std::shared_ptr<ImprovePostRollPanelParams> params =
      ObjectPool::Get<ImprovePostRollPanelParams>();
  params->UnitBefore = before;
  params->UnitAfter = after;
  params->AnimateComponents = false;
  params->ShowResultCard = false;
  params->ContinueButtonTextKey = "common_button_ok";
  params->EnableHeaderButtonsOnClose = enableHeaderButtonsOnClose;
  params->OnCloseCallback = std::move(onClose);
  if (showPostRoll) {
    showPostRoll(params);
  } else if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->Show(params);
  } else if (params->OnCloseCallback) {
    // Nothing can show the summary without a UI manager: the animation closes rather than stay
    // on screen for ever.
    auto callback = params->OnCloseCallback;
    // Called through a copy, so the function stays alive even if closing changes the params that
    // hold it.
    callback();
  }
}

// --- UnitLevelUpAnimation

void UnitLevelUpAnimation::Awake() {
  AUiPresenter::Awake();
  for (auto& timeline : timelineBySacrifice) {
    if (!timeline) continue;
    // Timelines must not start with the scene: PlayTimeline activates and plays the chosen one
    // after its handlers are in place.
    timeline->SetPlayOnAwake(false);
    SetActive(timeline.Get(), false);
  }
  BindSkip([this] { SkipAnimation(); });
}

const engine::Color& UnitLevelUpAnimation::MetalColor(Rarity metal) const {
  switch (metal) {
    case Rarity::SILVER:
      return silverColor;
    case Rarity::GOLD:
      return goldColor;
    default:
      return bronzeColor;
  }
}

engine::Timeline* UnitLevelUpAnimation::TimelineFor(size_t sacrifices) const {
  // The list is indexed from one sacrifice: 3 sacrifices take entry 2. With none, or more than
  // there are timelines, the answer is null and PlayTimeline goes straight to the summary.
  if (sacrifices == 0 || sacrifices > timelineBySacrifice.size()) return nullptr;
  return timelineBySacrifice[sacrifices - 1].Get();
}

void UnitLevelUpAnimation::Show(std::shared_ptr<UnitLevelUpAnimationParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  UnitLevelUpAnimationParams* params = Params();
  // The later steps read both units without further checks on UnitAfter, so a showing without
  // either closes here. If params exist, Close still runs their callback.
  if (!params || !params->UnitBefore || !params->UnitAfter) {
    Close();
    return;
  }
  // Done after the check above, so a showing that closes early never turns the header buttons off.
  // AnimationEnded asks the summary to turn them on again.
  home::SetHeaderButtons(false);
  ShowCard(mainCard, params->UnitBefore, ELayoutViewSize::BIG);
  if (powerCounter) {
    home::SetText(powerCounter->_textField,
                  std::to_string(static_cast<int>(std::floor(params->UnitBefore->GetBasePower()))));
  }
  home::SetText(titleText, home::Text("unit_upgrade_animation_level_up"));
  // Every slot in the improved unit's metal; a slot beyond the sacrifices stays hidden.
  const size_t count = std::min(params->Sacrifices.size(), kMaxSacrifices);
  // Cards and frames are separate lists that may differ in length, so the loop runs to the longer
  // one and tests each index against its own list.
  for (size_t i = 0; i < std::max(sacrificeCards.size(), sacrificeFrames.size()); ++i) {
    // A null sacrifice hides its slot but still counts in count, so the others keep their places
    // and the timeline choice is unchanged.
    const bool used = i < count && params->Sacrifices[i];
    if (i < sacrificeCards.size()) {
      if (used) ShowCard(sacrificeCards[i], params->Sacrifices[i], ELayoutViewSize::NANO);
      SetActive(sacrificeCards[i].Get(), used);
    }
    if (used) {
      // Centres the used slots around 0. With 3 sacrifices the factors are -1, 0 and 1; with 2
      // they are -0.5 and 0.5. count is at least 1 here because used needs i < count, so count - 1
      // cannot wrap.
      const float x =
          (static_cast<float>(i) - static_cast<float>(count - 1) / 2.f) * sacrificeSpacing;
      Place(i < sacrificeCards.size() ? sacrificeCards[i].Get() : nullptr, x);
      Place(i < sacrificeFrames.size() ? sacrificeFrames[i].Get() : nullptr, x);
    }
    if (i < sacrificeFrames.size() && sacrificeFrames[i]) {
      sacrificeFrames[i]->SetColor(MetalColor(params->UnitBefore->metal));
      SetActive(sacrificeFrames[i].Get(), used);
    }
  }
  for (auto& timeline : timelineBySacrifice) {
    // Stops and hides all timelines, so that only the one PlayTimeline activates next is running.
    if (timeline) timeline->Stop();
    SetActive(timeline.Get(), false);
  }
  BindSkip([this] { SkipAnimation(); });
  SetSkipEnabled(true);
  PlayTimeline(TimelineFor(count), *this);
  home::TrackUnitScreen("SubirNivelJugador_Exito", params->UnitAfter);
}

void UnitLevelUpAnimation::IncreaseUnitPower() {
  if (UnitLevelUpAnimationParams* params = Params(); params && params->UnitBefore) {
    CountPower(*params->UnitBefore, *params->UnitAfter, powerCounter.Get());
  }
}

// The sound started at the absorb start is ended by the absorb end marker. A skip may cut in
// between the two, which is why SkipAnimation stops these sounds itself. Markers with other names
// do nothing.
void UnitLevelUpAnimation::OnTimelineMarker(const std::string& marker) {
  if (marker == kSacrificeMarker) {
    home::Play(Sound::DistillUnit);
  } else if (marker == kAbsorbStartMarker) {
    home::Play(Sound::LevelUpUnit);
  } else if (marker == kAbsorbEndMarker) {
    Stop(Sound::LevelUpUnit);
    home::Play(Sound::LevelUpUnitStop);
    home::Play(Sound::Shiny);
  }
}

void UnitLevelUpAnimation::ClearSacrifices() {
  for (const auto& card : sacrificeCards) {
    DropCard(card);
    SetActive(card.Get(), false);
  }
  for (const auto& frame : sacrificeFrames) SetActive(frame.Get(), false);
}

void UnitLevelUpAnimation::SkipAnimation() {
  if (!skipEnabled_ || ended_) return;
  // Switched off before the timeline is ended, so another tap cannot enter again.
  SetSkipEnabled(false);
  EndTimeline();
  home::Play(Sound::Shiny);
  Stop(Sound::DistillUnit);
  Stop(Sound::LevelUpUnit);
  Stop(Sound::LevelUpUnitStop);
  ClearSacrifices();
  // The power shows its final value at once.
  if (UnitLevelUpAnimationParams* params = Params(); params && params->UnitAfter && powerCounter) {
    const int power = static_cast<int>(std::floor(params->UnitAfter->GetBasePower()));
    // Start and target are equal and the duration is 0, so a count already begun by the power
    // marker is given the final value too; the text is then written directly.
    powerCounter->IncrementTo(power, power, 0.f, nullptr);
    home::SetText(powerCounter->_textField, std::to_string(power));
  }
}

void UnitLevelUpAnimation::AnimationEnded() {
  if (ended_) return;
  // Set before the summary opens, so a repeated end or a late marker finds the showing finished.
  ended_ = true;
  SetSkipEnabled(false);
  UnitLevelUpAnimationParams* params = Params();
  if (!params) return;
  // The summary may outlive this presenter, so its callback holds a Ref that can be tested instead
  // of a bare this.
  engine::Ref<UnitLevelUpAnimation> self(this);
  ShowPostRoll(params->UnitBefore, params->UnitAfter, true, [self] {
    if (self) self->Close();
  });
}

void UnitLevelUpAnimation::Close() {
  // Guards against a second close, which would run the close callback twice.
  if (!IsShown()) return;
  Stop(Sound::Shiny);
  std::function<void()> onClose;
  if (UnitLevelUpAnimationParams* params = Params()) onClose = params->OnCloseCallback;
  // Runs before the base Close, from a copy taken out of the params, so it does not depend on them
  // while it runs.
  if (onClose) onClose();
  AUiPresenter::Close();
}

void UnitLevelUpAnimation::OnRecycled() {
  // Raised before the timelines stop, so a completion or marker that still arrives belongs to an
  // old showing and is dropped.
  ++showing_;
  ClearSacrifices();
  DropCard(mainCard);
  for (auto& timeline : timelineBySacrifice) {
    if (timeline) timeline->Stop();
    SetActive(timeline.Get(), false);
  }
  playing_ = {};
  AUiPresenter::OnRecycled();
}

// --- UnitPromoteAnimation

void UnitPromoteAnimation::Awake() {
  AUiPresenter::Awake();
  if (timeline) timeline->SetPlayOnAwake(false);
  SetActive(bronzeToSilverCard.Get(), false);
  SetActive(silverToGoldCard.Get(), false);
  BindSkip([this] { SkipAnimation(); });
}

P_UnitCardContainer* UnitPromoteAnimation::MainCardFor(Rarity metal) const {
  // Expects the metal before the promotion: bronze takes the first card and any other metal the
  // second.
  return metal == Rarity::BRONZE ? bronzeToSilverCard.Get() : silverToGoldCard.Get();
}

void UnitPromoteAnimation::Show(std::shared_ptr<UnitPromotionAnimationParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  UnitPromotionAnimationParams* params = Params();
  if (!params || !params->UnitBefore || !params->UnitAfter) {
    Close();
    return;
  }
  ShowCard(sacrificeCard, params->UnitToSacrifice, ELayoutViewSize::NANO);
  P_UnitCardContainer* main = MainCardFor(params->UnitBefore->metal);
  // Comparing with the chosen card shows one and hides the other, whichever was left visible
  // before.
  SetActive(bronzeToSilverCard.Get(), main == bronzeToSilverCard.Get());
  SetActive(silverToGoldCard.Get(), main == silverToGoldCard.Get());
  if (main) main->SetUnitCard(params->UnitBefore, ELayoutViewType::STANDARD, ELayoutViewSize::BIG);
  const std::string power =
      std::to_string(static_cast<int>(std::floor(params->UnitBefore->GetBasePower())));
  // Both counters start from the same power, and IncreaseUnitPower later moves them together.
  if (powerCounter) home::SetText(powerCounter->_textField, power);
  if (secondPowerCounter) home::SetText(secondPowerCounter->_textField, power);
  home::SetText(titleText, home::Text("unit_upgrade_animation_promote"));
  home::Play(Sound::PromoteUnit);
  BindSkip([this] { SkipAnimation(); });
  SetSkipEnabled(true);
  PlayTimeline(timeline.Get(), *this);
  home::TrackUnitScreen("PromocionarJugador_Exito", params->UnitAfter);
}

void UnitPromoteAnimation::IncreaseUnitPower() {
  UnitPromotionAnimationParams* params = Params();
  if (!params || !params->UnitBefore) return;
  CountPower(*params->UnitBefore, *params->UnitAfter, powerCounter.Get());
  CountPower(*params->UnitBefore, *params->UnitAfter, secondPowerCounter.Get());
}

void UnitPromoteAnimation::SkipAnimation() {
  if (!skipEnabled_ || ended_) return;
  SetSkipEnabled(false);
  EndTimeline();
  Stop(Sound::PromoteUnit);
  home::Play(Sound::Shiny);
  DropCard(sacrificeCard);
  // Hidden only by a skip. Show does not activate this card again; OnRecycled does.
  SetActive(sacrificeCard.Get(), false);
}

void UnitPromoteAnimation::AnimationEnded() {
  if (ended_) return;
  ended_ = true;
  SetSkipEnabled(false);
  home::Play(Sound::Shiny);
  UnitPromotionAnimationParams* params = Params();
  if (!params) return;
  // Looked up by the old metal on purpose: a bronze unit is silver by now, and asking with the new
  // metal would fill the silver-to-gold card, which is hidden.
  if (P_UnitCardContainer* main = MainCardFor(params->UnitBefore->metal)) {
    main->SetUnitCard(params->UnitAfter, ELayoutViewType::STANDARD, ELayoutViewSize::BIG);
  }
  engine::Ref<UnitPromoteAnimation> self(this);
  // Passes false for the header buttons, as this animation did not turn them off.
  ShowPostRoll(params->UnitBefore, params->UnitAfter, false, [self] {
    if (self) self->Close();
  });
}

void UnitPromoteAnimation::Close() {
  if (!IsShown()) return;
  Stop(Sound::Shiny);
  std::function<void()> onClose;
  if (UnitPromotionAnimationParams* params = Params()) onClose = params->OnCloseCallback;
  if (onClose) onClose();
  AUiPresenter::Close();
}

void UnitPromoteAnimation::OnRecycled() {
  ++showing_;
  if (timeline) timeline->Stop();
  DropCard(sacrificeCard);
  // Undoes the hiding done by a skip; otherwise the next promotion would play without its
  // sacrifice card.
  SetActive(sacrificeCard.Get(), true);
  DropCard(bronzeToSilverCard);
  DropCard(silverToGoldCard);
  SetActive(bronzeToSilverCard.Get(), false);
  SetActive(silverToGoldCard.Get(), false);
  playing_ = {};
  AUiPresenter::OnRecycled();
}

// --- UnitRankUpAnimation

std::array<UnitRankUpAnimation::MeritSlot, 6> UnitRankUpAnimation::MeritSlots(Rarity after) {
  using T = Server::EMeritType;
  constexpr Rarity B = Rarity::BRONZE, S = Rarity::SILVER, G = Rarity::GOLD;
  // The order matches meritImages index by index. Silver and gold each mix metals, while other
  // metals show every bronze merit twice.
  switch (after) {
    case Rarity::SILVER:
      return {{{B, T::Attack},
               {B, T::Pass},
               {B, T::Defense},
               {S, T::Attack},
               {S, T::Pass},
               {S, T::Defense}}};
    case Rarity::GOLD:
      // Two merits of each metal, with each type appearing twice.
      return {{{G, T::Attack},
               {G, T::Pass},
               {S, T::Defense},
               {S, T::Attack},
               {B, T::Pass},
               {B, T::Defense}}};
    default:
      return {{{B, T::Attack},
               {B, T::Attack},
               {B, T::Pass},
               {B, T::Pass},
               {B, T::Defense},
               {B, T::Defense}}};
  }
}

std::string UnitRankUpAnimation::MeritSprite(const MeritSlot& slot) {
  const char* type = slot.type == Server::EMeritType::Attack    ? "attack"
                     : slot.type == Server::EMeritType::Defense ? "defense"
                                                                : "pass";
  // A gold attack slot gives "units/merit_gold_attack.svg"; a type that is neither attack nor
  // defense is named pass.
  return "units/merit_" + MetalName(slot.metal) + "_" + type + ".svg";
}

void UnitRankUpAnimation::Awake() {
  AUiPresenter::Awake();
  if (timeline) timeline->SetPlayOnAwake(false);
  for (auto& star : objectByStar) {
    // Hidden until Show picks the star that was reached.
    if (star) star->SetActive(false);
  }
  BindSkip([this] { SkipAnimation(); });
}

void UnitRankUpAnimation::Show(std::shared_ptr<UnitRankUpAnimationParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  UnitRankUpAnimationParams* params = Params();
  if (!params || !params->UnitBefore || !params->UnitAfter) {
    Close();
    return;
  }
  ShowCard(mainCard, params->UnitBefore, ELayoutViewSize::BIG);
  if (powerCounter) {
    home::SetText(powerCounter->_textField,
                  std::to_string(static_cast<int>(std::floor(params->UnitBefore->GetBasePower()))));
  }
  home::SetText(titleText, home::Text("unit_upgrade_animation_rank_up"));
  if (starIcon) {
    starIcon->SetSprite(Icon("units/star_" + MetalName(params->UnitAfter->metal) + ".svg"));
  }
  const auto slots = MeritSlots(params->UnitAfter->metal);
  // Bounded by both lists, so a template with fewer images than slots shows just the first merits.
  for (size_t i = 0; i < meritImages.size() && i < slots.size(); ++i) {
    if (meritImages[i]) meritImages[i]->SetSprite(Icon(MeritSprite(slots[i])));
  }
  // The new star's object; a star outside 2..5 shows none.
  const int index = params->UnitAfter->star - 2;
  for (size_t i = 0; i < objectByStar.size(); ++i) {
    // Star 4 gives index 2, the third object. Star 1 gives -1, and the cast to int keeps that
    // comparison signed so it matches none.
    if (objectByStar[i]) objectByStar[i]->SetActive(static_cast<int>(i) == index);
  }
  home::Play(Sound::RankUpUnit);
  BindSkip([this] { SkipAnimation(); });
  SetSkipEnabled(true);
  PlayTimeline(timeline.Get(), *this);
  home::TrackUnitScreen("SubirRangoJugador_Exito", params->UnitAfter);
}

void UnitRankUpAnimation::IncreaseUnitPower() {
  if (UnitRankUpAnimationParams* params = Params(); params && params->UnitBefore) {
    CountPower(*params->UnitBefore, *params->UnitAfter, powerCounter.Get());
  }
}

void UnitRankUpAnimation::SkipAnimation() {
  if (!skipEnabled_ || ended_) return;
  SetSkipEnabled(false);
  EndTimeline();
  Stop(Sound::RankUpUnit);
  // The card is left to AnimationEnded, which swaps in the upgraded unit after a skip as after a
  // full run.
  home::Play(Sound::Shiny);
}

void UnitRankUpAnimation::AnimationEnded() {
  if (ended_) return;
  ended_ = true;
  SetSkipEnabled(false);
  home::Play(Sound::Shiny);
  UnitRankUpAnimationParams* params = Params();
  if (!params) return;
  ShowCard(mainCard, params->UnitAfter, ELayoutViewSize::BIG);
  engine::Ref<UnitRankUpAnimation> self(this);
  ShowPostRoll(params->UnitBefore, params->UnitAfter, false, [self] {
    if (self) self->Close();
  });
}

void UnitRankUpAnimation::Close() {
  if (!IsShown()) return;
  Stop(Sound::Shiny);
  std::function<void()> onClose;
  if (UnitRankUpAnimationParams* params = Params()) onClose = params->OnCloseCallback;
  if (onClose) onClose();
  AUiPresenter::Close();
}

void UnitRankUpAnimation::OnRecycled() {
  // Old callbacks must turn stale before the timeline is stopped, as in the other two animations.
  ++showing_;
  if (timeline) timeline->Stop();
  DropCard(mainCard);
  for (auto& star : objectByStar) {
    if (star) star->SetActive(false);
  }
  playing_ = {};
  AUiPresenter::OnRecycled();
}

}  // namespace zq
