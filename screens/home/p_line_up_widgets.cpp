/*
 * Runs the controls around the line-up editor: team totals compared with a baseline, the formation
 * picker, the tabs that switch line-ups and the button that cycles the card view. A tapped
 * formation travels from its pooled item to the list, which closes itself, and on to the selector,
 * which changes the shared LineUp, sends it to the update use case and then tells its host. A
 * tapped tab likewise hands its index to the selector above it, which activates that line-up. The
 * screen changes at once, without waiting for a use case to answer, and failures go to the common
 * fatal error handler.
 */
#include "screens/home/p_line_up_widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "economy/claims/claim_groups.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/lineup/uc_set_line_up_active.h"
#include "economy/lineup/uc_update_line_up.h"
#include "economy/progression/uc_formation_subscription.h"
#include "economy/progression/uc_get_player_formation.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "platform/engine/game_object.h"
#include "screens/home/home_ui.h"
#include "screens/home/line_up_rules.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// The formation's name in the current language; the catalog's own name when the cache has none.
std::string FormationName(const std::shared_ptr<Formation>& formation) {
  // A null formation gives an empty name, so callers can pass the formation of an absent line-up
  // without testing it first.
  if (!formation) return "";
  // A filled localizedName wins; only an empty one leads to the text lookup by a key built from
  // the formation's id.
  if (!formation->localizedName.empty()) return formation->localizedName;
  return home::Text(Formation::LocalizationKey(formation->id));
}

void CompleteClaim(const std::string& id, const Server::ClaimGroups::GroupName& group) {
  // Claims are optional here: with no claim service registered nothing is reported and the tap
  // that led here carries on.
  if (auto claims = Containers::TryResolve<IUC_ClaimCompleted>()) {
    Server::Claim claim;
    claim.id = id;
    claim.groupName = group;
    claims->ClaimCompleted(claim);
  }
}

void Track(const std::string& screen) {
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute(screen, "");
  }
}

}  // namespace

// --- P_LineUpPowerNumbers

void P_LineUpPowerNumbers::DescribeFields(engine::FieldList<P_LineUpPowerNumbers>& f) {
  f.Add("teamPowerContainer", &P_LineUpPowerNumbers::teamPowerContainer)
      .Add("teamAttackContainer", &P_LineUpPowerNumbers::teamAttackContainer)
      .Add("teamPassContainer", &P_LineUpPowerNumbers::teamPassContainer)
      .Add("teamDefenseContainer", &P_LineUpPowerNumbers::teamDefenseContainer)
      .Add("teamPowerValueText", &P_LineUpPowerNumbers::teamPowerValueText)
      .Add("teamAttackValueText", &P_LineUpPowerNumbers::teamAttackValueText)
      .Add("teamPassValueText", &P_LineUpPowerNumbers::teamPassValueText)
      .Add("teamDefenseValueText", &P_LineUpPowerNumbers::teamDefenseValueText)
      .Add("attackBetterOrWorseImage", &P_LineUpPowerNumbers::attackBetterOrWorseImage)
      .Add("passBetterOrWorseImage", &P_LineUpPowerNumbers::passBetterOrWorseImage)
      .Add("defenseBetterOrWorseImage", &P_LineUpPowerNumbers::defenseBetterOrWorseImage)
      .Add("betterArrowSprite", &P_LineUpPowerNumbers::betterArrowSprite)
      .Add("worseArrowSprite", &P_LineUpPowerNumbers::worseArrowSprite);
}

// Stat values start from white and power from a yellow tone, while the better and worse colours
// are the same for both. Changed values get a left margin of 48 instead of 24.
UnitStatStyleLibrary P_LineUpPowerNumbers::DefaultStyles() {
  UnitStatStyleLibrary library;
  library.normalTextStyle.textColor = engine::Color::White();
  library.betterTextStyle.textColor = {0.45f, 0.95f, 0.45f, 1};
  library.worseTextStyle.textColor = {1.0f, 0.42f, 0.38f, 1};
  library.powerNormalTextStyle.textColor = {0.95f, 0.75f, 0.2f, 1};
  library.powerBetterTextStyle.textColor = {0.45f, 0.95f, 0.45f, 1};
  library.powerWorseTextStyle.textColor = {1.0f, 0.42f, 0.38f, 1};
  library.normalLeftMargin = 24;
  library.changedLeftMargin = 48;
  return library;
}

// Blanks the labels only; the stored baseline stays, so a later UpdateInfo still compares with the
// last SetInfo.
void P_LineUpPowerNumbers::EmptyTexts() {
  for (auto* text :
       {&teamPowerValueText, &teamAttackValueText, &teamPassValueText, &teamDefenseValueText}) {
    if (*text) (*text)->SetText("");
  }
}

void P_LineUpPowerNumbers::Setup(const PowerNumbersConfig& config) {
  home::ShowObject(teamPowerContainer, config.ShowPower());
  home::ShowObject(teamAttackContainer, config.ShowAttack());
  home::ShowObject(teamPassContainer, config.ShowPass());
  home::ShowObject(teamDefenseContainer, config.ShowDefense());
}

// Stores this line-up's totals as the baseline and then displays them through UpdateInfo, where
// the differences come out as 0. Call it for the reference line-up, and UpdateInfo for the
// candidates to compare with it. After SetInfo with an attack of 81.7 the baseline is 81;
// UpdateInfo with 84.2 then shows 84 and styles it for a difference of 3.
void P_LineUpPowerNumbers::SetInfo(const LineUp& lineUp, bool lineUpFitsRequirements) {
  teamAttack = static_cast<int>(std::floor(lineUp.GetTotalStatValue(EStatType::ATTACK)));
  teamPass = static_cast<int>(std::floor(lineUp.GetTotalStatValue(EStatType::PASS)));
  teamDefense = static_cast<int>(std::floor(lineUp.GetTotalStatValue(EStatType::DEFENSE)));
  teamPower = static_cast<int>(std::floor(lineUp.GetTotalPower()));
  UpdateInfo(lineUp, lineUpFitsRequirements);
}

// Never moves the baseline, so repeated calls all compare with the last SetInfo and do not add up.
void P_LineUpPowerNumbers::UpdateInfo(const LineUp& lineUp, bool lineUpFitsRequirements) {
  // Totals are rounded down before they are subtracted, so the difference agrees with the numbers
  // on screen: 81.9 against 82.0 shows 81 and 82 and counts as 1, not 0.1.
  const int attack = static_cast<int>(std::floor(lineUp.GetTotalStatValue(EStatType::ATTACK)));
  const int pass = static_cast<int>(std::floor(lineUp.GetTotalStatValue(EStatType::PASS)));
  const int defense = static_cast<int>(std::floor(lineUp.GetTotalStatValue(EStatType::DEFENSE)));
  const int power = static_cast<int>(std::floor(lineUp.GetTotalPower()));
  // A line-up that misses the requirements shows the same placeholder in all four labels. Each is
  // styled with difference 0, which clears the colour and arrow left by an earlier comparison.
  if (!lineUpFitsRequirements) {
    for (auto* text :
         {&teamPowerValueText, &teamAttackValueText, &teamPassValueText, &teamDefenseValueText}) {
      home::SetText(*text, lineup::kNotFittingValueText);
    }
    Style(teamAttackValueText, attackBetterOrWorseImage, 0, false);
    Style(teamPassValueText, passBetterOrWorseImage, 0, false);
    Style(teamDefenseValueText, defenseBetterOrWorseImage, 0, false);
    // Power has no arrow image, so an empty reference is passed and Style changes only the colour.
    Style(teamPowerValueText, {}, 0, true);
    return;
  }
  home::SetText(teamPowerValueText, std::to_string(power));
  home::SetText(teamAttackValueText, std::to_string(attack));
  home::SetText(teamPassValueText, std::to_string(pass));
  home::SetText(teamDefenseValueText, std::to_string(defense));
  Style(teamAttackValueText, attackBetterOrWorseImage, attack - teamAttack, false);
  Style(teamPassValueText, passBetterOrWorseImage, pass - teamPass, false);
  Style(teamDefenseValueText, defenseBetterOrWorseImage, defense - teamDefense, false);
  Style(teamPowerValueText, {}, power - teamPower, true);
}

void P_LineUpPowerNumbers::Style(const engine::Ref<engine::Label>& text,
                                 const engine::Ref<engine::Image>& arrow, int difference,
                                 bool isPower) {
  // This is a reference to the member, not a copy: the arrow sprites written here stay in the
  // library, and they have to be in place before GetArrow is asked for one below.
  UnitStatStyleLibrary& styles = unitStatStyleLibrary;
  styles.betterArrowSprite = betterArrowSprite;
  styles.worseArrowSprite = worseArrowSprite;
  if (text) {
    text->SetColor(isPower ? styles.GetPowerTextStyle(difference).textColor
                           : styles.GetTextStyle(difference).textColor);
  }
  if (arrow) {
    const engine::Sprite sprite = styles.GetArrow(difference);
    arrow->SetSprite(sprite);
    // An empty sprite switches the image off, so that no blank picture is drawn when the library
    // has no arrow for this difference.
    arrow->SetEnabled(!sprite.IsEmpty());
  }
}

// --- P_FormationListItem

void P_FormationListItem::DescribeFields(engine::FieldList<P_FormationListItem>& f) {
  f.Add("_formationName", &P_FormationListItem::_formationName)
      .Add("_button", &P_FormationListItem::_button)
      .Add("_claimable", &P_FormationListItem::_claimable);
}

void P_FormationListItem::Awake() {
  // Runs from the engine and again from SetInfo, so bound_ keeps a reused item from answering one
  // tap several times. Without a button the flag stays false and a later call can still bind.
  if (bound_ || !_button) return;
  bound_ = true;
  _button->AddListener(base::Callback<void()>::Bind(this, &P_FormationListItem::OnClicked));
}

void P_FormationListItem::OnDestroy() {
  if (_button) _button->RemoveListeners();
}

void P_FormationListItem::SetInfo(
    const std::shared_ptr<Formation>& formation, int listIndex,
    std::function<void(const std::shared_ptr<Formation>&)> onSelected) {
  // Makes sure the click listener exists even if the engine has not woken this instance yet.
  Awake();
  _onSelected = std::move(onSelected);
  _formation = formation;
  home::SetText(_formationName, FormationName(formation));
  // The offset is negative because anchored y grows upwards. With an item height of 120, index 0
  // sits at 0 and index 2 at -240.
  if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
    // Items stack downwards from the list's top at a pitch of one item.
    rect->SetAnchoredPosition({0, -rect->Size().y * static_cast<float>(listIndex)});
  }
  GetGameObject().SetName("FormationItem" + std::to_string(listIndex));
  // The claim is keyed by instanceId, the same id that OnClicked completes; the two must stay
  // equal for a tap to settle the claim shown on this item.
  if (_claimable && formation)
    _claimable->SetIdAndGroup(formation->instanceId, ClaimGroups::Formation);
}

void P_FormationListItem::OnClicked() {
  if (!_formation) return;
  // The claim is completed before the callback, because the callback closes the list and can lead
  // to further updates by the host.
  CompleteClaim(_formation->instanceId, ClaimGroups::Formation);
  if (_onSelected) _onSelected(_formation);
}

// --- P_FormationList

void P_FormationList::OrderFormationsByName(Formations& formations) {
  // Lower-cases byte by byte. The cast to unsigned char is required, since tolower is undefined
  // for negative values, which the bytes of accented letters can be where char is signed.
  auto folded = [](const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  // Sorts without regard to case and settles ties by the exact name: "alpha" and "Alpha" fold to
  // the same text, and then "Alpha" comes first because its capital has the lower byte. Entries
  // with identical names keep their incoming order. A null formation counts as an empty name and
  // so sorts to the front.
  std::stable_sort(formations.begin(), formations.end(),
                   [&](const std::shared_ptr<Formation>& a, const std::shared_ptr<Formation>& b) {
                     const std::string na = FormationName(a);
                     const std::string nb = FormationName(b);
                     const std::string fa = folded(na);
                     const std::string fb = folded(nb);
                     return fa != fb ? fa < fb : na < nb;
                   });
}

void P_FormationList::Setup(std::function<void(const std::shared_ptr<Formation>&)> onSelected,
                            std::function<void()> onSetupComplete) {
  OnSelected = std::move(onSelected);
  OnSetupComplete = std::move(onSetupComplete);
  _isSetupCompleted = false;
  poolHelper = ObjectPool::Get<PrefabPoolHelper<P_FormationListItem>>();
  // The callbacks hold this reference instead of a bare this and test it before use, as an answer
  // may arrive after the list has been destroyed.
  engine::Ref<P_FormationList> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_FormationListItem>("ui", "FormationItem", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<P_FormationListItem>& prefab) {
        if (self && self->poolHelper) self->poolHelper->RegisterPrefab(prefab.get());
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  ObjectPool::Get<UC_GetPlayerFormation>()
      ->GetAllFormations()
      .OnSuccess([self](const Formations& formations) {
        if (!self) return;
        self->allFormations = formations;
        // A repeated Setup without a Clear in between must not subscribe again, or each formation
        // change would rebuild the list more than once.
        if (!self->subscribed_) {
          self->subscribed_ = true;
          ObjectPool::Get<UC_FormationSubscription>()->Subscribe(
              UC_FormationSubscription::Handler::Bind(self.Get(),
                                                      &P_FormationList::OnFormationsUpdated));
        }
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  // The prefab is loaded synchronously so that it can be registered by this point. Items are
  // built, and completion reported, only if the pool has it; the list is filled and hidden before
  // the host hears of it.
  if (poolHelper && poolHelper->HasPrefab()) {
    UpdateFormationList(allFormations);
    _isSetupCompleted = true;
    Hide();
    if (OnSetupComplete) OnSetupComplete();
  }
}

void P_FormationList::OnFormationsUpdated(const Formations& formations) {
  UpdateFormationList(formations);
}

void P_FormationList::UpdateFormationList(const Formations& formations) {
  // From Setup the argument is allFormations itself, which makes this a harmless self-assignment.
  // The copy is what gets sorted, so the caller's list keeps its order.
  allFormations = formations;
  OrderFormationsByName(allFormations);
  // After Clear there is no pool; the formations are still stored, but no items are made until the
  // next Setup.
  if (!poolHelper) return;
  // The old items go back to the pool first; otherwise they would stay on screen beneath the new
  // ones.
  poolHelper->RecycleAllInstances();
  engine::GameObject* parent = container ? &container->GetGameObject() : &GetGameObject();
  for (size_t i = 0; i < allFormations.size(); ++i) {
    P_FormationListItem* item = poolHelper->GetNewInstance(parent, false);
    // A missing instance leaves a gap: positions come from i, so the items after it do not move
    // up.
    if (item == nullptr) continue;
    item->SetInfo(allFormations[i], static_cast<int>(i),
                  [this](const std::shared_ptr<Formation>& f) { OnItemSelected(f); });
  }
  if (container) {
    // The list grows with its items.
    const float pitch = 120;
    // Seven formations give a height of 840. Items place themselves by their own height, so the
    // prefab has to be 120 high for the last one to end exactly at the container's edge.
    container->SetSizeDelta(
        {container->SizeDelta().x, pitch * static_cast<float>(allFormations.size())});
  }
}

void P_FormationList::OnItemSelected(const std::shared_ptr<Formation>& formation) {
  // Closes before reporting, so the host's reaction to the new formation already runs with the
  // list hidden.
  Hide();
  if (OnSelected) OnSelected(formation);
}

// The open list counts as a panel of its own for whatever follows what the player sees.
void P_FormationList::Show() {
  // The state is read before it changes, because the event is meant for a real opening: showing a
  // list that is already open raises nothing.
  const bool wasVisible = IsVisible();
  home::SetGroupVisible(canvasGroup, true);
  if (!wasVisible) UIManager::OnScreenChanged.Raise("FormationList", true);
}
void P_FormationList::Hide() {
  // Setup hides the list as well, and this test keeps that from announcing the closing of a panel
  // that was not open.
  const bool wasVisible = IsVisible();
  home::SetGroupVisible(canvasGroup, false);
  if (wasVisible) UIManager::OnScreenChanged.Raise("FormationList", false);
}
bool P_FormationList::IsVisible() const {
  // Visibility is not stored separately but read from the group's alpha, so a partly faded list
  // still counts as visible. Without a canvas group the answer is false.
  return canvasGroup && canvasGroup->Alpha() != 0;
}

void P_FormationList::Clear() {
  // Items must be recycled while the helper is still held; once it is reset, this list can no
  // longer reach them.
  if (poolHelper) poolHelper->ForceRecycle();
  poolHelper.reset();
  allFormations.clear();
  if (subscribed_) {
    subscribed_ = false;
    // The handler is built anew from the same object and method as in Setup, which is how the
    // subscription identifies it. Changing one of the two places means changing the other.
    ObjectPool::Get<UC_FormationSubscription>()->UnSubscribe(
        UC_FormationSubscription::Handler::Bind(this, &P_FormationList::OnFormationsUpdated));
  }
}

// --- P_FormationSelector

void P_FormationSelector::DescribeFields(engine::FieldList<P_FormationSelector>& f) {
  f.Add("formationButton", &P_FormationSelector::formationButton)
      .Add("formationButtonText", &P_FormationSelector::formationButtonText)
      .Add("formationList", &P_FormationSelector::formationList)
      .Add("formationButtonArrow", &P_FormationSelector::formationButtonArrow);
}

void P_FormationSelector::Setup(std::shared_ptr<LineUp> currentLineup,
                                std::function<void()> onFormationUpdated,
                                std::function<void()> onSetupComplete,
                                std::shared_ptr<LeagueEntity> leagueEntity) {
  // A match keeps the formation it started with (the server refuses a second half in another),
  // so during one the button shows the formation and opens nothing.
  playingMatch_ = ObjectPool::Get<R_GameState>()->IsPlayingMatch();
  if (formationButton) {
    // Clears the listeners first, so that repeated set-ups leave a single toggle; two would open
    // and close the list on the same tap. This also drops listeners added to the button elsewhere.
    formationButton->RemoveListeners();
    formationButton->AddListener(
        base::Callback<void()>::Bind(this, &P_FormationSelector::ToggleFormationListVisibility));
    formationButton->SetIsInteractable(!playingMatch_);
  }
  _leagueEntity = std::move(leagueEntity);
  // The line-up and the update callback are stored before the list is set up, since the list can
  // call onSetupComplete before its Setup returns and the host may then use this selector.
  SetLineUp(std::move(currentLineup));
  _onFormationUpdated = std::move(onFormationUpdated);
  if (formationList) {
    formationList->Setup([this](const std::shared_ptr<Formation>& f) { OnFormationSelected(f); },
                         std::move(onSetupComplete));
  } else if (onSetupComplete) {
    // With no list there is nothing to wait for, but the host still has to be told or its own
    // set-up would not finish.
    onSetupComplete();
  }
}

// Changes only what the selector works on and shows; nothing is saved and no callback runs. A null
// line-up empties the button text.
void P_FormationSelector::SetLineUp(std::shared_ptr<LineUp> lineUp) {
  _currentLineup = std::move(lineUp);
  const std::shared_ptr<Formation> formation =
      _currentLineup ? _currentLineup->formation() : nullptr;
  home::SetText(formationButtonText, FormationName(formation));
}

void P_FormationSelector::SetArrowOpen(bool open) {
  if (!formationButtonArrow) return;
  engine::Vector3 scale = formationButtonArrow->LocalScale();
  // A scale of -1 mirrors the arrow vertically for the open state; x and z keep their values.
  scale.y = open ? -1.0f : 1.0f;
  formationButtonArrow->SetLocalScale(scale);
}

void P_FormationSelector::ToggleFormationListVisibility() {
  // Repeats the rule behind the disabled button, so a call that does not come from a tap cannot
  // open the list during a match either. The flag is the one read in Setup.
  if (playingMatch_) return;
  home::Play(Sound::Button);
  if (!formationList) return;
  if (formationList->IsVisible()) {
    formationList->Hide();
    SetArrowOpen(false);
  } else {
    formationList->Show();
    SetArrowOpen(true);
  }
}

void P_FormationSelector::HideFormationList() {
  // The visibility test makes this free to call at any time: a closed list and its arrow are left
  // alone.
  if (formationList && formationList->IsVisible()) {
    formationList->Hide();
    SetArrowOpen(false);
  }
}

void P_FormationSelector::OnFormationSelected(const std::shared_ptr<Formation>& formation) {
  home::Play(Sound::Button);
  // The list has already hidden itself in OnItemSelected, without going through the toggle, so
  // only the arrow is left to turn back.
  SetArrowOpen(false);
  if (!formation || !_currentLineup) return;
  if (playingMatch_) {
    LoggerUtil::LogWarning(LoggerTags::Items, "The match keeps its formation: " + formation->id +
                                                  " is not taken before the match ends");
    return;
  }
  // Changes the shared LineUp object in place, so other holders of it see the new formation at
  // once. It has to come before Update, which sends this same object.
  _currentLineup->SetNewFormation(formation);
  ObjectPool::Get<UC_UpdateLineUp>()
      ->Update(_currentLineup, _leagueEntity ? _leagueEntity->LeagueId() : std::string())
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  home::SetText(formationButtonText, FormationName(formation));
  // Comes last, so the host redraws from a line-up that already has the new formation. It does not
  // wait for the update to succeed.
  if (_onFormationUpdated) _onFormationUpdated();
}

void P_FormationSelector::Clear() {
  if (formationList) formationList->Clear();
  if (formationButton) formationButton->RemoveListeners();
}

// --- P_LineUpSelectorItem and P_LineUpSelector

void P_LineUpSelectorItem::DescribeFields(engine::FieldList<P_LineUpSelectorItem>& f) {
  f.Add("_backgroundImage", &P_LineUpSelectorItem::_backgroundImage)
      .Add("_activeSprite", &P_LineUpSelectorItem::_activeSprite)
      .Add("_inActiveSprite", &P_LineUpSelectorItem::_inActiveSprite)
      .Add("_button", &P_LineUpSelectorItem::_button)
      .Add("_textField", &P_LineUpSelectorItem::_textField)
      .Add("_lockImage", &P_LineUpSelectorItem::_lockImage)
      .Add("index", &P_LineUpSelectorItem::index);
}

void P_LineUpSelectorItem::Awake() {
  // The same guard as in the formation items: Setup may run many times on one tab, but the
  // listener is added once.
  if (bound_ || !_button) return;
  bound_ = true;
  _button->AddListener(base::Callback<void()>::Bind(this, &P_LineUpSelectorItem::OnClicked));
}

void P_LineUpSelectorItem::OnDestroy() {
  if (_button) _button->RemoveListeners();
}

void P_LineUpSelectorItem::Setup(int tabIndex, bool active, bool valid,
                                 std::function<void(int)> callback) {
  Awake();
  // Must be set before SetValid, which builds the label from it.
  index = tabIndex;
  clickCallback = std::move(callback);
  SetValid(valid);
  SetActive(active);
}

void P_LineUpSelectorItem::OnClicked() {
  // A locked tab ignores the tap here too, whatever the state of its button.
  if (!valid_) return;
  // The claim id is the zero-based index while the label counts from one, so the tab labelled 3
  // completes the claim "2".
  CompleteClaim(std::to_string(index), ClaimGroups::AvailableSlot);
  if (clickCallback) clickCallback(index);
}

void P_LineUpSelectorItem::SetValid(bool valid) {
  valid_ = valid;
  // A locked tab shows no number, only the lock. Index 0 is labelled "1".
  home::SetText(_textField, valid ? std::to_string(index + 1) : std::string());
  if (_button) _button->SetIsInteractable(valid);
  home::ShowObject(_lockImage, !valid);
}

void P_LineUpSelectorItem::SetActive(bool active) {
  active_ = active;
  if (_backgroundImage) _backgroundImage->SetSprite(active ? _activeSprite : _inActiveSprite);
}

void P_LineUpSelector::Setup(int lineUpCount, int activeLineUp) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    const int index = static_cast<int>(i);
    // Tabs below lineUpCount are usable and the rest locked: with 3 line-ups and 5 tabs, indexes 0
    // to 2 open and 3 and 4 show the lock. Empty entries are skipped without shifting the indexes
    // of the others.
    items[i]->Setup(index, index == activeLineUp, index < lineUpCount,
                    [this](int tapped) { OnItemClicked(tapped); });
  }
}

void P_LineUpSelector::OnItemClicked(int index) {
  for (size_t i = 0; i < items.size(); ++i) {
    // Visits each tab, so exactly the tapped one ends up highlighted. This happens before the use
    // case is asked, and a failure does not move the highlight back.
    if (items[i]) items[i]->SetActive(static_cast<int>(i) == index);
  }
  ObjectPool::Get<UC_SetLineUpActive>()->SetActiveLineUp(index).OnFail(
      &GeneralUtils::DefaultFatalErrorHandler);
}

// --- P_LineUpChangeView

const char* P_LineUpChangeView::LabelKey(ELayoutViewType type) {
  switch (type) {
    case ELayoutViewType::STANDARD:
      return "lineUp_view_standard";
    case ELayoutViewType::STATS:
      return "lineUp_view_stats";
    case ELayoutViewType::LEVEL:
      return "lineUp_view_level";
  }
  // Reached only by a value outside the enumeration, for instance one cast from a number.
  return "";
}

const char* P_LineUpChangeView::ScreenEvent(ELayoutViewType type) {
  switch (type) {
    case ELayoutViewType::STANDARD:
      return "Alineacion_Standard";
    case ELayoutViewType::STATS:
      return "Alineacion_Estadisticas";
    case ELayoutViewType::LEVEL:
      return "Alineacion_Nacionalidad";
  }
  return "";
}

void P_LineUpChangeView::Setup(ELayoutViewType initialLayoutViewType,
                               std::function<void(ELayoutViewType)> callback) {
  if (cardViewSwitchButton) {
    cardViewSwitchButton->RemoveListeners();
    cardViewSwitchButton->AddListener(
        base::Callback<void()>::Bind(this, &P_LineUpChangeView::Cycle));
  }
  currentLayoutViewType = initialLayoutViewType;
  // The enum value doubles as the position in unitLayoutOptions, so the options must stand in enum
  // order, or the first Cycle would continue from the wrong view.
  unitLayoutIndex = static_cast<int>(initialLayoutViewType);
  onChangeUnitLayoutViewOption = std::move(callback);
  // Only the label is set; the callback is not called, so the host has to apply the initial view
  // itself.
  home::SetText(cardViewSwitchButtonText, home::Text(LabelKey(currentLayoutViewType)));
}

void P_LineUpChangeView::Cycle() {
  // The remainder wraps from the last view to the first: with three options, index 2 goes to 3 % 3
  // = 0. The option list must not be empty, as that would divide by zero.
  unitLayoutIndex = (unitLayoutIndex + 1) % static_cast<int>(unitLayoutOptions.size());
  currentLayoutViewType = unitLayoutOptions[static_cast<size_t>(unitLayoutIndex)];
  home::SetText(cardViewSwitchButtonText, home::Text(LabelKey(currentLayoutViewType)));
  // The view type and label are updated before this call, so a host that reads them back sees the
  // new view.
  if (onChangeUnitLayoutViewOption) onChangeUnitLayoutViewOption(currentLayoutViewType);
  home::Play(Sound::Button);
  Track(ScreenEvent(currentLayoutViewType));
}

void P_LineUpChangeView::Clear() {
  if (cardViewSwitchButton) cardViewSwitchButton->RemoveListeners();
}

}  // namespace zq
