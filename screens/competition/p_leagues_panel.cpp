/*
 * Draws the leagues panel from the shared model: league cards in a current and a finished list,
 * the tabs that switch between them, and a carousel of milestone rewards on running cards. Show
 * takes the model, places the Closed and LeaguesUpdated callbacks on it and builds pooled cards. A
 * card sends presses and the end of its countdown to EntryCommand; if the list changes,
 * LeaguesUpdated recycles the cards and builds them again. Cards can be reused while a load is
 * pending, so late replies check a generation or counter, or redraw whatever is current.
 */
#include "screens/competition/p_leagues_panel.h"

#include <algorithm>
#include <chrono>

#include "backend/assets/uc_load_asset.h"
#include "backend/catalog/r_catalog.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/sprite_asset.h"
#include "platform/engine/time.h"
#include "screens/competition/competition_ui.h"
#include "ui/cards/unit_layout_helper.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

constexpr const char* kEntryTemplate = "LeagueEntry";
constexpr const char* kCurrencyCard = "CURRENCY_NANO_STANDARD";

// Null stands for a metal with no picture. Both sprite-name builders turn it into an empty name,
// which ShowRequirements takes as a picture to hide.
const char* MetalSpriteSuffix(Server::EMetalType metal) {
  switch (metal) {
    case Server::EMetalType::BRONZE:
      return "bronze";
    case Server::EMetalType::SILVER:
      return "silver";
    case Server::EMetalType::GOLD:
      return "gold";
  }
  return nullptr;
}

engine::Sprite LeagueSprite(const std::string& name, float size) {
  if (name.empty()) return {};
  engine::Sprite sprite;
  sprite.name = std::string(competition::kLeaguesBundle) + "/" + name;
  sprite.size = {size, size};
  return sprite;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetImageShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->GetGameObject().SetActive(shown);
}

std::string TimeLeftText(double seconds) {
  // Time past the end counts as zero, so the text cannot show a negative time. 65.5 seconds become
  // 65,500 ms, and without a localization manager they read as 65, since the division drops the
  // fraction.
  const auto left = std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0, seconds) * 1000));
  std::string time;
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    time = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetTimeString(left);
  } else {
    time = std::to_string(left.count() / 1000);
  }
  return competition::Text("league_text_time_left", {{"time", time}});
}

}  // namespace

// --- MilestoneRotation

void MilestoneRotation::Reset(size_t count, float timeVisible) {
  count_ = count;
  current_ = 0;
  elapsed_ = 0.f;
  // A zero or negative time would make Advance move on every frame, so it is replaced by five
  // seconds.
  timeVisible_ = timeVisible > 0.f ? timeVisible : 5.f;
}

bool MilestoneRotation::Advance(float seconds) {
  if (count_ < 2) return false;
  elapsed_ += seconds;
  if (elapsed_ < timeVisible_) return false;
  // The overshoot is carried into the next item to keep the pace: at 5 seconds per item, reaching
  // 5.2 leaves 0.2. Reaching 12 leaves 7, more than a whole turn, so it is then dropped to 0.
  elapsed_ -= timeVisible_;
  // A long frame moves on once: the carousel shows each item for at least one frame.
  if (elapsed_ > timeVisible_) elapsed_ = 0.f;
  current_ = (current_ + 1) % count_;
  return true;
}

// --- P_MilestoneCarousel

void P_MilestoneCarousel::Configure(
    const std::optional<std::vector<MilestoneCarouselConfiguration>>& items) {
  // Numbers this configuration so that a catalog reply asked for by an earlier one is recognised
  // and dropped; a pooled card's carousel may show another league by then.
  ++configured_;
  units_.clear();
  competition::SetGroupVisible(group, items.has_value() && !items->empty());
  if (!items || items->empty()) {
    items_.clear();
    HideCarousel();
    return;
  }
  items_ = *items;
  units_.resize(items_.size());
  rotation_.Reset(items_.size(), items_.front().timeVisible);
  rotating_ = true;
  // The catalog makes the unit rewards' cards once per configuration; an item whose unit the
  // catalog does not know stays empty for its turn.
  std::vector<Server::Unit> wanted;
  // Holds, for each unit asked for, its position in items_. For currency, unit A, currency, unit B
  // the request is A, B and the positions are 1, 3, so the second unit in the reply lands in
  // units_[3].
  std::vector<size_t> at;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Unit) {
      wanted.push_back(*items_[i].Unit);
      at.push_back(i);
    }
  }
  if (!wanted.empty()) {
    engine::Ref<P_MilestoneCarousel> self(this);
    const uint64_t configured = configured_;
    ObjectPool::Get<R_Catalog>()->GetUnits(wanted).OnSuccess(
        [self, configured, at](const std::vector<std::shared_ptr<Unit>>& units) {
          if (!self || self->configured_ != configured) return;
          for (size_t k = 0; k < at.size() && k < units.size(); ++k) {
            if (!units[k]) {
              LoggerUtil::LogWarning(LoggerTags::Default,
                                     "A milestone's unit reward is not in the catalog");
            }
            if (at[k] < self->units_.size()) self->units_[at[k]] = units[k];
          }
          if (self->rotating_) self->ShowItem(self->rotation_.Current());
        });
  }
  ShowItem(0);
}

// Clearing rotating_ does more than stop the turns: replies still on their way check it before
// drawing, so they cannot bring a hidden card back.
void P_MilestoneCarousel::HideCarousel() {
  rotating_ = false;
  if (card_) card_->SetVisible(false);
  if (unitCard_) unitCard_->SetVisible(false);
}

void P_MilestoneCarousel::Update() {
  if (!rotating_) return;
  if (rotation_.Advance(engine::Time::DeltaTime())) ShowItem(rotation_.Current());
}

void P_MilestoneCarousel::OnDisable() {
  rotating_ = false;
}

// The two cards share the slot, so the one not needed is hidden before the other is shown. An item
// with no currency is treated as a unit.
void P_MilestoneCarousel::ShowItem(size_t index) {
  if (index >= items_.size()) return;
  const MilestoneCarouselConfiguration& item = items_[index];
  if (item.Currency) {
    if (unitCard_) unitCard_->SetVisible(false);
    ShowCurrency(*item.Currency);
    return;
  }
  if (card_) card_->SetVisible(false);
  ShowUnit(index);
}

// The card is made on first use and reused for later currencies. If its prefab is missing, this
// call only starts the load and returns; the reply then draws the item on turn, which may no
// longer be the currency passed here.
void P_MilestoneCarousel::ShowCurrency(const Server::Currency& currency) {
  if (!card_) {
    if (!currencyPrefab_) {
      // One load at a time: turns that come round while it is pending would otherwise start it
      // again. Both outcomes clear the flag, so after a failure the next currency turn tries once
      // more.
      if (loadingCard_) return;
      loadingCard_ = true;
      engine::Ref<P_MilestoneCarousel> self(this);
      // The card's bundle may still be loading: the item shown then is drawn when it arrives.
      ObjectPool::Get<UC_LoadAsset>()
          ->LoadAsset<P_CurrencyLayout>(P_CurrencyLayout::kBundle, kCurrencyCard,
                                        LoadingAssetType::Synchronous)
          .OnSuccess([self](const std::shared_ptr<P_CurrencyLayout>& prefab) {
            if (!self) return;
            self->loadingCard_ = false;
            self->currencyPrefab_ = prefab;
            if (self->rotating_) self->ShowItem(self->rotation_.Current());
          })
          .OnFail([self](const ZqError& error) {
            if (self) self->loadingCard_ = false;
            LoggerUtil::LogError(LoggerTags::Default, "The milestone card did not load: {0}",
                                 error.ToString());
          });
      return;
    }
    if (!slot) return;
    card_ = ObjectPool::Get<P_CurrencyLayout>(*currencyPrefab_, slot.Get(), false);
  }
  if (!card_) return;
  card_->SetCurrency(currency);
  card_->SetVisible(true);
}

void P_MilestoneCarousel::ShowUnit(size_t index) {
  const std::shared_ptr<Unit> unit = index < units_.size() ? units_[index] : nullptr;
  if (!unit) {
    // Not from the catalog yet (or not in it): the slot stays empty for that turn.
    if (unitCard_) unitCard_->SetVisible(false);
    return;
  }
  if (!unitCard_) {
    if (!unitPrefab_) {
      if (loadingUnitCard_) return;
      loadingUnitCard_ = true;
      engine::Ref<P_MilestoneCarousel> self(this);
      ObjectPool::Get<UC_LoadAsset>()
          ->LoadAsset<P_UnitLayout>(
              UnitLayoutHelper::kBundle,
              UnitLayoutHelper::GetPrefabName(ELayoutViewSize::NANO, ELayoutViewType::STANDARD),
              LoadingAssetType::Synchronous)
          .OnSuccess([self](const std::shared_ptr<P_UnitLayout>& prefab) {
            if (!self) return;
            self->loadingUnitCard_ = false;
            self->unitPrefab_ = prefab;
            if (self->rotating_) self->ShowItem(self->rotation_.Current());
          })
          .OnFail([self](const ZqError& error) {
            if (self) self->loadingUnitCard_ = false;
            LoggerUtil::LogError(LoggerTags::Default, "The milestone unit card did not load: {0}",
                                 error.ToString());
          });
      return;
    }
    if (!slot) return;
    unitCard_ = ObjectPool::Get<P_UnitLayout>(*unitPrefab_, slot.Get(), false);
    if (!unitCard_) return;
    FitInSlot(unitCard_->GetGameObject());
  }
  unitCard_->SetUnit(unit, ELayoutViewSize::NANO);
  unitCard_->SetVisible(true);
}

void P_MilestoneCarousel::FitInSlot(engine::GameObject& card) {
  auto* room = slot ? slot->GetComponent<engine::RectTransform>() : nullptr;
  auto* rect = card.GetComponent<engine::RectTransform>();
  if (room == nullptr || rect == nullptr) return;
  const engine::Vector2 space = room->SizeDelta();
  const engine::Vector2 size = rect->SizeDelta();
  if (size.x > 0 && size.y > 0 && space.x > 0 && space.y > 0) {
    // The smaller ratio keeps the proportions and fits both sides: a 200 by 300 card in a 100 by
    // 120 slot has ratios 0.5 and 0.4, so it is scaled by 0.4 to 80 by 120.
    const float k = std::min(space.x / size.x, space.y / size.y);
    rect->SetLocalScale({k, k, 1});
  }
  rect->SetAnchoredPosition({0, 0});
}

// --- P_LeaguesTabSelector

void P_LeaguesTabSelector::Setup(const std::string& tabTextKey,
                                 std::function<void(ETabNames)> onSelected) {
  onSelected_ = std::move(onSelected);
  tabTextKey_ = tabTextKey;
  engine::Ref<P_LeaguesTabSelector> self(this);
  // The tabs share the market's looks for their states; the looks may arrive after the set-up
  // when their bundle is still loading.
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<GachaScreenTabStatesLibrary>("libraries", "GachaScreenTabStatesLibrary",
                                               LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<GachaScreenTabStatesLibrary>& looks) {
        if (!self || !looks) return;
        // Each tab takes its look again without counting as a selection.
        self->applyingLooks_ = true;
        for (const auto& tab : self->tabs) {
          if (!tab) continue;
          tab->SetLibrary(looks);
          tab->Setup(self->tabTextKey_);
        }
        self->applyingLooks_ = false;
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "League tabs: " + error.ToString());
      });
  for (const auto& tab : tabs) {
    if (!tab) continue;
    // The handler goes on before Setup, so a selection that Setup raises is not lost.
    tab->OnSelected = [self](P_TypeSelectorTab& selected) {
      if (self) self->OnTabSelected(selected);
    };
    tab->Setup(tabTextKey);
  }
}

// An index out of range or an empty tab is ignored. This only forces the tab's selection; the
// contents change in the overload below, when the tab reports back through OnSelected.
void P_LeaguesTabSelector::OnTabSelected(int tabIndex) {
  if (tabIndex < 0 || static_cast<size_t>(tabIndex) >= tabs.size() || !tabs[tabIndex]) return;
  tabs[tabIndex]->ForceSelection(true);
}

void P_LeaguesTabSelector::OnTabSelected(P_TypeSelectorTab& tab) {
  if (applyingLooks_) return;
  selected_ = &tab;
  for (size_t i = 0; i < contents.size(); ++i) {
    // Contents and tabs are paired by position: the second content is visible only while the
    // second tab is selected, and a content without a tab stays hidden.
    competition::SetGroupVisible(contents[i], i < tabs.size() && tabs[i].Get() == &tab);
  }
  for (const auto& other : tabs) {
    if (other && other.Get() != &tab && other->CurrentState() == ETabStates::Selected) {
      other->ForceSelection(false);
    }
  }
  if (onSelected_) onSelected_(tab.TabType());
}

// --- P_LeagueEntry

std::string P_LeagueEntry::CardRequirementSprite(Server::EMetalType metal) {
  const char* suffix = MetalSpriteSuffix(metal);
  return suffix ? std::string("req_card_") + suffix + ".svg" : std::string();
}

std::string P_LeagueEntry::StarRequirementSprite(Server::EMetalType metal) {
  const char* suffix = MetalSpriteSuffix(metal);
  return suffix ? std::string("req_star_") + suffix + ".svg" : std::string();
}

// A card is bound once and then reused for other leagues, so the listeners capture the card and
// the command but no entry; Raise looks up the entry at the moment of the press.
void P_LeagueEntry::Awake() {
  PoolableComponent::Awake();
  const auto bind = [this](const engine::Ref<CommonButton>& button, LeagueEntryCommand command) {
    if (!button) return;
    engine::Ref<P_LeagueEntry> self(this);
    button->AddListener(ButtonListener([self, command] {
      if (self) self->Raise(command);
    }));
  };
  bind(headerButton, LeagueEntryCommand::Header);
  bind(viewRewardsButton, LeagueEntryCommand::ViewRewards);
  bind(leaderboardButton, LeagueEntryCommand::Leaderboard);
  bind(finishedLeaderboardButton, LeagueEntryCommand::Leaderboard);
  bind(continueButton, LeagueEntryCommand::Continue);
  bind(enterButton, LeagueEntryCommand::Enter);
  bind(collectButton, LeagueEntryCommand::Collect);
}

void P_LeagueEntry::Raise(LeagueEntryCommand command) {
  if (!entry_) return;
  // The model may answer by rebuilding every card, this one too: hold the entry for the call.
  std::shared_ptr<LeagueEntryViewData> entry = entry_;
  std::shared_ptr<LeaguesPanelModel> model = model_.lock();
  if (!model || !model->EntryCommand) return;
  // The flag is compared across the call because the header command only flips it in the entry. If
  // the card was recycled or given another entry meanwhile, entry_ differs and the description is
  // left alone.
  const bool wasOpen = entry->IsDescriptionOpened;
  model->EntryCommand(command, entry);
  if (entry_ == entry && entry->IsDescriptionOpened != wasOpen) {
    ShowDescription(entry->IsDescriptionOpened);
  }
}

void P_LeagueEntry::ShowDescription(bool open) {
  competition::SetGroupVisible(descriptionGroup, open);
}

void P_LeagueEntry::Configure(std::shared_ptr<LeagueEntryViewData> entry,
                              std::shared_ptr<LeaguesPanelModel> model) {
  entry_ = std::move(entry);
  model_ = model;
  if (!entry_) return;
  const LeagueEntryViewData& data = *entry_;
  const std::string& id = data.LeagueId;
  GetGameObject().SetName("League_" + id);
  const auto name = [&](const engine::Ref<CommonButton>& button, const std::string& prefix) {
    if (button) button->GetGameObject().SetName(prefix + id);
  };
  name(headerButton, "LeagueHeader_");
  name(viewRewardsButton, "LeagueRewards_");
  name(leaderboardButton, "LeagueLeaderboard_");
  name(finishedLeaderboardButton, "LeagueFinishedLeaderboard_");
  name(continueButton, "LeagueContinue_");
  name(enterButton, "LeagueEnter_");
  name(collectButton, "LeagueCollect_");

  competition::SetText(nameText, data.LeagueName);
  if (headerImage) {
    // A pooled card still carries the last league's picture; it is cleared so that it does not
    // show under the new name while the load runs or if it fails.
    headerImage->SetSprite({});
    engine::Ref<P_LeagueEntry> self(this);
    // Remembers which use of the card asked for the picture, so that a reply meant for an earlier
    // league is dropped once the card serves another.
    const uint64_t generation = PoolGeneration();
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<engine::SpriteAsset>(competition::kLeaguesBundle, data.PanelImageName,
                                         LoadingAssetType::Synchronous)
        .OnSuccess([self, generation](const std::shared_ptr<engine::SpriteAsset>& sprite) {
          if (!self || !self->IsServing(generation) || !self->headerImage || !sprite) return;
          self->headerImage->SetSprite(sprite->SpriteIn(competition::kLeaguesBundle));
        })
        .OnFail([image = data.PanelImageName](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Default, "The league picture {0} did not load: {1}",
                               image, error.ToString());
        });
  }
  SetActive(finishedContainer, data.IsFinished);
  SetActive(notFinishedContainer, !data.IsFinished);
  ShowDescription(false);
  // A finished card shows the fans won and no countdown or carousel. Those parts are switched off
  // explicitly, and the running branch switches them back on, because one pooled card can serve
  // both kinds.
  if (data.IsFinished) {
    competition::SetText(finishedFansWonText, data.UserFans);
    competition::SetGroupVisible(cooldownGroup, false);
    if (headerButton) headerButton->SetIsInteractable(false);
    SetImageShown(headerInfoIcon, false);
    if (milestoneCarousel) milestoneCarousel->HideCarousel();
    ticking_ = false;
    return;
  }
  if (milestoneCarousel) milestoneCarousel->Configure(data.MilestoneRewards);
  competition::SetText(milestoneProgressText, data.MilestoneProgress);
  competition::SetText(milestoneStatusText, data.MilestoneStatusText);
  // An unset value means no milestone is left, so the completed icon shows. A milestone whose
  // rewards could not be read is an empty list: the carousel hides, but the icon does not appear.
  SetImageShown(milestonesCompletedIcon, !data.MilestoneRewards.has_value());
  SetActive(enrolledContainer, data.IsUserEnrolled);
  SetActive(notEnrolledContainer, !data.IsUserEnrolled);
  ShowRequirements();
  competition::SetText(descriptionText, data.DescriptionText);
  competition::SetText(streakText, data.Streak);
  competition::SetText(fansMultiplierText, data.FansMultiplier);
  competition::SetGroupVisible(cooldownGroup, true);
  if (headerButton) headerButton->SetIsInteractable(true);
  SetImageShown(headerInfoIcon, true);
  ticking_ = true;
  // Writes the time now instead of leaving the previous text until the next Update. An already
  // elapsed time is not handled here but by that Update, which raises Finished outside the
  // building of the cards.
  UpdateTimer();
}

// Needs entry_ to be set, which Configure checks first. Both rows are written even without
// requirements, so that a reused card does not keep an earlier league's pictures.
void P_LeagueEntry::ShowRequirements() {
  const std::optional<LeagueEntryRequirementViewData>& requirements = entry_->Requirements;
  // A league that asks nothing of its cards shows no requirement pictures at all.
  competition::SetGroupVisible(requirementsGroup, requirements.has_value());
  const auto row = [](const engine::Ref<engine::Image>& card,
                      const std::vector<engine::Ref<engine::Image>>& stars,
                      Server::EMetalType metal, int32_t count, bool shown) {
    const std::string cardSprite = CardRequirementSprite(metal);
    const std::string starSprite = StarRequirementSprite(metal);
    if (shown && cardSprite.empty()) {
      LoggerUtil::LogError(LoggerTags::Default, "A league requirement names metal {0}",
                           static_cast<int32_t>(metal));
    }
    if (card) {
      card->SetSprite(LeagueSprite(cardSprite, 120.f));
      card->GetGameObject().SetActive(shown && !cardSprite.empty());
    }
    // More stars than the row holds show the whole row.
    const size_t lit = static_cast<size_t>(std::max(0, count));
    // The first stars show and the others hide: a count of 2 in a row of 3 shows stars 0 and 1. A
    // negative count has become 0 and shows none.
    for (size_t i = 0; i < stars.size(); ++i) {
      if (!stars[i]) continue;
      stars[i]->SetSprite(LeagueSprite(starSprite, 48.f));
      stars[i]->GetGameObject().SetActive(shown && !starSprite.empty() && i < lit);
    }
  };
  const bool shown = requirements.has_value();
  const LeagueEntryRequirementViewData none;
  const LeagueEntryRequirementViewData& r = shown ? *requirements : none;
  row(minCardRequirement, minStars, r.MinMetalRequirement, r.MinStarsRequirement, shown);
  row(maxCardRequirement, maxStars, r.MaxMetalRequirement, r.MaxStarsRequirement, shown);
}

void P_LeagueEntry::UpdateTimer() {
  if (!entry_) return;
  // The time left is worked out from the moment the entry was made, not counted down frame by
  // frame, so a rebuilt card carries on where it was. With a duration of 90, a start at 100 and
  // the clock at 130, 60 seconds remain.
  secondsLeft_ = static_cast<double>(entry_->DurationInSeconds) -
                 (engine::Time::RealtimeSinceStartupAsDouble() - entry_->StartRealtime);
  competition::SetText(cooldownText, TimeLeftText(secondsLeft_));
}

void P_LeagueEntry::Update() {
  if (!ticking_) return;
  UpdateTimer();
  if (secondsLeft_ > 0) return;
  // Stopped before raising, so Finished goes out once for this use of the card. Raise can recycle
  // the card through LeaguesUpdated, which is why nothing touches it afterwards.
  ticking_ = false;
  Raise(LeagueEntryCommand::Finished);
}

void P_LeagueEntry::OnRecycled() {
  PoolableComponent::OnRecycled();
  ticking_ = false;
  ShowDescription(false);
  if (milestoneCarousel) milestoneCarousel->HideCarousel();
  entry_.reset();
  model_.reset();
  secondsLeft_ = 0;
}

// --- P_LeaguesPanel

void P_LeaguesPanel::Awake() {
  AUiPresenter::Awake();
  if (backButton)
    backButton->AddListener(ButtonListener::Bind(this, &P_LeaguesPanel::OnBackClicked));
  if (tabSelector) {
    engine::Ref<P_LeaguesPanel> self(this);
    tabSelector->Setup("league_tab_", [self](ETabNames tab) {
      if (!self || !self->model_ || !self->model_->TabSelected) return;
      self->model_->TabSelected(tab);
    });
  }
}

void P_LeaguesPanel::Show(std::shared_ptr<LeaguesPanelViewParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  // Each showing has a number. Callbacks keep the one they were made with, so a callback left from
  // an earlier showing cannot close or rebuild a later one.
  ++showing_;
  model_ = Containers::TryResolve<LeaguesPanelModel>();
  if (!model_) {
    LoggerUtil::LogError(LoggerTags::Default, "The leagues panel has no model in this scene");
    Close();
    return;
  }
  engine::Ref<P_LeaguesPanel> self(this);
  const uint64_t showing = showing_;
  model_->Closed = [self, showing] {
    if (self && self->IsShown() && self->showing_ == showing) self->Close();
  };
  model_->LeaguesUpdated = [self, showing] {
    if (!self || !self->IsShown() || self->showing_ != showing) return;
    self->RecycleCards();
    self->BuildCards();
  };
  BuildCards();
  if (notFinishedScroll) notFinishedScroll->SetVerticalNormalizedPosition(1.f);
  if (finishedScroll) finishedScroll->SetVerticalNormalizedPosition(1.f);
  // Each showing starts on the current tab. The selection takes the same path as a press, so the
  // presenter also tracks the screen.
  if (tabSelector) tabSelector->OnTabSelected(kCurrentTabIndex);
  AnimateOnDataLoaded();
  if (model_->LeaguesPendingToClaim) ShowLeaguesFinishedPendingToClaimPopup();
}

void P_LeaguesPanel::BuildCards() {
  if (!model_) return;
  if (!cards_) {
    cards_ = ObjectPool::Get<PrefabPoolHelper<P_LeagueEntry>>();
    std::shared_ptr<PrefabPoolHelper<P_LeagueEntry>> pool = cards_;
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<P_LeagueEntry>(competition::kLeaguesBundle, kEntryTemplate,
                                   LoadingAssetType::Synchronous)
        .OnSuccess([pool](const std::shared_ptr<P_LeagueEntry>& prefab) {
          pool->RegisterPrefab(prefab.get());
        })
        .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  }
  if (!cards_->HasPrefab()) return;
  const LeaguesPanelModel::Entries entries = model_->LeagueEntriesViewData();
  cards_->SetCapacity(entries.size());
  size_t running = 0;
  size_t finished = 0;
  for (const auto& entry : entries) {
    if (!entry) continue;
    engine::GameObject* parent =
        entry->IsFinished ? finishedContainer.Get() : notFinishedContainer.Get();
    P_LeagueEntry* card = cards_->GetNewInstance(parent, false);
    if (!card) break;
    card->Configure(entry, model_);
    ++(entry->IsFinished ? finished : running);
  }
  // The empty text is also cleared when there are cards, because a rebuild can fill a list that
  // was empty: when the only running league ends and the player is enrolled, the finished text
  // goes and the current one appears.
  competition::SetText(emptyCurrentText,
                       running == 0 ? competition::Text("league_text_no_leagues") : "");
  competition::SetText(emptyFinishedText,
                       finished == 0 ? competition::Text("league_text_no_finished_leagues") : "");
}

void P_LeaguesPanel::RecycleCards() {
  if (cards_) cards_->RecycleAllInstances();
}

const std::vector<engine::Ref<P_LeagueEntry>>& P_LeaguesPanel::Cards() const {
  static const std::vector<engine::Ref<P_LeagueEntry>> none;
  return cards_ ? cards_->GetAllInstances() : none;
}

void P_LeaguesPanel::ShowLeaguesFinishedPendingToClaimPopup() {
  UIManager* ui = competition::Ui();
  if (!ui || !model_ || !model_->LeaguesPendingToClaim) return;
  const LeaguesPendingToClaimPopupViewData& notice = *model_->LeaguesPendingToClaim;
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = notice.TitleText;
  params->Message = notice.DescriptionText;
  params->ButtonText = notice.ButtonText;
  // The button itself has nothing to do; moving to the finished tab hangs on the popup closing,
  // and then only if this same showing of the panel is still up.
  params->ButtonCallback = [] {};
  engine::Ref<P_LeaguesPanel> self(this);
  const uint64_t showing = showing_;
  params->ButtonCloseCallback = [self, showing] {
    if (self && self->IsShown() && self->showing_ == showing) {
      self->ForceClickOnFinishedLeaguesTab();
    }
  };
  ui->Show(params);
}

void P_LeaguesPanel::ForceClickOnFinishedLeaguesTab() {
  if (tabSelector) tabSelector->OnTabSelected(finishedLeaguesTabIndex);
}

// The press goes to the presenter, which answers through the model's Closed callback; the panel
// does not close itself here.
void P_LeaguesPanel::OnBackClicked() {
  if (!IsShown() || !model_) return;
  if (model_->BackButtonPressed) model_->BackButtonPressed();
}

void P_LeaguesPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  ++showing_;
  RecycleCards();
  if (model_) {
    // The model can outlive this panel, so the callbacks made in Show are taken off it before it
    // is let go.
    model_->Closed = nullptr;
    model_->LeaguesUpdated = nullptr;
  }
  model_.reset();
}

}  // namespace zq
