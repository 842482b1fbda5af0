// P_LineUpField: the line-up editor's field. It shows one line-up as 24 card slots placed by the
// formation, swaps two placed units when one card is dropped on another, and opens the
// substitution popup when a slot is tapped (with the units that may not come in, league rules
// included). It reads the squad and the line-ups at set-up and follows their changes.
//
//   field->Setup(ELayoutViewType::STANDARD, onReady, league, blockSubstitutions);
//   field->ChangeUnitLayoutViewOption(ELayoutViewType::STATS);   // the change-view button
//   field->Clear();                                             // when the host closes
//
// A drop swaps with the lowest slot whose card (scaled by the screen library's share) overlaps
// the dropped one; the stored line-up changes through the swap use case and the field redraws
// from the line-up-updated event.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/pool/poolable_component.h"
#include "match/engine/lineup/line_up.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "screens/home/p_line_up_card_container.h"

namespace zq {

class LeagueEntity;
class P_SubstitutionPopup;

// Registers the substitution popup's component types for templates (kept apart from the popup's
// header, whose parameter classes the home bindings do not include).
void RegisterSubstitutionPopupComponents();

// What a tapped slot asks of the substitution popup.
struct LineUpSubstitutionRequest {
  std::shared_ptr<LineUp> PlayerLineup;
  std::shared_ptr<LineUp> EnemyLineup;
  int SelectedSlot = 0;
  std::shared_ptr<Unit> OriginalUnit;
  std::vector<std::shared_ptr<Unit>> InvalidUnits;
  std::vector<std::shared_ptr<Unit>> AllUnits;
  std::vector<std::shared_ptr<Unit>> Squad;
  std::shared_ptr<zq::LeagueEntity> LeagueEntity;
};

class P_LineUpField : public PoolableComponent {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  // The id under which the field keeps its copy of the active normal line-up (league rules).
  static constexpr int kNonLeagueLineUpId = 2147483647;

  static void DescribeFields(engine::FieldList<P_LineUpField>& f);

  void Setup(ELayoutViewType initialLayoutViewType, std::function<void()> onSetupComplete,
             std::shared_ptr<LineUp> opponentLineUp, std::shared_ptr<LeagueEntity> leagueEntity,
             bool blockSubstitutions);
  void Setup(ELayoutViewType initialLayoutViewType, std::function<void()> onSetupComplete,
             std::shared_ptr<LeagueEntity> leagueEntity, bool blockSubstitutions);
  void ChangeUnitLayoutViewOption(ELayoutViewType viewType);
  void SetupSubstitutionPopupOnLineupShow();
  void SlotsAllowedToSwapSubstitution(const std::vector<int>& allowedSlots);
  void AllowAllSlotsToSwapSubstitution();
  bool IsOnMatch() const { return static_cast<bool>(_opponentLineUp); }
  void Clear();

  // How a tapped slot's substitution is shown; by default the scene's substitution popup.
  using SubstitutionOpener = std::function<void(LineUpSubstitutionRequest&&)>;
  void SetSubstitutionOpener(SubstitutionOpener opener) { opener_ = std::move(opener); }
  // Called whenever the popup closes: the slot buttons come back.
  void OnSubstitutionClosed();

  std::shared_ptr<LineUp> ActiveLineUp() const;
  ELayoutViewType CurrentLayoutViewType() const { return _currentLayoutViewType; }
  const std::vector<engine::Ref<P_LineUpCardContainer>>& Slots() const { return _allSlots; }
  // The drop of a dragged slot's card (public for the drag tests).
  void OnDropCompleted(P_LineUpCardContainer& dragged);
  // The tap on a slot (public for the tests).
  void OnSlotClicked(int slot);

  engine::Ref<LineUpScreenLibrary> _lineUpScreenLibrary;
  std::vector<engine::Ref<P_LineUpCardContainer>> _allSlots;
  engine::Ref<P_LineUpFieldAreas> _fieldAreas;
  engine::Ref<P_SynergyFeedback> _synergyFeedback;

 protected:
  void OnRecycled() override { Clear(); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  void TryComplete();
  void ReadSquad();
  void ReadLineUps();
  void Subscribe();
  void Unsubscribe();
  void LayOut();
  void Refresh();
  void SetSlotButtonsEnabled(bool enabled);
  void OnSynergyFeedbackReady(uint64_t setup);
  void PrepareSubstitutionPopup();
  void OnSubstitutionPrepared(uint64_t setup);
  void OnSquadUpdated(const Units& squad);
  void OnLineUpUpdated(int id, const std::shared_ptr<LineUp>& lineUp);
  void OnLineUpListUpdated(const std::vector<std::shared_ptr<LineUp>>& list, int active);
  void OnActiveLineUpChanged(int index);

  std::function<void()> _onSetupCompleteCallback;
  ELayoutViewType _currentLayoutViewType = ELayoutViewType::STANDARD;
  Units _currentLineUpUnits;
  Units _playerSquad;
  Units _modifiedSquadForSubstitution;
  bool _isLineUpSetup = false;
  bool _isSquadSetup = false;
  bool _isSubstitutionSetup = false;
  bool _isSynergyFeedbackSetup = false;
  std::vector<std::shared_ptr<LineUp>> _allLineUps;
  int _activeLineUpIndex = 0;
  std::shared_ptr<LineUp> _opponentLineUp;
  std::shared_ptr<LeagueEntity> _leagueEntity;
  std::shared_ptr<LineUp> _registeredLineUp;
  std::shared_ptr<LineUp> _nonLeagueActiveLineUp;
  bool _userEnrolled = false;
  bool subscribed_ = false;
  bool completed_ = false;
  uint64_t setup_ = 0;
  SubstitutionOpener opener_;
  // The popup instance made at set-up; a slot tap opens the same pooled instance again.
  engine::Ref<engine::Component> _substitutionPopup;
};

}  // namespace zq
