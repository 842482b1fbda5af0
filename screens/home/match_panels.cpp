/*
 * Takes the player from a choice of opponents to the start of a match, for exhibition, tour and
 * league matches. The opponent panel fetches the opponents and its rows write display data into a
 * shared reactive model; item views subscribed to that model paint the widgets, and presses travel
 * back through the model's commands. A chosen opponent must pass the tour-end and squad-limit
 * tests before the matchmaking panel opens with the same response, where energy is checked, taken
 * and the match started. Both panels raise showing_ on opening and on recycling, and answers that
 * belong to one opening compare it with their captured number. Show has to run before the other
 * handlers, since it sets up the parameters and listeners they use.
 */
#include "screens/home/match_panels.h"

#include <algorithm>
#include <cstdio>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/cloudscript/call_options.h"
#include "backend/competitions/r_tours.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/match/ds_cache_match.h"
#include "base/time.h"
#include "economy/currencies/uc_currency_subscription.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/leagues/uc_enroll_league.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "economy/leagues/uc_show_league_not_active_popup.h"
#include "economy/lineup/uc_get_line_up.h"
#include "economy/match/uc_get_opponents.h"
#include "economy/match/uc_get_player_pre_match_data.h"
#include "economy/match/uc_set_match_deep_link.h"
#include "economy/match/uc_start_match.h"
#include "economy/tours/uc_get_tour.h"
#include "economy/unit_progression/uc_get_best_squad_unit.h"
#include "economy/unit_progression/uc_validate_squad_limit.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/i_scene_loader.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/lineup/line_up.h"
#include "match/engine/units/units_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "records/record.h"
#include "records/tour_records.h"
#include "screens/home/home_popups.h"
#include "screens/home/home_ui.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/counters/user_level.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/uc_show_window.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/pop_ups.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// The shop's section the not-enough-currency popup leads to.
constexpr int32_t kShopCurrencySection = 2;

// A popup or panel through the window use case when one is bound, else on the UI manager.
template <class M>
void ShowWindow(std::shared_ptr<M> params) {
  // The use case takes precedence. With neither it nor a manager present the parameters are
  // dropped without a log, so a caller can't count on a popup's callbacks ever running.
  if (auto window = Containers::TryResolve<IUC_ShowWindow>()) {
    window->Show(std::move(params));
  } else if (UIManager* ui = home::Ui()) {
    ui->Show(std::move(params));
  }
}

// Does nothing when no tracking command is bound, so screens don't depend on analytics being
// present.
void Track(const char* screen) {
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute(screen, "");
  }
}

// The formation id is the tail of the text key: "4-4-2" looks up "formation_4-4-2".
std::string FormationText(const std::string& formation) {
  return home::Text("formation_" + formation);
}

// The caller's action is stored as the close callback, while the button's own callback is given an
// empty function, so the action isn't attached twice.
void ShowOkPopup(const std::string& titleKey, const std::string& messageKey,
                 std::function<void()> onClosed) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = home::Text(titleKey);
  params->Message = home::Text(messageKey);
  params->ButtonText = home::Text("common_button_ok");
  params->ButtonCallback = [] {};
  params->ButtonCloseCallback = std::move(onClosed);
  ShowWindow(params);
}

// The best unit of a server line-up, built as the match builds it.
void BestUnitOf(const Server::PopulatedLineUp& lineUp,
                std::function<void(const std::shared_ptr<Unit>&)> done) {
  // The answer may come later than the call. `done` gets null when the conversion yields no
  // line-up, and isn't called at all when the conversion fails, so callers must accept both.
  ObjectPool::Get<UC_CreateMatchLineUp>()
      ->Create(lineUp)
      .OnSuccess([done](const std::shared_ptr<LineUp>& made) {
        done(made ? UnitsUtils::GetBestUnit(made->GetUnits()) : nullptr);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

}  // namespace

// --- P_PlayerSmallProfile

void P_PlayerSmallProfile::SetInfo(const PlayerSmallProfile& profile,
                                   const std::shared_ptr<Unit>& best) {
  home::SetText(playerName, GeneralUtils::ClampUserName(profile.name, kMaxNameLength));
  home::SetText(playerLevel, UserLevel::StringifyUserLevel(profile.level));
  // Without a best unit the portrait keeps what it showed before; only the name and level change.
  // Clear is the call that empties it.
  if (bestUnit && best) bestUnit->Setup(best->photoID);
}

void P_PlayerSmallProfile::Clear() {
  if (bestUnit) bestUnit->Clear();
}

// --- OpponentSelectionRow

namespace {

// Indexed by DifficultyStep and appended to a text key, so both the order and the spelling matter:
// step 2 gives "league_opponents_text_difficulty_Medium".
constexpr const char* kDifficultyNames[] = {"VeryEasy", "Easy", "Medium", "Hard", "VeryHard"};

// Turns the server's value into an index for the five-entry tables. Values outside the range land
// on the nearest end, so 7 becomes 4 and -1 becomes 0, and the lookups stay within bounds.
int DifficultyStep(Server::OpponentDifficulty difficulty) {
  return std::clamp(static_cast<int>(difficulty), 0, 4);
}

// Alpha alone would leave an invisible group still catching taps, so interaction and raycasts are
// switched together with it.
void SetGroupShown(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.f : 0.f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

// The player's league that the opponents' league data names, or null.
std::shared_ptr<LeagueEntity> LeagueNamed(const std::string& id) {
  // Null also covers an empty id and a scene with no leagues bound, so callers handle these like
  // an unknown league.
  auto leagues = Containers::TryResolve<IR_Leagues>();
  if (!leagues || id.empty()) return nullptr;
  for (const std::shared_ptr<LeagueEntity>& league : leagues->GetLeagues()) {
    if (league && league->LeagueId() == id) return league;
  }
  return nullptr;
}

// Keeps one decimal even for whole numbers: 2 becomes "2.0". A number too long for the buffer is
// cut by snprintf and doesn't overrun it.
std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace

// The table needs one row for each step DifficultyStep can return, easiest first. Because the step
// is clamped, an unexpected server value gets the colours of the nearest end.
OpponentSelectionRow::DifficultyColours OpponentSelectionRow::ColoursOf(
    Server::OpponentDifficulty difficulty) {
  static const DifficultyColours kColours[] = {
      {{0.85f, 0.90f, 0.88f, 1.f}, {0.20f, 0.72f, 0.42f, 1.f}, {0.55f, 0.90f, 0.65f, 1.f}},
      {{0.85f, 0.90f, 0.88f, 1.f}, {0.45f, 0.78f, 0.25f, 1.f}, {0.70f, 0.92f, 0.45f, 1.f}},
      {{0.90f, 0.89f, 0.84f, 1.f}, {0.95f, 0.70f, 0.12f, 1.f}, {1.00f, 0.85f, 0.40f, 1.f}},
      {{0.92f, 0.86f, 0.84f, 1.f}, {0.92f, 0.45f, 0.15f, 1.f}, {1.00f, 0.65f, 0.35f, 1.f}},
      {{0.92f, 0.84f, 0.86f, 1.f}, {0.85f, 0.15f, 0.22f, 1.f}, {1.00f, 0.45f, 0.45f, 1.f}},
  };
  return kColours[DifficultyStep(difficulty)];
}

// Turns server data into ready-made texts and flags without touching a widget; SetPlayerData
// publishes the result to the model. A league's data comes from two places: the player's figures
// from the client's own league, a rival's from the lists in leagueExtra, read at `index`.
std::shared_ptr<OpponentSelection::UserData> OpponentSelectionRow::DisplayData(
    const Server::OpponentData& data, bool isLocalUser, Server::EMatchType matchType,
    const std::string& leagueExtra, int index) {
  auto shown = std::make_shared<OpponentSelection::UserData>();
  const Server::PlayerStats& stats = data.opponentStats;
  UserCommonData& common = *shown->CommonData;
  common.Name = GeneralUtils::ClampUserName(stats.name, P_PlayerSmallProfile::kMaxNameLength);
  common.Formation = FormationText(data.opponentLineup.formation);
  common.Level = UserLevel::StringifyUserLevel(stats.level);
  // The player's own row can't be chosen as an opponent.
  common.IsButtonEnabled = !isLocalUser;
  const bool league = matchType == Server::EMatchType::LEAGUE;
  DefaultMatchData& record = *shown->DefaultMatchData;
  record.IsVisible = !league;
  if (!league) {
    record.Wins = std::to_string(stats.victories);
    record.Draws = std::to_string(stats.draws);
    record.Loses = std::to_string(stats.defeats);
  }
  OpponentSelection::LeagueMatchData& leagueData = *shown->LeagueMatchData;
  // Hidden until the figures have been filled in, so the early returns below leave the league
  // block out instead of showing it half empty.
  leagueData.IsVisible = false;
  if (!league) return shown;
  // The extra text belongs to the whole response, not to one opponent. Each row parses it again
  // and picks its own entry from the lists.
  Server::Result<Server::LeagueOpponentsExtraData> extra =
      Server::ParseJsonText<Server::LeagueOpponentsExtraData>(leagueExtra);
  if (!extra) {
    LoggerUtil::LogError(LoggerTags::Navigation, "League opponents without league data: {0}",
                         extra.Error().ToString());
    return shown;
  }
  if (isLocalUser) {
    // The player's own figures, from the league as the client keeps it.
    std::shared_ptr<LeagueEntity> entity = LeagueNamed(extra->leagueState.id);
    if (!entity) {
      LoggerUtil::LogError(LoggerTags::Navigation, "League opponents of an unknown league '{0}'",
                           extra->leagueState.id);
      return shown;
    }
    const Server::LeagueState& state = entity->LeagueState();
    LeagueLocalUserData& own = leagueData.LocalUserData;
    own.WinStreak = std::to_string(state.winStreak);
    own.FansMultiplier = home::Text("league_opponents_text_multiplier_value",
                                    {{"multiplier", OneDecimal(state.fansMultiplier)}});
    own.CurrentFans = std::to_string(state.fans);
    Server::LeagueMilestone milestone;
    // GetCurrentMilestone fills `milestone` and tells whether there is one. When there is none,
    // the maximum-level text stands in place of a fan count.
    own.MilestoneFans = entity->GetCurrentMilestone(milestone)
                            ? std::to_string(milestone.accumulatedFansNeeded)
                            : home::Text("common_max_level_small");
    own.MilestonePercentageProgress = entity->GetCurrentMilestoneProgress();
    leagueData.IsVisible = true;
    return shown;
  }
  // An opponent's figures are read only where the server's lists hold its entry.
  LeagueOpponentData& rival = leagueData.OpponentData;
  // A negative index turns into a huge number in this cast, which is why both tests below check
  // `index >= 0` before they use `at`.
  const auto at = static_cast<size_t>(index);
  if (index >= 0 && at < extra->difficulties.size()) {
    const Server::OpponentDifficulty difficulty = extra->difficulties[at];
    const int step = DifficultyStep(difficulty);
    rival.Difficulty =
        home::Text(std::string("league_opponents_text_difficulty_") + kDifficultyNames[step]);
    // This is the position of the last lit block, not a count: Medium gives 2, and
    // ShowDifficultyBar then lights blocks 0, 1 and 2.
    rival.AmountDifficultyBarBlockActive = step;
    rival.OpponentDifficulty = difficulty;
    rival.HaveToPlayDifficultyParticles = difficulty == Server::OpponentDifficulty::VeryHard;
  } else {
    LoggerUtil::LogWarning(LoggerTags::Navigation, "No difficulty for league opponent {0}", index);
  }
  // Checked apart from the difficulties because the two lists can differ in length. A missing
  // entry leaves FansToWin at its default, and the block is still shown.
  if (index >= 0 && at < extra->fansToWin.size()) {
    rival.FansToWin = std::to_string(extra->fansToWin[at]);
  }
  leagueData.IsVisible = true;
  return shown;
}

// Binds the row to one slot of the model, either the local player's or one opponent's. It can be
// called again at any time, since it first undoes the previous binding.
void OpponentSelectionRow::Initialize(bool isLocalUser,
                                      std::shared_ptr<LeagueOpponentSelectionModel> model,
                                      int opponentIndex) {
  // Must come first: it ends the old view's subscriptions and button listener, which would
  // otherwise work alongside the new ones. It also drops onClick_, so a click handler has to be
  // set after this call.
  Recycle();
  isLocalUser_ = isLocalUser;
  // The index is used unchecked on the model's arrays from here on, so it is forced into their
  // range once.
  opponentIndex_ = std::clamp(opponentIndex, 0, LeagueOpponentSelectionModel::kOpponents - 1);
  // A row used without a panel gets a private model and works in the same way.
  model_ = model ? std::move(model) : std::make_shared<LeagueOpponentSelectionModel>();
  view_ = std::make_unique<UserDataItemView>(*this, isLocalUser_, model_, opponentIndex_);
  // The view turns the button's click into a model command and the row listens to that command.
  // The player's own row has no such command.
  if (!isLocalUser_) {
    engine::Ref<OpponentSelectionRow> self(this);
    model_->OpponentsButtonPressed[static_cast<size_t>(opponentIndex_)]
        .Subscribe([self] {
          if (self) self->OnClicked();
        })
        .AddTo(subscriptions_);
  }
}

// The model slot this row writes to, or null before the first Initialize. Recycle keeps the model,
// so the slot can still be reached after it.
rx::ReactiveProperty<std::shared_ptr<OpponentSelection::UserData>>* OpponentSelectionRow::Entry()
    const {
  if (!model_) return nullptr;
  return isLocalUser_ ? &model_->LocalUserData
                      : &model_->OpponentsData[static_cast<size_t>(opponentIndex_)];
}

void OpponentSelectionRow::SetPlayerData(const Server::OpponentData& data, bool isLocalUser,
                                         Server::EMatchType matchType,
                                         const std::string& leagueExtra, int index,
                                         std::function<void(int)> onClick) {
  // Rebinds a row that was never set up, was recycled, or is asked to play another part: one bound
  // to opponent 1 and given index 2 is initialised again. The index isn't compared for the local
  // player, who has a single slot.
  if (!model_ || !view_ || isLocalUser != isLocalUser_ ||
      (!isLocalUser && index != opponentIndex_)) {
    Initialize(isLocalUser, model_, index);
  }
  // Stored after the possible Initialize above, whose Recycle would have wiped it.
  onClick_ = std::move(onClick);
  // Publishing is what paints the row: the view is subscribed to this slot and redraws on the
  // change.
  Entry()->SetValue(DisplayData(data, isLocalUser, matchType, leagueExtra, index));
  const Server::PlayerStats& stats = data.opponentStats;
  PlayerSmallProfile small{stats.name, stats.nacionality, stats.level};
  engine::Ref<OpponentSelectionRow> self(this);
  // The best unit can arrive after the texts are on screen. SetInfo then writes the name and level
  // once more with the same clamping, so they don't visibly change.
  auto portrait = [self, small](const std::shared_ptr<Unit>& unit) {
    if (self && self->profile) self->profile->SetInfo(small, unit);
  };
  // The player's best unit comes from the whole squad, an opponent's only from the line-up the
  // server sent.
  if (isLocalUser) {
    ObjectPool::Get<UC_GetBestSquadUnit>()->GetBestSquadUnit().OnSuccess(portrait);
  } else {
    BestUnitOf(data.opponentLineup, portrait);
  }
}

// Derives blocks and particles from the difficulty alone, for callers that have no display data at
// hand.
void OpponentSelectionRow::ShowDifficulty(Server::OpponentDifficulty difficulty) {
  ShowDifficultyBar(DifficultyStep(difficulty), difficulty,
                    difficulty == Server::OpponentDifficulty::VeryHard);
}

void OpponentSelectionRow::ShowDifficultyBar(int32_t activeBlocks,
                                             Server::OpponentDifficulty difficulty,
                                             bool particles) {
  const int step = activeBlocks;
  const DifficultyColours colours = ColoursOf(difficulty);
  for (size_t i = 0; i < difficultySlots.size(); ++i) {
    // The comparison is inclusive, so the easiest step 0 still lights one block and step 4 lights
    // five.
    const bool full = static_cast<int>(i) <= step;
    if (difficultySlots[i])
      difficultySlots[i]->SetColor(full ? colours.fullSlot : colours.emptySlot);
    // The outlines are a separate list that may be shorter than the slots, so they get their own
    // bounds test.
    if (i < difficultyOutlines.size() && difficultyOutlines[i]) {
      difficultyOutlines[i]->SetColor(colours.glow);
      difficultyOutlines[i]->SetEnabled(full);
    }
  }
  if (difficultyParticles) {
    if (particles) {
      difficultyParticles->Play();
    } else {
      difficultyParticles->Stop();
    }
  }
}

// Has no effect until the row has been given data. An opponent's state goes through the model's
// own flag, the player's through its display data.
void OpponentSelectionRow::EnableButton(bool enabled) {
  auto* entry = Entry();
  if (!button || !entry || !entry->Value()) return;
  if (!isLocalUser_) {
    // The notification is forced because Show also sets the button directly, without touching this
    // flag. The flag can therefore already hold the wanted value while the button doesn't, and a
    // plain set could go unnoticed.
    model_->OpponentsButtonEnabled[static_cast<size_t>(opponentIndex_)].SetValueAndForceNotify(
        enabled);
    return;
  }
  // The stored object is shared with the subscribers, so a changed copy replaces it; altering it
  // in place would notify nobody.
  std::shared_ptr<OpponentSelection::UserData> changed = entry->Value()->Clone();
  changed->CommonData->IsButtonEnabled = enabled;
  entry->SetValue(std::move(changed));
}

void OpponentSelectionRow::OnClicked() {
  home::Play(Sound::Button);
  // Disabled before the handler runs, so a quick second tap can't choose twice. The panel turns
  // the button on again when the squad limit rejects the choice.
  EnableButton(false);
  if (onClick_) onClick_(opponentIndex_);
}

// Undoes Initialize except for model_, which stays so that SetPlayerData can rebuild the view on
// the same model.
void OpponentSelectionRow::Recycle() {
  subscriptions_.Clear();
  if (view_) view_->Dispose();
  view_.reset();
  onClick_ = nullptr;
}

// --- UserDataItemView

UserDataItemView::UserDataItemView(OpponentSelectionRow& components, bool isLocalUser,
                                   std::shared_ptr<LeagueOpponentSelectionModel> model,
                                   int opponentIndex)
    : components_(&components), isLocalUser_(isLocalUser), model_(std::move(model)) {
  // Shared by both kinds of row. A slot that hasn't been filled yet holds null and is skipped,
  // leaving the widgets as they are.
  auto show = [this](const std::shared_ptr<OpponentSelection::UserData>& data) {
    if (data) Show(*data);
  };
  if (isLocalUser_) {
    model_->LocalUserData.Subscribe(show).AddTo(subscriptions_);
    return;
  }
  const auto at = static_cast<size_t>(opponentIndex);
  model_->OpponentsData[at].Subscribe(show).AddTo(subscriptions_);
  // The stored state may be an earlier opening's: only later changes count.
  model_->OpponentsButtonEnabled[at]
      .Skip(1)
      .Subscribe([this](bool enabled) {
        if (components_ && components_->button) components_->button->SetIsInteractable(enabled);
      })
      .AddTo(subscriptions_);
  if (components_->button) {
    // Remembers that the button's listener belongs to this view, so Dispose doesn't strip
    // listeners from a button it never took over.
    listening_ = true;
    // Earlier listeners are removed first; otherwise one tap would run the command once for each
    // past binding.
    components_->button->RemoveListeners();
    // The listener holds the model and not the view, so a tap doesn't depend on this view still
    // existing.
    std::shared_ptr<LeagueOpponentSelectionModel> keep = model_;
    components_->button->AddListener(
        base::Callback<void()>([keep, at] { keep->OpponentsButtonPressed[at].Execute(); }));
  }
}

// Ends what the constructor began. The subscriptions capture this view, so the row calls it before
// letting the view go.
void UserDataItemView::Dispose() {
  if (listening_ && components_ && components_->button) components_->button->RemoveListeners();
  listening_ = false;
  subscriptions_.Clear();
}

// Paints one snapshot onto the row. The texts of a hidden block aren't rewritten; its group is
// only faded out, so old figures stay there unseen.
void UserDataItemView::Show(const OpponentSelection::UserData& data) {
  OpponentSelectionRow* row = components_.Get();
  if (!row) return;
  const UserCommonData& common = *data.CommonData;
  if (row->profile) {
    home::SetText(row->profile->playerName, common.Name);
    home::SetText(row->profile->playerLevel, common.Level);
  }
  home::SetText(row->formationText, common.Formation);
  if (row->button) row->button->SetIsInteractable(common.IsButtonEnabled);
  const DefaultMatchData& record = *data.DefaultMatchData;
  if (record.IsVisible) {
    home::SetText(row->winsText, record.Wins);
    home::SetText(row->drawsText, record.Draws);
    home::SetText(row->losesText, record.Loses);
  }
  // Shown only after its texts are set, so the block doesn't appear with an earlier opponent's
  // record.
  SetGroupShown(row->defaultBlock, record.IsVisible);
  const OpponentSelection::LeagueMatchData& league = *data.LeagueMatchData;
  if (league.IsVisible) {
    // The league block has two sets of widgets. Only the set matching this row's part is filled.
    if (isLocalUser_) {
      const LeagueLocalUserData& own = league.LocalUserData;
      home::SetText(row->winStreakText, own.WinStreak);
      home::SetText(row->fansMultiplierText, own.FansMultiplier);
      home::SetText(row->currentFansText, own.CurrentFans);
      home::SetText(row->milestoneFansText, own.MilestoneFans);
      if (row->milestoneBar) row->milestoneBar->SetFillAmount(own.MilestonePercentageProgress);
    } else {
      const LeagueOpponentData& rival = league.OpponentData;
      home::SetText(row->difficultyText, rival.Difficulty);
      home::SetText(row->fansToWinText, rival.FansToWin);
      row->ShowDifficultyBar(rival.AmountDifficultyBarBlockActive, rival.OpponentDifficulty,
                             rival.HaveToPlayDifficultyParticles);
    }
  }
  SetGroupShown(row->leagueBlock, league.IsVisible);
}

// --- LeagueReRollOpponentsButtonView

LeagueReRollOpponentsButtonView::LeagueReRollOpponentsButtonView(
    engine::Ref<engine::CanvasGroup> group, engine::Ref<CommonButton> button,
    engine::Ref<engine::Label> text, std::shared_ptr<LeagueOpponentSelectionModel> model)
    : group_(std::move(group)),
      button_(std::move(button)),
      text_(std::move(text)),
      model_(std::move(model)) {
  // Subscribing also delivers the value the model holds at that moment, so the button takes on the
  // current state straight away. The panel resets that state right after building this view.
  model_->ReRollButtonCanvasGroupData
      .Subscribe([this](const ReRollButtonCanvasGroupData& data) {
        if (!group_) return;
        group_->SetAlpha(data.Alpha);
        group_->SetInteractable(data.Interactable);
        group_->SetBlocksRaycasts(data.BlocksRaycast);
      })
      .AddTo(subscriptions_);
  model_->ReRollButtonData
      .Subscribe([this](const std::shared_ptr<ReRollButtonData>& data) {
        // Null means no caption has been decided yet, and the label and button keep their look.
        if (!data) return;
        home::SetText(text_, data->ReRollText);
        if (button_) button_->SetIsInteractable(data->ButtonEnabled);
      })
      .AddTo(subscriptions_);
  if (button_) {
    button_->RemoveListeners();
    std::shared_ptr<LeagueOpponentSelectionModel> keep = model_;
    button_->AddListener(base::Callback<void()>([keep] { keep->ReRollButtonPressed.Execute(); }));
  }
}

// The button reference is dropped at the end, so a second call can't remove listeners that a newer
// view has put on the same button.
void LeagueReRollOpponentsButtonView::Recycle() {
  subscriptions_.Clear();
  if (button_) button_->RemoveListeners();
  button_ = engine::Ref<CommonButton>();
}

// --- P_OpponentSelectionPanel

void P_OpponentSelectionPanel::Show(std::shared_ptr<OpponentSelectionPanelParams> parameters) {
  // The base call comes first because Params(), read throughout this method, depends on it.
  AUiPresenter::Show(std::move(parameters));
  // Number of this opening. If this is 3, recycling makes it 4 and the next opening 5, so a late
  // answer that captured 3 is ignored even though the panel is shown again.
  const uint64_t showing = ++showing_;
  // While this is set, back, opponent choice and re-roll are all refused; ShowContent clears it.
  loading_ = true;
  response_.reset();
  if (backButton) {
    backButton->RemoveListeners();
    backButton->AddListener(base::Callback<void()>::Bind(this, &P_OpponentSelectionPanel::OnBack));
    backButton->SetIsInteractable(true);
  }
  // The scene's model outlives the panel; without one (a panel shown on its own) the panel
  // keeps its own.
  model_ = Containers::TryResolve<LeagueOpponentSelectionModel>();
  if (!model_) model_ = std::make_shared<LeagueOpponentSelectionModel>();
  // The panel can be shown more than once, and a leftover subscription would start two re-rolls
  // for one press.
  subscriptions_.Clear();
  model_->ReRollButtonPressed.Subscribe([this] { OnReRoll(); }).AddTo(subscriptions_);
  reRolling_ = false;
  reRollView_ = std::make_unique<LeagueReRollOpponentsButtonView>(
      reRollButtonCanvasGroup, rerollButton, rerollCountText, model_);
  // Hidden until the opponents say which match this is.
  model_->ReRollButtonCanvasGroupData.SetValue({});
  // The rows are bound to the model before any data is requested, so the answer only has to
  // publish into it.
  if (playerData) playerData->Initialize(true, model_, 0);
  for (size_t i = 0; i < opponentsData.size(); ++i) {
    if (opponentsData[i]) opponentsData[i]->Initialize(false, model_, static_cast<int>(i));
  }
  const int type = static_cast<int>(Params()->MatchType);
  // The key ends in the match type's number, so reordering the enum would change which title is
  // shown.
  home::SetText(headerText, home::Text("match_name_type_" + std::to_string(type)));
  home::SetGroupVisible(loadingCanvas, true);
  home::SetGroupVisible(contentCanvas, false);

  engine::Ref<P_OpponentSelectionPanel> self(this);
  const Server::EMatchType matchType = Params()->MatchType;
  const bool useLast = Params()->UseLastOpponents;
  std::string extra = Params()->MatchExtraData;
  if (matchType == Server::EMatchType::LEAGUE) {
    // For a league the parameters carry the bare id, while the request takes JSON: an id of abc
    // becomes {"leagueId":"abc"}. Other match types pass their extra data unchanged.
    extra = nlohmann::json{{"leagueId", extra}}.dump();
  }
  // The request needs the active line-up's index, so the two calls are chained. The panel is
  // tested again after each, since it may close during either wait.
  ObjectPool::Get<UC_GetLineUp>()
      ->GetActiveLineUpIndex()
      .OnSuccess([self, showing, useLast, matchType, extra](const int& index) {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        ObjectPool::Get<UC_GetOpponents>()
            ->Get(index, useLast, matchType, extra)
            .OnSuccess(
                [self, showing](const std::shared_ptr<Server::GetMatchOpponentsResponse>& r) {
                  if (!self || self->showing_ != showing || !self->IsShown()) return;
                  self->OnOpponents(r);
                })
            .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  switch (matchType) {
    case Server::EMatchType::EXIBITION:
      Track("Exhibicion_Oponentes");
      break;
    case Server::EMatchType::TOUR:
      Track("Giras_Oponentes");
      break;
    case Server::EMatchType::LEAGUE:
      Track("ElegirOponente");
      break;
  }
}

void P_OpponentSelectionPanel::OnOpponents(
    const std::shared_ptr<Server::GetMatchOpponentsResponse>& response) {
  if (!response) return;
  home::Play(Sound::OpponentsEmerge);
  // Stored before the rows are filled because OnOpponentSelected and SetReRollButton both read it.
  response_ = response;
  if (response->opponentData.size() > static_cast<size_t>(kRows)) {
    LoggerUtil::LogWarning(LoggerTags::Navigation,
                           "{0} opponents offered: only the first {1} are shown",
                           static_cast<int32_t>(response->opponentData.size()), kRows);
  }
  for (size_t i = 0; i < opponentsData.size(); ++i) {
    OpponentSelectionRow* row = opponentsData[i].Get();
    if (!row) continue;
    // A row without an opponent is switched off: with two opponents, the row at index 2 is hidden.
    // A row hidden by a short answer comes back with a longer one.
    const bool has = i < response->opponentData.size() && i < static_cast<size_t>(kRows);
    row->GetGameObject().SetActive(has);
    if (has) {
      // The handler captures the panel itself. OnRecycled recycles the rows, which drops it.
      row->SetPlayerData(response->opponentData[i], false, Params()->MatchType,
                         response->matchExtraData, static_cast<int>(i),
                         [this](int index) { OnOpponentSelected(index); });
    }
  }
  // A league shows no wins, draws and losses, so recordHead is hidden along with the rows' default
  // block.
  if (recordHead) SetGroupShown(recordHead, Params()->MatchType != Server::EMatchType::LEAGUE);
  SetReRollButton();
  const uint64_t showing = showing_;
  engine::Ref<P_OpponentSelectionPanel> self(this);
  // The player's own data is fetched last, and the content is revealed only once it has arrived,
  // so both sides appear together.
  ObjectPool::Get<UC_GetPlayerPreMatchData>()
      ->GetPlayerData()
      .OnSuccess([self, showing](const Server::OpponentData& own) {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        if (self->playerData) {
          // The answer is const, so the league's formation is written into a copy.
          Server::OpponentData shown = own;
          if (self->Params()->MatchType == Server::EMatchType::LEAGUE) {
            // A league is played with its own line-up: its formation is the one shown.
            std::shared_ptr<LineUp> lineUp =
                ObjectPool::Get<UC_GetLineUp>()->GetLeagueLineUp(self->Params()->MatchExtraData);
            if (lineUp && lineUp->formation())
              shown.opponentLineup.formation = lineUp->formation()->id;
          }
          self->playerData->SetPlayerData(shown, true, self->Params()->MatchType,
                                          self->response_ ? self->response_->matchExtraData : "");
        }
        self->ShowContent();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_OpponentSelectionPanel::ShowContent() {
  // From here on the buttons' handlers accept input.
  loading_ = false;
  home::SetGroupVisible(contentCanvas, true);
  home::SetGroupVisible(loadingCanvas, false);
  AnimateOnDataLoaded();
  // The opener decides through this flag whether input is handed back here. It happens only once
  // there is something to tap.
  if (Params()->ShouldEnableInputOnShowContent) {
    if (UIManager* ui = home::Ui()) ui->EnableInput();
  }
  UIManager::OnScreenChanged("OpponentSelectionPanelContent", true);
}

void P_OpponentSelectionPanel::SetButtonsEnabled(bool enabled) {
  if (backButton) backButton->SetIsInteractable(enabled);
  for (auto& row : opponentsData) {
    if (row) row->EnableButton(enabled);
  }
}

// Runs after the row has disabled its own button. The choice is tested in order: a valid index, a
// tour still open, then the squad limit, which is answered asynchronously.
void P_OpponentSelectionPanel::OnOpponentSelected(int index) {
  if (!IsShown() || loading_ || !response_) return;
  // Tested against both the number of rows and the response, because the index is later used on
  // both.
  if (index < 0 || index >= kRows || static_cast<size_t>(index) >= response_->opponentData.size()) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No opponent {0} to choose", index);
    return;
  }
  home::Play(Sound::SelectUnit);
  // The tour's end is given on the same clock as the engine's time since start-up. With an end at
  // 500 and a clock at 501, the tour is over.
  if (Params()->MatchType == Server::EMatchType::TOUR &&
      Params()->RealTimeToEndTour < engine::Time::RealtimeSinceStartupAsDouble()) {
    ShowTourEnded();
    return;
  }
  const uint64_t showing = showing_;
  engine::Ref<P_OpponentSelectionPanel> self(this);
  ObjectPool::Get<UC_ValidateSquadLimit>()
      ->ValidateSquadLimit()
      .OnSuccess([self, showing, index](const bool& fits) {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        if (fits) {
          self->OpenMatchMaking(index);
          return;
        }
        ShowOkPopup("cannot_play_squad_limit_title", "cannot_play_squad_limit_description", [] {});
        // The click disabled only this row's button, so only this one has to be given back for
        // another try.
        if (static_cast<size_t>(index) < self->opponentsData.size() && self->opponentsData[index]) {
          self->opponentsData[index]->EnableButton(true);
        }
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Closing the popup runs OnBack, which for a tour leads to the tours panel instead of leaving the
// player on opponents that can't be played.
void P_OpponentSelectionPanel::ShowTourEnded() {
  engine::Ref<P_OpponentSelectionPanel> self(this);
  ShowOkPopup("error_popup_title", "tour_popup_not_available", [self] {
    if (self) self->OnBack();
  });
}

void P_OpponentSelectionPanel::OpenMatchMaking(int index) {
  // Everything is disabled before the next window opens, so another tap can't open a second one.
  SetButtonsEnabled(false);
  auto params = ObjectPool::Get<MatchMakingPanelParams>();
  params->MatchType = Params()->MatchType;
  // The same wrapping of the bare league id as in Show, since the next panel passes this text on
  // to the match start as it is.
  params->MatchExtraData = Params()->MatchType == Server::EMatchType::LEAGUE
                               ? nlohmann::json{{"leagueId", Params()->MatchExtraData}}.dump()
                               : Params()->MatchExtraData;
  params->RealTimeToEndTour = Params()->RealTimeToEndTour;
  params->EnergyCost = Params()->EnergyCost;
  params->SelectedOpponent = index;
  // The index and the response travel together: SelectedOpponent only has meaning within this very
  // list.
  params->PreMatchData = response_;
  // Back reopens this panel with the same opponents: a copy taken now.
  auto again = std::make_shared<OpponentSelectionPanelParams>();
  Params()->Copy(*again);
  again->UseLastOpponents = true;
  params->BackCallback = [again] { ShowWindow(again); };
  ShowWindow(params);
  Close();
}

// Refused while loading. Where it leads depends on the match type: a tour returns to the tours
// panel, a league to its line-up, and an exhibition just closes.
void P_OpponentSelectionPanel::OnBack() {
  if (!IsShown() || loading_) return;
  home::Play(Sound::CancelExit);
  if (Params()->ShouldEnableInputOnShowContent) {
    if (UIManager* ui = home::Ui()) ui->EnableInput();
  }
  SetButtonsEnabled(false);
  if (Params()->MatchType == Server::EMatchType::TOUR) {
    if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowToursPanel();
  } else if (Params()->MatchType == Server::EMatchType::LEAGUE) {
    // Back to the league's line-up, where the player came from.
    if (auto lineUp = Containers::TryResolve<IShowLineUpBuilder>()) {
      // MatchExtraData is still the bare league id here; only the requests wrap it in JSON.
      lineUp->Show(Params()->MatchExtraData);
    } else if (auto popups = Containers::TryResolve<IHomePopups>()) {
      popups->ShowLeaguesPanel();
    }
  }
  Close();
}

void P_OpponentSelectionPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  // Makes answers still on their way count as belonging to an earlier opening.
  ++showing_;
  response_.reset();
  loading_ = true;
  if (backButton) backButton->RemoveListeners();
  subscriptions_.Clear();
  // The view has to remove its listener and subscriptions before it is destroyed, as they refer to
  // it.
  if (reRollView_) reRollView_->Recycle();
  reRollView_.reset();
  if (playerData) playerData->Recycle();
  for (auto& row : opponentsData) {
    if (row) row->Recycle();
  }
}

// Called when the opponents arrive and again after a failed re-roll. The visibility is set first,
// so for other match types the button is hidden before the early return.
void P_OpponentSelectionPanel::SetReRollButton() {
  const bool league = Params()->MatchType == Server::EMatchType::LEAGUE;
  model_->ReRollButtonCanvasGroupData.SetValue(league ? ReRollButtonCanvasGroupData{1.f, true, true}
                                                      : ReRollButtonCanvasGroupData{});
  if (!league || !response_) return;
  std::shared_ptr<LeagueEntity> entity = LeagueNamed(Params()->MatchExtraData);
  Server::Result<Server::LeagueOpponentsExtraData> extra =
      Server::ParseJsonText<Server::LeagueOpponentsExtraData>(response_->matchExtraData);
  // The re-roll limit comes from the client's league and the count and price from the response, so
  // both are needed. In the log below, a known league means it was the parsing that failed, and so
  // there is an error to read.
  if (!entity || !extra) {
    LoggerUtil::LogError(
        LoggerTags::Navigation, "No re-roll for league '{0}': {1}", Params()->MatchExtraData,
        entity ? extra.Error().ToString() : std::string("the league is not known"));
    // A default object replaces whatever caption an earlier league left in the shared model.
    model_->ReRollButtonData.SetValue(std::make_shared<ReRollButtonData>());
    return;
  }
  const ReRollCaption caption =
      ReRollCaptionFor(extra->leagueState.reRollState, entity->MaxReRolls());
  model_->ReRollButtonData.SetValue(
      std::make_shared<ReRollButtonData>(ReRollButtonData{caption.text, caption.enabled}));
}

P_OpponentSelectionPanel::ReRollCaption P_OpponentSelectionPanel::ReRollCaptionFor(
    const Server::LeagueRerollState& state, int32_t maxReRolls) {
  const std::string count = std::to_string(state.reRollCounter);
  const std::string maxCount = std::to_string(maxReRolls);
  // With a maximum of 3, a count of 2 still offers a re-roll with its price, while 3 shows the
  // maximum text and disables the button. A maximum of 0 never offers one.
  if (state.reRollCounter >= maxReRolls) {
    return {home::Text("league_opponents_button_reroll_max",
                       {{"currenctCount", count}, {"maxCount", maxCount}}),
            false};
  }
  // The currency by its name, not its id.
  return {home::Text("league_opponents_button_reroll",
                     {{"currenctCount", count},
                      {"maxCount", maxCount},
                      {"currencyId", home::Text("currency_name_" + state.reRollPrice.Id)},
                      {"cost", std::to_string(state.reRollPrice.Amount)}}),
          true};
}

void P_OpponentSelectionPanel::OnReRoll() {
  if (!IsShown() || loading_ || reRolling_ || Params()->MatchType != Server::EMatchType::LEAGUE) {
    return;
  }
  auto reRoll = Containers::TryResolve<ILeagueReRollOpponents>();
  if (!reRoll) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No league re-roll in this scene");
    return;
  }
  home::Play(Sound::PayGems);
  // Cleared by OnReRollFailed, or by the next Show after a success. Until then further presses are
  // ignored.
  reRolling_ = true;
  // No second press while this one runs.
  if (const auto& shown = model_->ReRollButtonData.Value()) {
    // A new object with the same caption is published, because changing the stored one would not
    // notify the view.
    model_->ReRollButtonData.SetValue(
        std::make_shared<ReRollButtonData>(ReRollButtonData{shown->ReRollText, false}));
  }
  const uint64_t showing = showing_;
  engine::Ref<P_OpponentSelectionPanel> self(this);
  reRoll->ReRoll(Params()->MatchExtraData)
      .OnSuccess([self, showing] {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        // The same match with new opponents from the server.
        auto params = ObjectPool::Get<OpponentSelectionPanelParams>();
        params->MatchType = self->Params()->MatchType;
        params->MatchExtraData = self->Params()->MatchExtraData;
        params->EnergyCost = self->Params()->EnergyCost;
        params->RealTimeToEndTour = self->Params()->RealTimeToEndTour;
        params->ShouldEnableInputOnShowContent = self->Params()->ShouldEnableInputOnShowContent;
        params->UseLastOpponents = false;
        // Closed before the new window is shown, the reverse of OpenMatchMaking, because the same
        // kind of panel is about to open again.
        self->Close();
        ShowWindow(params);
      })
      .OnFail([self, showing](const ZqError& error) {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        self->OnReRollFailed(error);
      });
}

void P_OpponentSelectionPanel::OnReRollFailed(const ZqError& error) {
  reRolling_ = false;
  // Rebuilds the caption from the stored response, which a failed re-roll leaves unchanged, so the
  // old count returns and the button works again. It also undoes the disabling done in OnReRoll.
  SetReRollButton();
  if (error.errorCode == ZqErrorCode::NotEnoughtCurrency) {
    engine::Ref<P_OpponentSelectionPanel> self(this);
    auto params = PopUps::GetParamsToShowGoToShopPopup(
        "currency_not_enough_credits_title", "currency_not_enough_credits_description",
        [self] {
          home::Play(Sound::Button);
          // Navigation is told to leave popups open, so this panel has to close itself before the
          // shop appears.
          if (self) self->Close();
          NavigateToScreen(Server::NavBarTaps::Shop, kShopCurrencySection,
                           NavigateToScreen::NavigationOptions::DontClosePopups)
              .Execute();
        },
        [] { home::Play(Sound::Button); });
    ShowWindow(params);
  } else if (error.errorCode == ZqErrorCode::LeagueNotActive) {
    // The league-not-active popup is already up.
    Close();
  } else {
    LoggerUtil::LogWarning(LoggerTags::Navigation, "The league re-roll failed: {0}",
                           error.ToString());
  }
}

// --- P_MatchMakingPanel

std::string P_MatchMakingPanel::CostCaption(int32_t cost) {
  // A cost of zero or less is a free match and names no energy, matching OnPlayMatchClicked, which
  // skips the energy check for the same values. A cost of 5 is written into the second text.
  if (cost <= 0) return home::Text("button_play_match");
  return home::Text("button_play_match_with_energy", {{"energy", std::to_string(cost)}});
}

// --- P_MatchProgress

void P_MatchProgress::Awake() {
  // Starts in the closed position without a visible slide.
  Hide(true);
}

void P_MatchProgress::OnDestroy() {
  // A running slide is stopped so that it doesn't go on animating an object that is being
  // destroyed.
  if (slide_.IsActive()) slide_.Kill();
}

void P_MatchProgress::Show(float current, float total, bool instant) {
  if (CheckTourCompleted(static_cast<int>(current), static_cast<int>(total))) {
    Track("Recompensa_GiraCompletada");
  }
  if (progressBar) {
    // The range is set before the value, so the value isn't measured against the limits of the
    // tour shown before.
    progressBar->SetMinValue(0.f);
    progressBar->SetMaxValue(total);
    progressBar->SetValue(current);
  }
  // The stages arrive as floats for the bar and are cut to whole numbers for the text: 2 of 5
  // reads "2/5".
  home::SetText(stageText, std::to_string(static_cast<int>(current)) + "/" +
                               std::to_string(static_cast<int>(total)));
  SlideTo(openPositionY, instant);
}

void P_MatchProgress::Hide(bool instant) {
  SlideTo(closedPositionY, instant);
}

void P_MatchProgress::SlideTo(float y, bool instant) {
  // Two slides at once would both write the height, so the running one is ended. The new one
  // starts from wherever the panel is, which keeps an interrupted move smooth.
  if (slide_.IsActive()) slide_.Kill();
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  engine::Ref<engine::RectTransform> target(rect);
  // Both functions test the target because the tween runs over later frames. Only y is written; x
  // keeps its current value.
  slide_ = tween::To([target] { return target ? target->AnchoredPosition().y : 0.f; },
                     [target](float value) {
                       if (!target) return;
                       engine::Vector2 p = target->AnchoredPosition();
                       p.y = value;
                       target->SetAnchoredPosition(p);
                     },
                     y, kSlideSeconds)
               .SetEase(tween::Ease::InOutCubic);
  // An instant move is the same tween finished at once, so both ways end through the same setter.
  if (instant) slide_.Complete();
}

// --- P_MatchMakingPanel

void P_MatchMakingPanel::ShowTourProgress() {
  // Only a tour has progress to show; the bar is put away at once for other matches and for extra
  // data that can't be read as a tour.
  if (!tourProgress) return;
  if (Params()->MatchType != Server::EMatchType::TOUR) {
    tourProgress->Hide(true);
    return;
  }
  Server::TourFullId tour;
  if (Server::ParseResult read = Server::FromJsonText(Params()->MatchExtraData, tour); !read.Ok()) {
    LoggerUtil::LogError(LoggerTags::Navigation,
                         "A tour match without its tour: " + read.ToString());
    tourProgress->Hide(true);
    return;
  }
  engine::Ref<P_MatchMakingPanel> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_GetTour>()
      ->GetTour(tour.id)
      .OnSuccess([self, showing, tour](const Server::Tour& found) {
        if (!self || self->showing_ != showing || !self->tourProgress) return;
        // The difficulty doubles as the index into the tour's encounters, so it is checked against
        // the list the server sent.
        const auto difficulty = static_cast<size_t>(tour.difficulty);
        if (difficulty >= found.encounters.size()) {
          LoggerUtil::LogError(
              LoggerTags::Navigation,
              "Tour " + tour.id + " has no encounter of difficulty " + std::to_string(difficulty));
          return;
        }
        // The stage comes from this match's extra data, the total from the fetched tour: stage 2
        // of an encounter with 5 stages shows "2/5".
        self->tourProgress->Show(static_cast<float>(tour.stage),
                                 static_cast<float>(found.encounters[difficulty].stageCount),
                                 false);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Wires the buttons, then checks that the chosen opponent exists in the response before anything
// is drawn from it.
void P_MatchMakingPanel::Show(std::shared_ptr<MatchMakingPanelParams> parameters) {
  home::Play(Sound::PlayerStats);
  AUiPresenter::Show(std::move(parameters));
  ++showing_;
  matchEnergyCost_ = Params()->EnergyCost;
  if (playButton) {
    playButton->RemoveListeners();
    playButton->AddListener(
        base::Callback<void()>::Bind(this, &P_MatchMakingPanel::OnPlayMatchClicked));
  }
  // Attached before the opponent check below, so the player can still go back when that check
  // disables play.
  if (backButton) {
    backButton->RemoveListeners();
    backButton->AddListener(base::Callback<void()>::Bind(this, &P_MatchMakingPanel::OnBackClicked));
  }
  const auto& data = Params()->PreMatchData;
  const int32_t selected = Params()->SelectedOpponent;
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (!data || selected < 0 || static_cast<size_t>(selected) >= data->opponentData.size()) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Matchmaking without the chosen opponent");
    SetPlayInteractable(false);
    return;
  }
  engine::Ref<P_MatchMakingPanel> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_GetPlayerPreMatchData>()->GetPlayerData().OnSuccess(
      [self, showing, data](const Server::OpponentData& own) {
        if (!self || self->showing_ != showing || !self->localUser) return;
        Server::OpponentData shown = own;
        // The line-up is the freshly fetched one, but the stats are taken from the opponents'
        // response, so both sides' figures come from the same answer.
        shown.opponentStats = data->playerStats;
        self->localUser->SetPlayerData(shown, true);
      });
  if (opponent) opponent->SetPlayerData(data->opponentData[static_cast<size_t>(selected)], false);
  home::SetText(costText, CostCaption(matchEnergyCost_));
  if (titleText) {
    // The label translates its own key, so the key is replaced and the label refreshed instead of
    // setting a finished text.
    titleText->key = "match_name_type_" + std::to_string(static_cast<int32_t>(Params()->MatchType));
    titleText->Refresh();
  }
  ShowTourProgress();
  SetPlayInteractable(true);
  AnimateOnDataLoaded();
  Track(Params()->MatchType == Server::EMatchType::LEAGUE ? "IniciarPartido" : "Partido_Previa");
}

void P_MatchMakingPanel::SetPlayInteractable(bool interactable) {
  // Kept apart from the button's look because OnPlayMatchClicked tests it, which stops a second
  // click even when there is no button to disable.
  playInteractable_ = interactable;
  if (playButton) playButton->SetIsInteractable(interactable);
}

void P_MatchMakingPanel::OnPlayMatchClicked() {
  if (!IsShown() || !playInteractable_) return;
  home::Play(Sound::Button);
  // Stays off for the whole attempt. It is turned on again only when the buy-energy popup closes
  // or the panel is shown anew.
  SetPlayInteractable(false);
  if (Params()->MatchType == Server::EMatchType::TOUR &&
      Params()->RealTimeToEndTour < engine::Time::RealtimeSinceStartupAsDouble()) {
    engine::Ref<P_MatchMakingPanel> self(this);
    ShowOkPopup("error_popup_title", "tour_popup_not_available", [self] {
      if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowToursPanel();
      if (self && self->IsShown()) self->Close();
    });
    return;
  }
  // A free match needs no balance, so neither the synchronisation nor the check is run.
  if (matchEnergyCost_ <= 0) {
    StartMatch();
    return;
  }
  home::Play(Sound::PayGems);
  // The energy is tested on the server's balances: the cache is synchronised first, and the
  // first change of the whole list after it is the answer.
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
    CheckEnergy();
    return;
  }
  // The waiting screen stays up through the sync and the check. CheckEnergy takes it down on a
  // shortage, OnStartMatchSuccess once the match is granted.
  if (UIManager* ui = home::Ui()) ui->ShowWaitingToServerScreen();
  // Set before subscribing, so that an answer arriving immediately is still recognised and
  // unsubscribed.
  awaitingSync_ = true;
  // Subscribed before Sync is called; the other way round, the change being waited for could be
  // missed.
  ObjectPool::Get<UC_CurrencySubscription>()->SubscribeAll(
      UC_CurrencySubscription::AllCallback::Bind(this, &P_MatchMakingPanel::OnCurrenciesSynced));
  UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->Sync(
      base::UtcNow(), CallOptions::NoWaitingServerScreen);
}

void P_MatchMakingPanel::OnCurrenciesSynced(
    const std::vector<std::shared_ptr<PlayerDataCurrency>>&) {
  // Unsubscribes before anything else, so later currency changes, such as the deduction in
  // StartMatch, can't run the check again and start a second match.
  StopWaitingForSync();
  if (!IsShown()) return;
  CheckEnergy();
}

// Can be called at any time and any number of times; without a pending wait it does nothing. That
// lets the answer, recycling and destruction all use it.
void P_MatchMakingPanel::StopWaitingForSync() {
  if (!awaitingSync_) return;
  awaitingSync_ = false;
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) return;
  // The callback is built from the same object and method as the one subscribed, which is how the
  // subscription is found. A lambda couldn't be matched this way.
  ObjectPool::Get<UC_CurrencySubscription>()->UnSubscribeAll(
      UC_CurrencySubscription::AllCallback::Bind(this, &P_MatchMakingPanel::OnCurrenciesSynced));
}

void P_MatchMakingPanel::CheckEnergy() {
  const uint64_t showing = showing_;
  engine::Ref<P_MatchMakingPanel> self(this);
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency("EN")
      .OnSuccess([self, showing](const std::shared_ptr<PlayerDataCurrency>& energy) {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        // Exactly the cost is enough: 10 energy pays for a match costing 10. A missing balance
        // counts as too little.
        if (energy && energy->amount >= self->matchEnergyCost_) {
          self->StartMatch();
          return;
        }
        if (UIManager* ui = home::Ui()) ui->HideWaitingToServerScreen();
        BuyEnergyPopupParams params;
        params.TitleKey = "outOfEnergy_popup_title";
        params.MatchCost = self->matchEnergyCost_;
        // Tells the popup where the shortage arose. For an exhibition both fields keep their
        // defaults.
        if (self->Params()->MatchType == Server::EMatchType::LEAGUE) {
          params.Via = BuyEnergyPopupParams::EVia::LeagueMatch;
          params.GameModeKey = "competition_leagues_button_title";
        } else if (self->Params()->MatchType == Server::EMatchType::TOUR) {
          params.Via = BuyEnergyPopupParams::EVia::TourMatch;
          params.GameModeKey = "competition_tours_button_title";
        }
        params.OnClose = [self, showing] {
          // Play was disabled by the click, so closing the popup must give it back, but only to
          // the opening that raised it.
          if (self && self->showing_ == showing) self->SetPlayInteractable(true);
        };
        Track("SinEnergia");
        if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowBuyEnergy(params);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_MatchMakingPanel::StartMatch() {
  // A free match comes straight here without passing the sync, so this is where it gets its
  // waiting screen.
  if (UIManager* ui = home::Ui()) ui->ShowWaitingToServerScreen();
  if (matchEnergyCost_ > 0) {
    // The energy is taken without waiting for the result, and a failure is only logged; the match
    // request goes out either way. RefundMatchCost is the counterpart.
    ObjectPool::Get<UC_ModifyCurrency>()
        ->ModifyCurrency("EN", -matchEnergyCost_, false)
        .OnFail(GeneralUtils::DefaultErrorLogger);
  }
  const uint64_t showing = showing_;
  engine::Ref<P_MatchMakingPanel> self(this);
  ObjectPool::Get<UC_StartMatch>()
      ->StartMatch(Params()->MatchType, Params()->MatchExtraData, Params()->SelectedOpponent)
      .OnSuccess([self, showing](const std::shared_ptr<MatchGameplayInfo>& info) {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        self->OnStartMatchSuccess(info);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_MatchMakingPanel::OnStartMatchSuccess(const std::shared_ptr<MatchGameplayInfo>& info) {
  UIManager* ui = home::Ui();
  if (ui) ui->HideWaitingToServerScreen();
  // A refusal because the league isn't active arrives as a successful call with the error code
  // inside the raw answer, so leagues need this second look before the scene is loaded.
  if (Params()->MatchType == Server::EMatchType::LEAGUE && info) {
    Server::StartMatchResponse answer;
    if (Server::FromJsonText(info->ExtraData.RawData, answer).Ok() &&
        answer.errorCode == Server::EErrorCodes::LEAGUE_NOT_ACTIVE) {
      engine::Ref<P_MatchMakingPanel> self(this);
      if (auto popup = Containers::TryResolve<IShowLeagueNotActivePopup>()) {
        // The refund is handed to the popup as its second callback; without a popup service it
        // runs straight away.
        popup->ShowPopup([] {},
                         [self] {
                           if (self) self->RefundMatchCost();
                         });
      } else {
        RefundMatchCost();
      }
      return;
    }
  }
  if (auto deepLink = Containers::TryResolve<ISetMatchDeepLink>()) {
    deepLink->SetMatchData(Params()->MatchType, false, Params()->MatchExtraData);
  }
  // The loading screen covers the panel before it closes, so the home screen doesn't show through
  // in between.
  if (ui) ui->ShowLoadingScreen();
  Close();
  UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo = nullptr;
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopPlaylist();
  if (auto loader = home::SceneLoader()) loader->LoadScene(EScene::Gameplay, info);
}

// Returns what StartMatch took, then leaves for the leagues panel. With a cost of 0 the call
// changes nothing in the balance but still brings the player there.
void P_MatchMakingPanel::RefundMatchCost() {
  UIManager* ui = home::Ui();
  if (ui) ui->ShowWaitingToServerScreen();
  engine::Ref<P_MatchMakingPanel> self(this);
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency("EN", matchEnergyCost_, false)
      .OnSuccess([self](const int32_t&) {
        // Done even when the panel has gone in the meantime, since the waiting screen belongs to
        // the whole UI. Only closing depends on the panel.
        if (UIManager* u = home::Ui()) u->HideWaitingToServerScreen();
        if (self && self->IsShown()) self->Close();
        if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowLeaguesPanel();
      })
      .OnFail([self](const ZqError& error) {
        // The refund's failure is logged; the panel does not stay behind the waiting screen.
        GeneralUtils::DefaultErrorLogger(error);
        if (UIManager* u = home::Ui()) u->HideWaitingToServerScreen();
        if (self && self->IsShown()) self->Close();
      });
}

void P_MatchMakingPanel::OnBackClicked() {
  if (!IsShown()) return;
  home::Play(Sound::CancelExit);
  // Copied out and run before Close, while the parameters are still this panel's. From the
  // opponent choice, it reopens that panel with the same opponents.
  if (auto back = Params()->BackCallback) back();
  Close();
}

void P_MatchMakingPanel::OnDestroy() {
  // The currency subscription is bound to this panel, so it has to end before the panel does.
  StopWaitingForSync();
  AUiPresenter::OnDestroy();
}

void P_MatchMakingPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  // A recycled panel must not react to a sync begun in its last opening, since it would then check
  // energy for a match nobody asked for.
  StopWaitingForSync();
  ++showing_;
  if (playButton) playButton->RemoveListeners();
  if (backButton) backButton->RemoveListeners();
}

}  // namespace zq
