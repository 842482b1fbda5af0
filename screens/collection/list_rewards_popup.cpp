/*
 * Turns received rewards into a popup and sees it through to its close. ShowPopup fills the shared
 * model and then shows it; the view reads that model, builds the entries and sends button presses
 * back through the model's functions. A press reaches ClaimRewards, which lets the currencies fly
 * if there are some, and then Close, which tells the view first and the waiting caller last. The
 * same model serves one showing after another, so ShowPopup resets the presenter's state and
 * OnRecycled detaches the view.
 */
#include "screens/collection/list_rewards_popup.h"

#include "backend/assets/uc_load_asset.h"
#include "economy/lineup/uc_set_player_formation.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/routines/routine.h"
#include "records/record.h"
#include "screens/collection/collection_ui.h"
#include "ui/text/rich_text.h"

namespace zq {

using Server::ERewardType;

namespace {

// The energy currency's code (CurrencyType 3).
constexpr const char* kEnergy = "EN";

// Makes one entry visible after its delay. The arguments are taken by value because the routine
// outlives the call that starts it, and the group is tested after the wait because the entry may
// have been destroyed meanwhile. A delay of 0 skips the wait.
routines::Routine AppearAfter(engine::Ref<engine::CanvasGroup> group, float seconds) {
  if (seconds > 0.f) co_await routines::WaitSeconds(seconds);
  if (group) group->SetAlpha(1.f);
}

}  // namespace

// --- entry factory

std::optional<RewardEntryViewData> RewardInfoEntryViewDataFactory::GetEntryViewData(
    const Server::RewardInfo& reward) {
  RewardEntryViewData entry;
  entry.RewardType = reward.type;
  switch (reward.type) {
    case ERewardType::ENERGY_MAX:
      entry.NameText = collection::Text("levelup_pupup_energy_max");
      entry.ToShowRewardIcon = true;
      entry.ValueText = reward.data;
      return entry;
    case ERewardType::UNLOCKED_LINEUP_SLOT:
      entry.NameText = collection::Text("levelup_popup_unlocked_lineup_slot");
      entry.ToShowRewardIcon = true;
      entry.ValueText = "+1";
      return entry;
    case ERewardType::FORMATION: {
      entry.NameText = collection::Text("levelup_popup_new_formation");
      // The raw data is the value to begin with, so the entry still has a text if the formation
      // can't be read or added.
      entry.ValueText = reward.data;
      Server::SmallInventoryItem item;
      if (!Server::FromJsonText(reward.data, item).Ok()) {
        LoggerUtil::LogWarning(LoggerTags::Default, "Rewards: the formation '{0}' is unreadable",
                               reward.data);
        return entry;
      }
      // The formation joins the player's; its name replaces the raw data once known (the use
      // case settles before it returns).
      ObjectPool::Get<UC_SetPlayerFormation>()
          ->SetFormation(item)
          .OnSuccess([&entry](const std::shared_ptr<Formation>& formation) {
            // The lambda writes to the local entry by reference, which is valid only while this
            // function runs. A null formation leaves the raw data in place.
            if (formation) entry.ValueText = collection::Text(formation->localizedName);
          })
          .OnFail([](const ZqError& error) {
            LoggerUtil::LogError(LoggerTags::Default, "Rewards: formation not added: {0}",
                                 error.ToString());
          });
      return entry;
    }
    // This kind has no amount, so ValueText stays empty and only the name and icon are shown.
    case ERewardType::UNLOCKED_GAMEPLAYMODE:
      entry.NameText = collection::Text("levelup_popup_unlocked_gameplay_mode");
      entry.ToShowRewardIcon = true;
      return entry;
    case ERewardType::SQUAD_LIMIT_INCREASE:
      entry.NameText = collection::Text("levelup_popup_increase_squad_slot");
      entry.ToShowRewardIcon = true;
      entry.ValueText = "+1";
      return entry;
    default:
      LoggerUtil::LogWarning(LoggerTags::Default, "Rewards: no entry for a reward of type {0}",
                             static_cast<int32_t>(reward.type));
      return std::nullopt;
  }
}

// --- presenter

ListRewardsPopupPresenter::ListRewardsPopupPresenter(
    std::shared_ptr<ListRewardsPopupModel> model,
    std::shared_ptr<IRewardInfoEntryViewDataFactory> factory,
    std::function<void(std::shared_ptr<ListRewardsPopupViewParams>)> show, Particles particles)
    : model_(std::move(model)),
      factory_(std::move(factory)),
      show_(std::move(show)),
      particles_(std::move(particles)) {
  // Both ways out of the popup claim the rewards, so closing by the background loses nothing. The
  // functions capture this and may be called only while the presenter lives.
  model_->ClaimButtonPressed = [this] { ClaimRewards(); };
  model_->BackButtonPressed = [this] { ClaimRewards(); };
}

void ListRewardsPopupPresenter::ShowPopup(const ListRewardsPopupOutputData& outputData,
                                          const std::vector<Reward>& rewards,
                                          const std::vector<Server::RewardInfo>& notParsed,
                                          std::function<void()> onPopupClosedCallback) {
  // Clears what the last showing left: a flag still set would block the claim, and old currencies
  // would fly again.
  onClosed_ = std::move(onPopupClosedCallback);
  _areRewardsClaimed = false;
  currencies_.clear();
  ListRewardsPopupViewData view;
  view.TitleText = collection::Text(outputData.TitleKey);
  switch (outputData.RewardsType) {
    case RewardsType::LeagueMilestone: {
      // get_if gives null when the description holds another kind of data; the text is then "0".
      const auto* league = std::get_if<LeagueDescriptionData>(&outputData.DescriptionData);
      view.DescriptionText = std::to_string(league ? league->Fans : 0);
      view.IsTitleCupImageEnabled = true;
      view.IsDescriptionIconEnabled = true;
      break;
    }
    case RewardsType::LeagueClassification: {
      const auto* text = std::get_if<TextDescriptionData>(&outputData.DescriptionData);
      view.DescriptionText = text ? collection::Text(text->DescriptionKey) : std::string();
      view.IsTitleCupImageEnabled = true;
      break;
    }
    case RewardsType::LevelUp: {
      // The level's number as it is; a caller that hands a key of the tables gets its text.
      const auto* text = std::get_if<TextDescriptionData>(&outputData.DescriptionData);
      view.DescriptionText = text ? text->DescriptionKey : std::string();
      if (!view.DescriptionText.empty()) {
        const std::string localized = collection::Text(view.DescriptionText);
        // The marker in the result means the tables have no such key. A level of "12" without an
        // entry thus stays "12", while a real key is replaced by its text.
        if (localized.find(" NOT FOUND") == std::string::npos) view.DescriptionText = localized;
      }
      break;
    }
    default:
      // A list of no known kind still opens with its title: the caller waits for the close.
      LoggerUtil::LogWarning(LoggerTags::Default, "Rewards: unknown list kind {0}",
                             static_cast<int32_t>(outputData.RewardsType));
      break;
  }
  bool energyMaxGiven = false;
  // The whole list is searched before the rewards are read, because the energy entry below depends
  // on whether a new maximum came with it.
  for (const Server::RewardInfo& info : notParsed) {
    energyMaxGiven = energyMaxGiven || info.type == ERewardType::ENERGY_MAX;
  }
  std::vector<RewardEntryViewData> entries;
  for (const Reward& reward : rewards) {
    // A unit is taken before a currency, and a reward with neither adds no entry.
    if (reward.Unit) {
      RewardEntryViewData entry;
      entry.RewardType = ERewardType::UNIT;
      // Name "Ann" and surname "Lee" give "Ann Lee"; without a name the alias is used alone.
      entry.NameText = reward.Unit->name.empty() ? reward.Unit->alias
                                                 : reward.Unit->name + " " + reward.Unit->surname;
      entry.Unit = reward.Unit;
      entries.push_back(std::move(entry));
    } else if (reward.Currency) {
      const Server::Currency& currency = *reward.Currency;
      // Stored before the check below, since that check skips the rest of the loop and the
      // currency would otherwise be missing from the particles.
      currencies_.push_back(currency);
      // The energy a level-up refills flies all the same, but the new maximum stands for it.
      if (currency.Id == kEnergy && energyMaxGiven) continue;
      RewardEntryViewData entry;
      entry.RewardType = ERewardType::CURRENCY;
      entry.NameText = collection::Text("currency_name_" + currency.Id);
      // The icon comes first in the text because SetReward recognizes it only at the very start.
      entry.ValueText =
          RichTextIcon(currency.Id).ToString() + " + " + std::to_string(currency.Amount);
      entries.push_back(std::move(entry));
    }
  }
  for (const Server::RewardInfo& info : notParsed) {
    // Without a factory, or when it returns nothing, the reward is left out of the list.
    if (auto entry = factory_ ? factory_->GetEntryViewData(info) : std::nullopt) {
      entries.push_back(std::move(*entry));
    }
  }
  // The model is completed before show_ is called, since the view reads it while opening.
  // ClaimRewards also ignores presses until IsOpen is true.
  model_->IsOpen = true;
  model_->ViewData = std::move(view);
  model_->RewardsViewData = std::move(entries);
  collection::Play(Sound::Shiny);
  if (outputData.RewardsType == RewardsType::LevelUp) collection::Play(Sound::LevelUp);
  auto params = ObjectPool::Get<ListRewardsPopupViewParams>();
  params->Model = model_;
  if (show_) show_(params);
}

void ListRewardsPopupPresenter::ClaimRewards() {
  // The popup stays open while the particles fly, so IsOpen alone would let a second press claim
  // again; the flag stops that. IsOpen turns away presses after the close.
  if (_areRewardsClaimed || !model_->IsOpen) return;
  _areRewardsClaimed = true;
  collection::Play(Sound::Button);
  // With nothing to fly there is no end to wait for, so the popup closes at once.
  if (currencies_.empty() || !particles_) {
    Close();
    return;
  }
  // The view writes the claim button's current position into the view data, so this has to run
  // before the origins are built from it.
  if (model_->UpdateClaimCurrenciesPosition) model_->UpdateClaimCurrenciesPosition();
  // One origin per currency, all the same: three currencies give three copies of the button's
  // position.
  std::vector<engine::Vector3> origins(currencies_.size(),
                                       model_->ViewData.ClaimCurrenciesParticlesOrigin);
  particles_(currencies_, origins, [this] { Close(); });
}

void ListRewardsPopupPresenter::Close() {
  // Makes a repeated call harmless, so the caller hears of the close once per showing.
  if (!model_->IsOpen) return;
  collection::Stop(Sound::Shiny);
  model_->IsOpen = false;
  if (model_->OnClosed) model_->OnClosed();
  // The callback is moved to a local and run last. It may open the next list through ShowPopup,
  // and nothing after it here would disturb that new state.
  if (auto closed = std::move(onClosed_)) closed();
}

// --- views

void RewardPopupEntryView::SetReward(const RewardEntryViewData& data,
                                     const CurrencyIconLibrary* icons) {
  collection::SetText(_nameText, data.NameText);
  std::string value = data.ValueText;
  std::string currency;
  static constexpr std::string_view kOpen = "<sprite name=\"";
  // Tests for a sprite tag at the start and splits it off. For a tag naming EN followed by " +
  // 50", the opening is 14 characters long and the closing quote is at 16, so the currency is "EN"
  // and the text from 18 on is " + 50". A tag that never closes stays in the text.
  if (value.rfind(kOpen, 0) == 0) {
    const size_t close = value.find("\">", kOpen.size());
    if (close != std::string::npos) {
      currency = value.substr(kOpen.size(), close - kOpen.size());
      value = value.substr(close + 2);
    }
  }
  collection::SetText(_valueText, value);
  if (_currencyIcon) {
    // The icon is hidden when the value names no currency and also while the library is not
    // loaded; SetRewardEntries runs again once it is.
    _currencyIcon->GetGameObject().SetActive(!currency.empty() && icons != nullptr);
    if (!currency.empty() && icons != nullptr) _currencyIcon->SetSprite(icons->GetByType(currency));
  }
  if (_valueIcon) _valueIcon->GetGameObject().SetActive(data.ToShowRewardIcon);
  // The entry starts invisible, and AppearAfter raises the alpha when its turn comes.
  if (_appearance) _appearance->SetAlpha(0.f);
}

void ListRewardsPopupView::Show(std::shared_ptr<ListRewardsPopupViewParams> parameters) {
  // The base call comes first, because Params() is read right after it.
  AUiPresenter::Show(std::move(parameters));
  model_ = Params()->Model;
  if (!model_) return;
  // The functions below are stored in a model that can outlive this view, so they hold a Ref and
  // test it before each use.
  engine::Ref<ListRewardsPopupView> self(this);
  model_->OnClosed = [self] {
    if (self) self->Close();
  };
  model_->UpdateClaimCurrenciesPosition = [self] {
    if (!self || !self->model_ || !self->_claimButton) return;
    if (auto* rect = self->_claimButton->GetGameObject().GetComponent<engine::RectTransform>()) {
      self->model_->ViewData.ClaimCurrenciesParticlesOrigin = rect->WorldPosition();
    }
  };
  // The listeners hold the model itself and not the view, so a press works on the model this
  // showing began with.
  auto model = model_;
  // Both buttons are cleared before listeners are added, or showing the view again would stack
  // them.
  for (const auto& button : {_claimButton, _backgroundButton}) {
    if (!button) continue;
    button->RemoveListeners();
  }
  if (_claimButton) {
    _claimButton->AddListener(base::Callback<void()>([model] {
      if (model->ClaimButtonPressed) model->ClaimButtonPressed();
    }));
  }
  if (_backgroundButton) {
    _backgroundButton->AddListener(base::Callback<void()>([model] {
      if (model->BackButtonPressed) model->BackButtonPressed();
    }));
  }
  const ListRewardsPopupViewData& view = model_->ViewData;
  if (_titleCupImage) _titleCupImage->SetActive(view.IsTitleCupImageEnabled);
  collection::SetText(_titleText, view.TitleText);
  collection::SetText(_descriptionText, view.DescriptionText);
  if (_descriptionIconImage) _descriptionIconImage->SetActive(view.IsDescriptionIconEnabled);
  // The icons are loaded once and kept when the view is recycled, so later showings skip this
  // request.
  if (!currencyIcons_) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<engine::TextAsset>("libraries", "CurrencyIconLibrary",
                                       LoadingAssetType::Synchronous)
        .OnSuccess([self](const std::shared_ptr<engine::TextAsset>& text) {
          std::string error;
          if (!self || !text) return;
          if (auto library = CurrencyIconLibrary::FromJson(text->Text(), &error)) {
            self->currencyIcons_ = std::make_shared<CurrencyIconLibrary>(*library);
            // Entries made before the icons came get them now.
            if (self->entryTemplate_ && !self->entries_.empty()) self->SetRewardEntries();
          } else {
            LoggerUtil::LogError(LoggerTags::Default, "CurrencyIconLibrary unreadable: {0}", error);
          }
        });
  }
  // The entries are made in the success handler, as they are copies of this template. If it fails
  // to load, the list stays empty but the buttons are already wired, so the popup can still be
  // claimed and closed.
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<RewardPopupEntryView>("ui", "RewardPopUpEntry", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<RewardPopupEntryView>& entry) {
        if (!self) return;
        self->entryTemplate_ = entry;
        self->SetRewardEntries();
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "Rewards: no entry template: {0}",
                             error.ToString());
      });
  AnimateOnDataLoaded();
}

void ListRewardsPopupView::SetRewardEntries() {
  // The old entries go first, so a second run, such as the one after the icons load, replaces the
  // list and does not double it.
  RecycleEntries();
  if (!model_ || !entryTemplate_ || !_rewardsParent) return;
  size_t index = 0;
  for (const RewardEntryViewData& data : model_->RewardsViewData) {
    engine::GameObject* copy =
        engine::Instantiate(entryTemplate_->GetGameObject(), _rewardsParent.Get());
    auto* entry = copy ? copy->GetComponent<RewardPopupEntryView>() : nullptr;
    // A copy without the component is skipped and does not advance index, so the entries that
    // follow appear without a gap.
    if (entry == nullptr) continue;
    entry->SetReward(data, currencyIcons_.get());
    // With a delay of 0.2 the entries appear after 0, 0.2 and 0.4 seconds.
    StartRoutine(AppearAfter(entry->_appearance, EntryDelay(index++)));
    entries_.emplace_back(entry);
  }
}

void ListRewardsPopupView::RecycleEntries() {
  for (auto& entry : entries_) {
    // An entry may already be gone, so each Ref is tested before its game object is destroyed.
    if (entry) engine::Destroy(&entry->GetGameObject());
  }
  entries_.clear();
}

void ListRewardsPopupView::OnRecycled() {
  AUiPresenter::OnRecycled();
  RecycleEntries();
  // The presenter keeps the model, so the view's functions are taken out of it before the view
  // lets go; the reset below has to come after this.
  if (model_) {
    model_->OnClosed = nullptr;
    model_->UpdateClaimCurrenciesPosition = nullptr;
  }
  model_.reset();
  // The listeners hold a shared pointer to the model, and removing them releases it.
  if (_claimButton) _claimButton->RemoveListeners();
  if (_backgroundButton) _backgroundButton->RemoveListeners();
}

}  // namespace zq
