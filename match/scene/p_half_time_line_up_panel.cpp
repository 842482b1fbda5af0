#include "match/scene/p_half_time_line_up_panel.h"

#include <algorithm>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "economy/lineup/uc_get_line_up.h"
#include "economy/substitution/uc_line_up_substitution.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/scene/half_time_stats_panel_params.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/image.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

const engine::Color kRow = engine::Color(0.93f, 0.95f, 0.98f, 1.0f);
const engine::Color kSelected = engine::Color(0.96f, 0.77f, 0.26f, 1.0f);

void PlayButtonSound() {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(Sound::Button);
}

template <class T>
std::shared_ptr<T> FromScene() {
  di::Container* scene = Containers::Scene();
  return scene != nullptr ? scene->TryResolve<T>() : nullptr;
}

}  // namespace

void P_HalfTimeLineUpPanel::Awake() {
  AUiPresenter::Awake();
  if (wired_) return;
  wired_ = true;
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  for (int row = 0; row < kFieldRows; ++row) {
    if (engine::GameObject* o = Row("Field", row)) {
      if (auto* button = o->GetComponent<CommonButton>()) {
        button->AddListener(base::Callback<void()>([self, row] {
          if (self) self->SelectFieldUnit(row);
        }));
      }
    }
  }
  for (int row = 0; row < kBenchRows; ++row) {
    if (engine::GameObject* o = Row("Bench", row)) {
      if (auto* button = o->GetComponent<CommonButton>()) {
        button->AddListener(base::Callback<void()>([self, row] {
          if (self) self->SelectBenchUnit(row);
        }));
      }
    }
  }
}

engine::GameObject* P_HalfTimeLineUpPanel::Row(const char* column, int row) const {
  if (!_prefabInstantiatorContainer) return nullptr;
  return _prefabInstantiatorContainer->Find(
      std::string(column) + "/" + (std::string(column) == "Field" ? "LineUpSlot" : "SquadUnit") +
      std::to_string(row));
}

void P_HalfTimeLineUpPanel::Show(std::shared_ptr<HalfTimeLineUpPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  HalfTimeLineUpPanelParams* params = Params();
  if (params == nullptr) return;
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  if (_playButton) {
    _playButton->RemoveListeners();
    _playButton->AddListener(base::Callback<void()>([self] {
      if (self) self->OnPlayButton();
    }));
  }
  if (_statsButton) {
    _statsButton->RemoveListeners();
    _statsButton->AddListener(base::Callback<void()>([self] {
      if (self) self->OpenStatsPanel();
    }));
  }
  if (_okButton) {
    _okButton->RemoveListeners();
    _okButton->AddListener(base::Callback<void()>([self] {
      if (self) self->Substitute();
    }));
  }
  SetAvailableSubstitutionsText(params->AvailableSubstitutions, params->MaxSubstitutions);
  if (_matchScore) _matchScore->Setup(params->Status);
  SubscribeToEvents();
  selectedField_ = selectedBench_ = -1;
  ShowLineUp(params->PlayerLineUp);
  ReadLineUp();
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Partido_Sustituciones", "");
  }
}

std::string P_HalfTimeLineUpPanel::LeagueId() const {
  HalfTimeLineUpPanelParams* params = Params();
  return params != nullptr && params->LeagueMatchExtraData
             ? params->LeagueMatchExtraData->LeagueState.id
             : std::string();
}

void P_HalfTimeLineUpPanel::ReadLineUp() {
  const std::string league = LeagueId();
  if (!league.empty()) {
    ShowLineUp(ObjectPool::Get<UC_GetLineUp>()->GetLeagueLineUp(league));
    return;
  }
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  ObjectPool::Get<UC_GetLineUp>()
      ->GetActiveLineUpAsync()
      .OnSuccess([self](const std::shared_ptr<LineUp>& lineUp) {
        if (self) self->ShowLineUp(lineUp);
      })
      .OnFail(&GeneralUtils::DefaultErrorLogger);
}

void P_HalfTimeLineUpPanel::ShowLineUp(std::shared_ptr<LineUp> lineUp) {
  if (!lineUp) return;
  lineUp_ = std::move(lineUp);
  fieldUnits_.clear();
  for (const std::shared_ptr<Unit>& unit : lineUp_->GetUnits()) {
    if (unit) fieldUnits_.push_back(unit);
  }
  benchUnits_.clear();
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  ObjectPool::Get<UC_GetPlayerUnits>()->GetSquad().OnSuccess(
      [self](const std::vector<std::shared_ptr<Unit>>& squad) {
        if (!self) return;
        for (const std::shared_ptr<Unit>& unit : squad) {
          if (!unit || static_cast<int>(self->benchUnits_.size()) >= kBenchRows) continue;
          const bool onField = std::any_of(
              self->fieldUnits_.begin(), self->fieldUnits_.end(),
              [&](const std::shared_ptr<Unit>& u) { return u->instanceId == unit->instanceId; });
          if (!onField) self->benchUnits_.push_back(unit);
        }
      });
  ShowSelection();
}

void P_HalfTimeLineUpPanel::ShowSelection() {
  auto fill = [this](const char* column, int rows, const std::vector<std::shared_ptr<Unit>>& units,
                     int selected) {
    for (int row = 0; row < rows; ++row) {
      engine::GameObject* o = Row(column, row);
      if (o == nullptr) continue;
      const bool shown = row < static_cast<int>(units.size());
      o->SetActive(shown);
      if (!shown) continue;
      if (auto* image = o->GetComponent<engine::Image>()) {
        image->SetColor(row == selected ? kSelected : kRow);
      }
      if (engine::GameObject* text = o->Find("Text")) {
        if (auto* label = text->GetComponent<engine::Label>()) {
          const Unit& unit = *units[static_cast<size_t>(row)];
          label->SetText(unit.fullName());
        }
      }
    }
  };
  fill("Field", kFieldRows, fieldUnits_, selectedField_);
  fill("Bench", kBenchRows, benchUnits_, selectedBench_);
  if (_okButton) _okButton->SetIsInteractable(selectedField_ >= 0 && selectedBench_ >= 0);
}

void P_HalfTimeLineUpPanel::SelectFieldUnit(int row) {
  if (row < 0 || row >= static_cast<int>(fieldUnits_.size())) return;
  selectedField_ = row;
  ShowSelection();
}

void P_HalfTimeLineUpPanel::SelectBenchUnit(int row) {
  if (row < 0 || row >= static_cast<int>(benchUnits_.size())) return;
  selectedBench_ = row;
  ShowSelection();
}

void P_HalfTimeLineUpPanel::Substitute() {
  if (selectedField_ < 0 || selectedBench_ < 0 || !lineUp_) return;
  auto substitution = FromScene<IUC_LineUpSubstitution>();
  if (!substitution) {
    GeneralUtils::DefaultErrorLogger(
        ZqError(ZqErrorCode::SetLineUpFailed, "No substitution use case in this scene"));
    return;
  }
  PlayButtonSound();
  const std::shared_ptr<Unit> out = fieldUnits_[static_cast<size_t>(selectedField_)];
  const std::shared_ptr<Unit> in = benchUnits_[static_cast<size_t>(selectedBench_)];
  selectedField_ = selectedBench_ = -1;
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  substitution->DoSubstitution(lineUp_, in, out, LeagueId())
      .OnSuccess([self, in, out] {
        LoggerUtil::Log(LoggerTags::Default, "Half time: {0} in for {1}", in->instanceId,
                        out->instanceId);
        if (self) self->ReadLineUp();
      })
      .OnFail([self](const ZqError& error) {
        GeneralUtils::DefaultErrorLogger(error);
        if (self) self->ShowSelection();
      });
}

const std::string& P_HalfTimeLineUpPanel::AvailableSubstitutionsText() const {
  static const std::string kNone;
  return _availableSubstitutionsText ? _availableSubstitutionsText->Text() : kNone;
}

void P_HalfTimeLineUpPanel::SetAvailableSubstitutionsText(int32_t available, int32_t maximum) {
  _availableSubstitutions = available;
  _maxSubstitutions = maximum;
  if (!_availableSubstitutionsText) return;
  std::string text = std::to_string(available) + "/" + std::to_string(maximum);
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    text = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(
        "available_substitutions",
        {{"current", std::to_string(available)}, {"max", std::to_string(maximum)}});
  }
  _availableSubstitutionsText->SetText(text);
}

void P_HalfTimeLineUpPanel::OnAvailableSubstitutionsUpdated(int available) {
  HalfTimeLineUpPanelParams* params = Params();
  SetAvailableSubstitutionsText(available,
                                params != nullptr ? params->MaxSubstitutions : _maxSubstitutions);
}

void P_HalfTimeLineUpPanel::SubscribeToEvents() {
  if (subscribed_) return;
  subscription_ = FromScene<IUC_AvailableSubstitutionsSubscription>();
  if (!subscription_) return;
  subscription_->Subscribe(IUC_AvailableSubstitutionsSubscription::Handler::Bind(
      this, &P_HalfTimeLineUpPanel::OnAvailableSubstitutionsUpdated));
  subscribed_ = true;
}

void P_HalfTimeLineUpPanel::UnsubscribeToEvents() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (subscription_) {
    subscription_->Unsubscribe(IUC_AvailableSubstitutionsSubscription::Handler::Bind(
        this, &P_HalfTimeLineUpPanel::OnAvailableSubstitutionsUpdated));
  }
  subscription_.reset();
}

void P_HalfTimeLineUpPanel::OnPlayButton() {
  PlayButtonSound();
  HalfTimeLineUpPanelParams* params = Params();
  std::function<void()> resume = params != nullptr ? params->OnResumeGame : nullptr;
  if (resume) resume();
  Close();
}

void P_HalfTimeLineUpPanel::OpenStatsPanel() {
  PlayButtonSound();
  HalfTimeLineUpPanelParams* params = Params();
  if (params == nullptr) return;
  auto stats = ObjectPool::Get<HalfTimeStatsPanelParams>();
  stats->SetUp(lineUp_ ? lineUp_ : params->PlayerLineUp, params->OpponentLineUp,
               _availableSubstitutions, _maxSubstitutions, params->Status, params->OnResumeGame,
               false, params->LeagueMatchExtraData);
  Close();
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(stats);
}

void P_HalfTimeLineUpPanel::Close() {
  AUiPresenter::Close();
  UnsubscribeToEvents();
}

}  // namespace zq
