// The line-up editor and its hosts.
//
// P_LineUpPrefabInstantiator is the editor: a loader that instantiates up to five widgets from
// bundle "ui_lineup" (power numbers "LineUpNumbers", line-up tabs "LineUpSelection", formation
// selector "FormationSelection", field "LineUpField", change-view button "LineUpChangeView")
// under the containers its template names, wires them to each other and to the player's
// line-ups, and keeps them current while open. Three templates carry it: the line-up screen's
// ("ui_lineup"/"LineUpPrefabInstantiator"), the league panel's
// ("leagues"/"LeagueLineUpPrefabInstantiator", the league's line-up only) and the half-time
// panel's ("ui_half_time"/"HalfTimeLineUpPrefabInstantiator", with the opponent's line-up).
//
//   editor->Setup(done, PowerNumbersConfig(true, true, true, true), false, nullptr);
//   ...
//   editor->OnClose();   // before the host closes: no more line-up callbacks
//
// A second Setup on the same editor reuses the widgets it made. P_LineUp is the line-up screen,
// the fifth tab of Home: its set-up reports at once, and it makes (or, on a later visit of Home,
// sets up again) its editor when it first shows.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/pool/poolable_component.h"
#include "match/engine/lineup/line_up.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/p_line_up_field.h"
#include "screens/home/p_line_up_widgets.h"
#include "ui/presenters/a_screen.h"

namespace zq {

class LeagueEntity;

// Whether one widget is made, and under which rectangle.
struct InstantiatorConfig {
  bool _shouldLoad = false;
  engine::Ref<engine::RectTransform> _container;
  bool ShouldLoad() const { return _shouldLoad; }
  engine::RectTransform* Container() const { return _container.Get(); }
};

struct LineUpPrefabsToLoad {
  LineUpPrefabsToLoad(InstantiatorConfig powerNumbers, InstantiatorConfig selector,
                      InstantiatorConfig formation, InstantiatorConfig field,
                      InstantiatorConfig changeView, std::function<void()> onPrefabsLoaded);
  InstantiatorConfig LineUpPowerNumbersInstantiatorConfig;
  InstantiatorConfig LineUpSelectorInstantiatorConfig;
  InstantiatorConfig FormationInstantiatorConfig;
  InstantiatorConfig LineUpFieldInstantiatorConfig;
  InstantiatorConfig LineUpChangeViewInstantiatorConfig;
  std::function<void()> OnPrefabsLoaded;
  int PrefabsToLoad = 0;
};

// The widget instances of one editor; they go back to the pool with it.
class LineUpPrefabHelper : public PoolableClass {
 public:
  static constexpr const char* kBundle = "ui_lineup";

  void LoadPrefabs(const LineUpPrefabsToLoad& prefabs);
  void Clear();
  // How many templates were loaded (a second Setup loads none).
  int LoadedTemplates() const { return loadedTemplates_; }

  P_LineUpPowerNumbers* LineUpPowerNumbers() const { return powerNumbers_.Get(); }
  P_LineUpSelector* LineUpSelector() const { return selector_.Get(); }
  P_FormationSelector* FormationSelector() const { return formationSelector_.Get(); }
  P_LineUpField* LineUpField() const { return field_.Get(); }
  P_LineUpChangeView* LineUpChangeView() const { return changeView_.Get(); }

 private:
  void OnRecycled() override { Clear(); }
  template <class T>
  void InstantiatePrefab(engine::Ref<T>& into, const char* asset, const InstantiatorConfig& config);
  void PrefabLoaded();

  std::vector<engine::Ref<PoolableComponent>> made_;
  std::vector<uint64_t> generations_;
  int _remainingPrefabsToLoad = 0;
  int loadedTemplates_ = 0;
  std::function<void()> onLoaded_;
  engine::Ref<P_LineUpPowerNumbers> powerNumbers_;
  engine::Ref<P_LineUpSelector> selector_;
  engine::Ref<P_FormationSelector> formationSelector_;
  engine::Ref<P_LineUpField> field_;
  engine::Ref<P_LineUpChangeView> changeView_;
};

class P_LineUpPrefabInstantiator : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_LineUpPrefabInstantiator>& f);

  void Setup(std::function<void()> onSetupComplete, const PowerNumbersConfig& powerNumbersConfig,
             std::shared_ptr<LineUp> opponentLineUp, bool blockSubstitutions,
             std::shared_ptr<LeagueEntity> leagueEntity);
  void Setup(std::function<void()> onSetupComplete, const PowerNumbersConfig& powerNumbersConfig,
             bool blockSubstitutions, std::shared_ptr<LeagueEntity> leagueEntity);
  void SetupSubstitutionPopupOnLineupShow();
  void OnBeginHide();
  void OnClose();
  // A clone under the same id; in a league, every unit that does not fit it in its unfit form.
  std::shared_ptr<LineUp> GetLineUpFittingRequirements(const LineUp& lineUp) const;

  const std::shared_ptr<LineUpPrefabHelper>& PrefabHelper() const { return _lineUpPrefabHelper; }
  const std::shared_ptr<LineUp>& CurrentLineUp() const { return _currentLineup; }
  int ActiveLineUpIndex() const { return _activeLineUpIndex; }
  bool Subscribed() const { return subscribed_; }

  InstantiatorConfig _lineUpPowerNumbersInstantiatorConfig;
  InstantiatorConfig _lineUpSelectorInstantiatorConfig;
  InstantiatorConfig _formationInstantiatorConfig;
  InstantiatorConfig _lineUpFieldInstantiatorConfig;
  InstantiatorConfig _lineUpChangeViewInstantiatorConfig;

 protected:
  void OnRecycled() override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void ReadLineUps();
  void LoadWidgets();
  void AdvanceSetup();
  void InitialiseWidgets();
  void UpdateLineUp(const std::shared_ptr<LineUp>& lineUp);
  void UpdateSelector(int count, int active);
  void Subscribe();
  void Unsubscribe();
  void OnLineUpUpdated(int id, const std::shared_ptr<LineUp>& lineUp);
  void OnActiveLineUpChanged(int index);
  void OnLineUpListUpdated(const std::vector<std::shared_ptr<LineUp>>& list, int active);

  std::shared_ptr<LineUpPrefabHelper> _lineUpPrefabHelper;
  std::function<void()> _onSetupComplete;
  std::vector<std::shared_ptr<LineUp>> _allLineUps;
  int _activeLineUpIndex = 0;
  std::shared_ptr<LineUp> _currentLineup;
  std::shared_ptr<LineUp> _opponentLineUp;
  PowerNumbersConfig _powerNumbersConfig;
  std::shared_ptr<LeagueEntity> _leagueEntity;
  bool _blockSubstitutions = false;
  bool _isFieldSetup = false;
  bool _isFormationListSetup = false;
  bool _arePrefabsLoaded = false;
  bool _arePrefabsInitialized = false;
  bool subscribed_ = false;
  uint64_t setup_ = 0;
  bool setupReported_ = false;
};

class P_LineUp : public AScreen {
 public:
  static void DescribeFields(engine::FieldList<P_LineUp>& f) { DescribeScreenFields(f); }

  void Setup(std::function<void()> pOnSetupCompleteCallback) override;
  void OnDataLoaded() override;
  void OnBeginShow(int pSectionIndex) override;
  void OnEndShow() override;
  void OnBeginHide() override;
  void OnSceneExit() override;
  P_LineUpPrefabInstantiator* Editor() const { return editor_.Get(); }

 protected:
  void OnRecycled() override;

 private:
  // Makes (or sets up again) the editor once the screen was set up: at its first show.
  void MakeEditor();
  // "LineUpShown": an empty object, active only while the screen stands shown (it has slid
  // in), for whatever drives the client to wait for before dragging on the field.
  void SetShownMarker(bool shown);

  engine::Ref<P_LineUpPrefabInstantiator> editor_;
  uint64_t editorGeneration_ = 0;
  // Set up, and the editor not yet made or set up for this visit.
  bool editorWanted_ = false;
  engine::Ref<engine::GameObject> shownMarker_;
};

}  // namespace zq

namespace engine {

template <>
struct FieldCodec<zq::InstantiatorConfig> {
  static bool Read(FieldReader& r, const nlohmann::json& j, zq::InstantiatorConfig& out) {
    if (!j.is_object()) return r.Expected("object", j);
    return r.ReadMember(j, "_shouldLoad", out._shouldLoad) &&
           r.ReadMember(j, "_container", out._container);
  }
  static void Copy(const zq::InstantiatorConfig& from, zq::InstantiatorConfig& to,
                   const FieldCopyContext& ctx) {
    to._shouldLoad = from._shouldLoad;
    FieldCodec<Ref<RectTransform>>::Copy(from._container, to._container, ctx);
  }
};

}  // namespace engine
