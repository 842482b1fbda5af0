#include "screens/home/match_panels.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/cloudscript/call_options.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/match/ds_cache_match.h"
#include "base/time.h"
#include "economy/currencies/uc_currency_subscription.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_modify_currency.h"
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
#include "match/engine/units/units_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "records/record.h"
#include "records/tour_records.h"
#include "screens/home/home_popups.h"
#include "screens/home/home_ui.h"
#include "ui/counters/user_level.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

UIManager* Ui() {
  return UniqueInstanceLocator::PeekSceneComponent<UIManager>();
}

void Track(const char* screen) {
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute(screen, "");
  }
}

std::string FormationText(const std::string& formation) {
  return home::Text("formation_" + formation);
}

void ShowOkPopup(const std::string& titleKey, const std::string& messageKey,
                 std::function<void()> onClosed) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = home::Text(titleKey);
  params->Message = home::Text(messageKey);
  params->ButtonText = home::Text("common_button_ok");
  params->ButtonCallback = [] {};
  params->ButtonCloseCallback = std::move(onClosed);
  if (UIManager* ui = Ui()) ui->Show(params);
}

// The best unit of a server line-up, built as the match builds it.
void BestUnitOf(const Server::PopulatedLineUp& lineUp,
                std::function<void(const std::shared_ptr<Unit>&)> done) {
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
  if (bestUnit && best) bestUnit->Setup(best->photoID);
}

void P_PlayerSmallProfile::Clear() {
  if (bestUnit) bestUnit->Clear();
}

// --- OpponentSelectionRow

void OpponentSelectionRow::SetPlayerData(const Server::OpponentData& data, bool isLocalUser) {
  const Server::PlayerStats& stats = data.opponentStats;
  PlayerSmallProfile small{stats.name, stats.nacionality, stats.level};
  if (profile) profile->SetInfo(small, nullptr);
  home::SetText(formationText, FormationText(data.opponentLineup.formation));
  home::SetText(winsText, std::to_string(stats.victories));
  home::SetText(drawsText, std::to_string(stats.draws));
  home::SetText(losesText, std::to_string(stats.defeats));
  EnableButton(!isLocalUser);
  engine::Ref<OpponentSelectionRow> self(this);
  auto portrait = [self, small](const std::shared_ptr<Unit>& unit) {
    if (self && self->profile) self->profile->SetInfo(small, unit);
  };
  if (isLocalUser) {
    ObjectPool::Get<UC_GetBestSquadUnit>()->GetBestSquadUnit().OnSuccess(portrait);
  } else {
    BestUnitOf(data.opponentLineup, portrait);
  }
}

void OpponentSelectionRow::EnableButton(bool enabled) {
  if (button) button->SetIsInteractable(enabled);
}

// --- P_OpponentSelectionPanel

void P_OpponentSelectionPanel::Show(std::shared_ptr<OpponentSelectionPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  const uint64_t showing = ++showing_;
  loading_ = true;
  response_.reset();
  if (backButton) {
    backButton->RemoveListeners();
    backButton->AddListener(base::Callback<void()>::Bind(this, &P_OpponentSelectionPanel::OnBack));
    backButton->SetIsInteractable(true);
  }
  for (size_t i = 0; i < opponentsData.size(); ++i) {
    OpponentSelectionRow* row = opponentsData[i].Get();
    if (!row || !row->button) continue;
    row->button->RemoveListeners();
    const int index = static_cast<int>(i);
    row->button->AddListener(base::Callback<void()>([this, index] { OnOpponentSelected(index); }));
  }
  const int type = static_cast<int>(Params()->MatchType);
  home::SetText(headerText, home::Text("match_name_type_" + std::to_string(type)));
  home::SetGroupVisible(loadingCanvas, true);
  home::SetGroupVisible(contentCanvas, false);

  engine::Ref<P_OpponentSelectionPanel> self(this);
  const Server::EMatchType matchType = Params()->MatchType;
  const bool useLast = Params()->UseLastOpponents;
  std::string extra = Params()->MatchExtraData;
  if (matchType == Server::EMatchType::LEAGUE) {
    extra = nlohmann::json{{"leagueId", extra}}.dump();
  }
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
  response_ = response;
  if (response->opponentData.size() > static_cast<size_t>(kRows)) {
    LoggerUtil::LogWarning(LoggerTags::Navigation,
                           "{0} opponents offered: only the first {1} are shown",
                           static_cast<int32_t>(response->opponentData.size()), kRows);
  }
  for (size_t i = 0; i < opponentsData.size(); ++i) {
    OpponentSelectionRow* row = opponentsData[i].Get();
    if (!row) continue;
    const bool has = i < response->opponentData.size() && i < static_cast<size_t>(kRows);
    row->GetGameObject().SetActive(has);
    if (has) row->SetPlayerData(response->opponentData[i], false);
  }
  const uint64_t showing = showing_;
  engine::Ref<P_OpponentSelectionPanel> self(this);
  ObjectPool::Get<UC_GetPlayerPreMatchData>()
      ->GetPlayerData()
      .OnSuccess([self, showing](const Server::OpponentData& own) {
        if (!self || self->showing_ != showing || !self->IsShown()) return;
        if (self->playerData) self->playerData->SetPlayerData(own, true);
        self->ShowContent();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_OpponentSelectionPanel::ShowContent() {
  loading_ = false;
  home::SetGroupVisible(contentCanvas, true);
  home::SetGroupVisible(loadingCanvas, false);
  AnimateOnDataLoaded();
  if (Params()->ShouldEnableInputOnShowContent) {
    if (UIManager* ui = Ui()) ui->EnableInput();
  }
  UIManager::OnScreenChanged("OpponentSelectionPanelContent", true);
}

void P_OpponentSelectionPanel::SetButtonsEnabled(bool enabled) {
  if (backButton) backButton->SetIsInteractable(enabled);
  for (auto& row : opponentsData) {
    if (row) row->EnableButton(enabled);
  }
}

void P_OpponentSelectionPanel::OnOpponentSelected(int index) {
  if (!IsShown() || loading_ || !response_) return;
  if (index < 0 || index >= kRows || static_cast<size_t>(index) >= response_->opponentData.size()) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No opponent {0} to choose", index);
    return;
  }
  home::Play(Sound::Button);
  if (static_cast<size_t>(index) < opponentsData.size() && opponentsData[index]) {
    opponentsData[index]->EnableButton(false);
  }
  home::Play(Sound::SelectUnit);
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
        if (static_cast<size_t>(index) < self->opponentsData.size() && self->opponentsData[index]) {
          self->opponentsData[index]->EnableButton(true);
        }
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_OpponentSelectionPanel::ShowTourEnded() {
  engine::Ref<P_OpponentSelectionPanel> self(this);
  ShowOkPopup("error_popup_title", "tour_popup_not_available", [self] {
    if (self) self->OnBack();
  });
}

void P_OpponentSelectionPanel::OpenMatchMaking(int index) {
  SetButtonsEnabled(false);
  auto params = ObjectPool::Get<MatchMakingPanelParams>();
  params->MatchType = Params()->MatchType;
  params->MatchExtraData = Params()->MatchType == Server::EMatchType::LEAGUE
                               ? nlohmann::json{{"leagueId", Params()->MatchExtraData}}.dump()
                               : Params()->MatchExtraData;
  params->RealTimeToEndTour = Params()->RealTimeToEndTour;
  params->EnergyCost = Params()->EnergyCost;
  params->SelectedOpponent = index;
  params->PreMatchData = response_;
  // Back reopens this panel with the same opponents: a copy taken now.
  auto again = std::make_shared<OpponentSelectionPanelParams>();
  Params()->Copy(*again);
  again->UseLastOpponents = true;
  params->BackCallback = [again] {
    if (UIManager* ui = Ui()) ui->Show(again);
  };
  if (UIManager* ui = Ui()) ui->Show(params);
  Close();
}

void P_OpponentSelectionPanel::OnBack() {
  if (!IsShown() || loading_) return;
  home::Play(Sound::CancelExit);
  if (Params()->ShouldEnableInputOnShowContent) {
    if (UIManager* ui = Ui()) ui->EnableInput();
  }
  SetButtonsEnabled(false);
  if (Params()->MatchType == Server::EMatchType::TOUR) {
    if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowToursPanel();
  } else if (Params()->MatchType == Server::EMatchType::LEAGUE) {
    if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowLeaguesPanel();
  }
  Close();
}

void P_OpponentSelectionPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  ++showing_;
  response_.reset();
  loading_ = true;
  if (backButton) backButton->RemoveListeners();
  for (auto& row : opponentsData) {
    if (row && row->button) row->button->RemoveListeners();
  }
}

// --- P_MatchMakingPanel

std::string P_MatchMakingPanel::CostCaption(int32_t cost) {
  if (cost <= 0) return home::Text("button_play_match");
  return home::Text("button_play_match_with_energy", {{"energy", std::to_string(cost)}});
}

// --- P_MatchProgress

void P_MatchProgress::Awake() {
  Hide(true);
}

void P_MatchProgress::OnDestroy() {
  if (slide_.IsActive()) slide_.Kill();
}

void P_MatchProgress::Show(float current, float total, bool instant) {
  if (CheckTourCompleted(static_cast<int>(current), static_cast<int>(total))) {
    Track("Recompensa_GiraCompletada");
  }
  if (progressBar) {
    progressBar->SetMinValue(0.f);
    progressBar->SetMaxValue(total);
    progressBar->SetValue(current);
  }
  home::SetText(stageText, std::to_string(static_cast<int>(current)) + "/" +
                               std::to_string(static_cast<int>(total)));
  SlideTo(openPositionY, instant);
}

void P_MatchProgress::Hide(bool instant) {
  SlideTo(closedPositionY, instant);
}

void P_MatchProgress::SlideTo(float y, bool instant) {
  if (slide_.IsActive()) slide_.Kill();
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  engine::Ref<engine::RectTransform> target(rect);
  slide_ = tween::To([target] { return target ? target->AnchoredPosition().y : 0.f; },
                     [target](float value) {
                       if (!target) return;
                       engine::Vector2 p = target->AnchoredPosition();
                       p.y = value;
                       target->SetAnchoredPosition(p);
                     },
                     y, kSlideSeconds)
               .SetEase(tween::Ease::InOutCubic);
  if (instant) slide_.Complete();
}

// --- P_MatchMakingPanel

void P_MatchMakingPanel::ShowTourProgress() {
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
        const auto difficulty = static_cast<size_t>(tour.difficulty);
        if (difficulty >= found.encounters.size()) {
          LoggerUtil::LogError(
              LoggerTags::Navigation,
              "Tour " + tour.id + " has no encounter of difficulty " + std::to_string(difficulty));
          return;
        }
        self->tourProgress->Show(static_cast<float>(tour.stage),
                                 static_cast<float>(found.encounters[difficulty].stageCount),
                                 false);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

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
  if (backButton) {
    backButton->RemoveListeners();
    backButton->AddListener(base::Callback<void()>::Bind(this, &P_MatchMakingPanel::OnBackClicked));
  }
  const auto& data = Params()->PreMatchData;
  const int32_t selected = Params()->SelectedOpponent;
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
        shown.opponentStats = data->playerStats;
        self->localUser->SetPlayerData(shown, true);
      });
  if (opponent) opponent->SetPlayerData(data->opponentData[static_cast<size_t>(selected)], false);
  home::SetText(costText, CostCaption(matchEnergyCost_));
  if (titleText) {
    titleText->key = "match_name_type_" + std::to_string(static_cast<int32_t>(Params()->MatchType));
    titleText->Refresh();
  }
  ShowTourProgress();
  SetPlayInteractable(true);
  AnimateOnDataLoaded();
  Track(Params()->MatchType == Server::EMatchType::LEAGUE ? "IniciarPartido" : "Partido_Previa");
}

void P_MatchMakingPanel::SetPlayInteractable(bool interactable) {
  playInteractable_ = interactable;
  if (playButton) playButton->SetIsInteractable(interactable);
}

void P_MatchMakingPanel::OnPlayMatchClicked() {
  if (!IsShown() || !playInteractable_) return;
  home::Play(Sound::Button);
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
  if (UIManager* ui = Ui()) ui->ShowWaitingToServerScreen();
  awaitingSync_ = true;
  ObjectPool::Get<UC_CurrencySubscription>()->SubscribeAll(
      UC_CurrencySubscription::AllCallback::Bind(this, &P_MatchMakingPanel::OnCurrenciesSynced));
  UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->Sync(
      base::UtcNow(), CallOptions::NoWaitingServerScreen);
}

void P_MatchMakingPanel::OnCurrenciesSynced(
    const std::vector<std::shared_ptr<PlayerDataCurrency>>&) {
  StopWaitingForSync();
  if (!IsShown()) return;
  CheckEnergy();
}

void P_MatchMakingPanel::StopWaitingForSync() {
  if (!awaitingSync_) return;
  awaitingSync_ = false;
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) return;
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
        if (energy && energy->amount >= self->matchEnergyCost_) {
          self->StartMatch();
          return;
        }
        if (UIManager* ui = Ui()) ui->HideWaitingToServerScreen();
        BuyEnergyPopupParams params;
        params.TitleKey = "outOfEnergy_popup_title";
        params.MatchCost = self->matchEnergyCost_;
        if (self->Params()->MatchType == Server::EMatchType::LEAGUE) {
          params.Via = BuyEnergyPopupParams::EVia::LeagueMatch;
          params.GameModeKey = "competition_leagues_button_title";
        } else if (self->Params()->MatchType == Server::EMatchType::TOUR) {
          params.Via = BuyEnergyPopupParams::EVia::TourMatch;
          params.GameModeKey = "competition_tours_button_title";
        }
        params.OnClose = [self, showing] {
          if (self && self->showing_ == showing) self->SetPlayInteractable(true);
        };
        Track("SinEnergia");
        if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowBuyEnergy(params);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_MatchMakingPanel::StartMatch() {
  if (UIManager* ui = Ui()) ui->ShowWaitingToServerScreen();
  if (matchEnergyCost_ > 0) {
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
  UIManager* ui = Ui();
  if (ui) ui->HideWaitingToServerScreen();
  if (Params()->MatchType == Server::EMatchType::LEAGUE && info) {
    Server::StartMatchResponse answer;
    if (Server::FromJsonText(info->ExtraData.RawData, answer).Ok() &&
        answer.errorCode == Server::EErrorCodes::LEAGUE_NOT_ACTIVE) {
      engine::Ref<P_MatchMakingPanel> self(this);
      if (auto popup = Containers::TryResolve<IShowLeagueNotActivePopup>()) {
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
  if (ui) ui->ShowLoadingScreen();
  Close();
  UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo = nullptr;
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopPlaylist();
  if (auto loader = home::SceneLoader()) loader->LoadScene(EScene::Gameplay, info);
}

void P_MatchMakingPanel::RefundMatchCost() {
  UIManager* ui = Ui();
  if (ui) ui->ShowWaitingToServerScreen();
  engine::Ref<P_MatchMakingPanel> self(this);
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency("EN", matchEnergyCost_, false)
      .OnSuccess([self](const int32_t&) {
        if (UIManager* u = Ui()) u->HideWaitingToServerScreen();
        if (self && self->IsShown()) self->Close();
        if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowLeaguesPanel();
      })
      .OnFail([self](const ZqError& error) {
        // The refund's failure is logged; the panel does not stay behind the waiting screen.
        GeneralUtils::DefaultErrorLogger(error);
        if (UIManager* u = Ui()) u->HideWaitingToServerScreen();
        if (self && self->IsShown()) self->Close();
      });
}

void P_MatchMakingPanel::OnBackClicked() {
  if (!IsShown()) return;
  home::Play(Sound::CancelExit);
  if (auto back = Params()->BackCallback) back();
  Close();
}

void P_MatchMakingPanel::OnDestroy() {
  StopWaitingForSync();
  AUiPresenter::OnDestroy();
}

void P_MatchMakingPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  StopWaitingForSync();
  ++showing_;
  if (playButton) playButton->RemoveListeners();
  if (backButton) backButton->RemoveListeners();
}

}  // namespace zq
