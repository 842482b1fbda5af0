/*
 * Joins the UI toolkit to the rest of the client: it names components for templates, builds the
 * Loading scene with its UI manager, and binds the services that show waiting screens and windows.
 * RegisterUiScenes registers the components first and then stores a scene builder; that builder,
 * when run, makes a UIManager if none lives and hands it LoadConnectionIssueScreen as a hook. The
 * hook swaps the connection-issue screen made in code for one from a template. The waiting screen
 * looks the manager up on use instead of keeping it, so a replaced manager is picked up.
 */
#include "ui/scenes/ui_scenes.h"

#include "backend/assets/uc_load_asset.h"
#include "backend/cloudscript/i_waiting_screen.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/p_loading_scene.h"
#include "frame/storage/localize_arabic_alignment.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "ui/animators/animation_event_launcher.h"
#include "ui/animators/auto_canvas_group_animator.h"
#include "ui/animators/auto_rect_transform_animator.h"
#include "ui/animators/camera_animator.h"
#include "ui/animators/execute_action_on_video_end.h"
#include "ui/animators/layout_element_animator.h"
#include "ui/animators/open_close_animation.h"
#include "ui/animators/random_delayed_timeline.h"
#include "ui/animators/squad_layout_element_animator.h"
#include "ui/animators/transform_animator.h"
#include "ui/animators/ui_element_spinner.h"
#include "ui/animators/ui_element_visibility_helper.h"
#include "ui/buttons/common_button.h"
#include "ui/buttons/p_button_modifier.h"
#include "ui/buttons/p_toogle_button.h"
#include "ui/cards/image_referencer.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/cards/p_unit_layout_frame.h"
#include "ui/cards/p_unit_sacrifice_layout.h"
#include "ui/cards/p_upgraded_unit_layout.h"
#include "ui/cards/v_rank_up_unit_box.h"
#include "ui/cards/v_unit_layout_level.h"
#include "ui/cards/v_unit_layout_standard.h"
#include "ui/cards/v_unit_layout_stats.h"
#include "ui/cards/v_unit_level_up_bonus_displayer.h"
#include "ui/connection/p_connection_issue_screen.h"
#include "ui/counters/currency_animation.h"
#include "ui/counters/text_incrementer.h"
#include "ui/effects/call_to_action.h"
#include "ui/effects/christmas_particles.h"
#include "ui/effects/graphics_darkener.h"
#include "ui/effects/image_material_swapper.h"
#include "ui/effects/image_size_setter.h"
#include "ui/effects/p_fx_poolable.h"
#include "ui/effects/p_screen_tap_fx.h"
#include "ui/effects/particle_attractor.h"
#include "ui/effects/play_particles.h"
#include "ui/effects/set_texture_sheet_animation_tile_ui.h"
#include "ui/effects/set_value_on_material.h"
#include "ui/effects/simple_sprite_animator.h"
#include "ui/fitting/ratio_background_listener.h"
#include "ui/fitting/safe_aspect_ratio_fixer.h"
#include "ui/fitting/tint_background.h"
#include "ui/fitting/top_bar_nav_bar_aspect_ratio_fixer.h"
#include "ui/fitting/update_ratio_background_signal_launcher.h"
#include "ui/lineup_stats/p_field_position.h"
#include "ui/lineup_stats/p_line_up_stats.h"
#include "ui/lineup_stats/p_line_ups_comparison.h"
#include "ui/lineup_stats/p_stat_text.h"
#include "ui/manager/uc_show_window.h"
#include "ui/manager/ui_manager.h"
#include "ui/overlays/p_loading_screen.h"
#include "ui/popups/p_generic1_button_popup.h"
#include "ui/presenters/p_dynamic_empty_container.h"
#include "ui/progress/av_progress_bar.h"
#include "ui/progress/p_progress_bar.h"
#include "ui/progress/p_progressbar_with_extra.h"
#include "ui/widgets/drag_and_drop_blocker.h"
#include "ui/widgets/drag_threshold_adapter.h"
#include "ui/widgets/localized_label.h"
#include "ui/widgets/masked_ui_interactions.h"
#include "ui/widgets/p_star_displayer.h"
#include "ui/widgets/p_type_selector_tab.h"
#include "ui/widgets/update_enable_state_component.h"

namespace zq {
namespace {

// The waiting screen the server callers drive: the UI manager of the moment, or nothing.
class UiWaitingScreen final : public IWaitingScreen {
 public:
  void ShowWaitingToServerScreen() override {
    // Looked up on each call, so the one bound instance goes on working after the manager has been
    // replaced; with no manager the request is dropped.
    if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
      ui->ShowWaitingToServerScreen();
    }
  }
  void HideWaitingToServerScreen() override {
    if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
      ui->HideWaitingToServerScreen();
    }
  }
};

}  // namespace

// Loads the screen's template and, in the success callback, puts a copy in place of the live
// screen. The checks are made in the callback and not before the load, since they must hold at the
// moment of the swap.
void LoadConnectionIssueScreen(UIManager& manager) {
  // The callback holds a Ref and tests it, as the manager may be gone by the time the callback
  // runs.
  engine::Ref<UIManager> owner = &manager;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_ConnectionIssueScreen>(UIManager::kTemplatesBundle, "ConnectionIssueScreen",
                                           LoadingAssetType::Synchronous)
      .OnSuccess([owner](const std::shared_ptr<P_ConnectionIssueScreen>& prefab) {
        P_ConnectionIssueScreen* old = P_ConnectionIssueScreen::Instance();
        // Nothing has been changed yet at this point, so leaving here keeps the old screen as it
        // is.
        if (!owner || !prefab || (old && old->IsShowingPopUp())) return;
        // Read before the old object is destroyed; the copy takes this state over below.
        const bool retrying = old && old->GetGameObject().ActiveSelf();
        // The copy goes where the old screen was, or under the manager's object when there is
        // none.
        engine::GameObject* parent = old ? old->GetGameObject().Parent() : &owner->GetGameObject();
        P_ConnectionIssueScreen* copy = engine::Instantiate(*prefab, parent);
        if (!copy) return;
        // The old screen goes only once the copy exists, so a failed Instantiate still leaves the
        // old one in place.
        if (old) engine::Destroy(&old->GetGameObject());
        // An old screen that was active gets an active copy; otherwise the copy keeps the state it
        // was instantiated with.
        if (retrying) copy->GetGameObject().SetActive(true);
      })
      .OnFail([](const ZqError& error) {
        // A failure is only logged: the screen that is live stays in use.
        LoggerUtil::LogError(LoggerTags::Navigation,
                             "The connection-issue screen keeps its plain look: {0}",
                             error.ToString());
      });
}

// An existing binding wins, so a caller that wants its own waiting screen or window service must
// bind it before this call. The two checks are independent: having bound one still lets the other
// be filled in here.
base::EventHandle BindUiServices(di::Container& project, std::function<void()> onRestart) {
  if (!project.HasBinding<IWaitingScreen>()) {
    project.Bind<IWaitingScreen>().FromInstance(std::make_shared<UiWaitingScreen>());
  }
  if (!project.HasBinding<IUC_ShowWindow>()) UC_ShowWindow::Bind(project);
  // With no function to call there is no subscription, and the empty handle returned is one that
  // RemoveUiRestartHook ignores.
  if (!onRestart) return {};
  // Unlike the bindings above, this has no check for an earlier call: each call with a function
  // adds a subscription, so each handle has to be kept and removed.
  return GeneralUtils::OnRestart.Add(std::move(onRestart));
}

void RemoveUiRestartHook(base::EventHandle handle) {
  if (handle) GeneralUtils::OnRestart.Remove(handle);
}

// Ties each name to the class it stands for. The string is what templates carry, so renaming a
// class must leave its string alone or change the templates with it. In the list below string and
// class name are equal, which makes a slip easy to see. A new component needs a registration too
// before a template can use it by name.
void RegisterUiComponents() {
  // These come from a function of their own, so look there for text components absent from this
  // list.
  RegisterTextLocalizationComponents();
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<CommonButton>("CommonButton");
  registry.Register<P_ButtonModifier>("P_ButtonModifier");
  registry.Register<P_ToogleButton>("P_ToogleButton");
  registry.Register<ImageReferencer>("ImageReferencer");
  registry.Register<RectTransformAnimator>("RectTransformAnimator");
  registry.Register<CanvasGroupAnimator>("CanvasGroupAnimator");
  registry.Register<CameraAnimator>("CameraAnimator");
  registry.Register<TransformAnimator>("TransformAnimator");
  registry.Register<LayoutElementAnimator>("LayoutElementAnimator");
  registry.Register<AutoRectTransformAnimator>("AutoRectTransformAnimator");
  registry.Register<AutoCanvasGroupAnimator>("AutoCanvasGroupAnimator");
  registry.Register<SquadLayoutElementAnimator>("SquadLayoutElementAnimator");
  registry.Register<UIElementSpinner>("UIElementSpinner");
  registry.Register<UIElementVisibilityHelper>("UIElementVisibilityHelper");
  registry.Register<OpenCloseAnimation>("OpenCloseAnimation");
  registry.Register<RandomDelayedTimeline>("RandomDelayedTimeline");
  registry.Register<AnimationEventLauncher>("AnimationEventLauncher");
  registry.Register<PlayVideoOnVideoEnd>("PlayVideoOnVideoEnd");
  registry.Register<P_LoadingScreen>("P_LoadingScreen");
  registry.Register<P_Generic1ButtonPopup>("P_Generic1ButtonPopup");
  registry.Register<P_Generic2ButtonsPopup>("P_Generic2ButtonsPopup");
  registry.Register<P_Generic2ButtonsPanel>("P_Generic2ButtonsPanel");
  registry.Register<P_ConnectionIssueScreen>("P_ConnectionIssueScreen");
  registry.Register<P_ConnectionIssuePopup>("P_ConnectionIssuePopup");
  registry.Register<P_DynamicEmptyContainer>("P_DynamicEmptyContainer");
  registry.Register<P_CurrencyLayout>("P_CurrencyLayout");
  registry.Register<P_CurrencyMatchReward>("P_CurrencyMatchReward");
  // P_ProgressBar only forwards to an AV_ProgressBar on its own object, so an object that carries
  // it needs a view component as well.
  registry.Register<P_ProgressBar>("P_ProgressBar");
  registry.Register<V_ProgressBar>("V_ProgressBar");
  registry.Register<V_ProgressBarBytes>("V_ProgressBarBytes");
  registry.Register<V_ProgressBarTimeCountdown>("V_ProgressBarTimeCountdown");
  registry.Register<V_ProgressBarTourStage>("V_ProgressBarTourStage");
  // This one takes no view: its template fields point straight at the two rectangles it moves.
  registry.Register<P_ProgressbarWithExtra>("P_ProgressbarWithExtra");
  registry.Register<P_StarDisplayer>("P_StarDisplayer");
  registry.Register<P_TypeSelectorTab>("P_TypeSelectorTab");
  registry.Register<DragThresholdAdapter>("DragThresholdAdapter");
  registry.Register<DragAndDropBlocker>("DragAndDropBlocker");
  registry.Register<DragAndDropBlockerDraggable>("DragAndDropBlockerDraggable");
  registry.Register<DragAndDropBlockerManager>("DragAndDropBlockerManager");
  registry.Register<UpdateEnableStateComponent>("UpdateEnableStateComponent");
  registry.Register<LocalizedLabel>("LocalizedLabel");
  registry.Register<P_StatText>("P_StatText");
  registry.Register<P_FieldPosition>("P_FieldPosition");
  registry.Register<P_LineUpStats>("P_LineUpStats");
  registry.Register<P_LineUpsComparison>("P_LineUpsComparison");
  registry.Register<MaskedUiInteractions>("MaskedUiInteractions");
  registry.Register<SafeAspectRatioFixer>("SafeAspectRatioFixer");
  registry.Register<RatioBackgroundListener>("RatioBackgroundListener");
  registry.Register<UpdateRatioBackgroundSignalLauncher>("UpdateRatioBackgroundSignalLauncher");
  registry.Register<TintBackgroundListener>("TintBackgroundListener");
  registry.Register<TintBackgroundSignalLauncher>("TintBackgroundSignalLauncher");
  registry.Register<TopBarNavBarAspectRatioFixer>("TopBarNavBarAspectRatioFixer");
  registry.Register<CallToActionComponent>("CallToActionComponent");
  registry.Register<SetValueOnMaterialUi>("SetValueOnMaterialUi");
  registry.Register<SetValueOnMaterial>("SetValueOnMaterial");
  registry.Register<SetValueOnMaterialUiDecorator>("SetValueOnMaterialUiDecorator");
  registry.Register<SetValueOnMaterialDecorator>("SetValueOnMaterialDecorator");
  registry.Register<ParticleAttractor>("ParticleAttractor");
  registry.Register<ParticleAttractorTarget>("ParticleAttractorTarget");
  registry.Register<SimpleSpriteAnimator>("SimpleSpriteAnimator");
  registry.Register<SetTextureSheetAnimationTileUi>("SetTextureSheetAnimationTileUi");
  registry.Register<P_ScreenTapFx>("P_ScreenTapFx");
  registry.Register<ChristmasParticles>("ChristmasParticles");
  registry.Register<ChristmasParticlesInstantiator>("ChristmasParticlesInstantiator");
  registry.Register<PlayParticles>("PlayParticles");
  registry.Register<GraphicsDarkener>("GraphicsDarkener");
  registry.Register<ImageMaterialSwapper>("ImageMaterialSwapper");
  registry.Register<ImageSizeSetter>("ImageSizeSetter");
  registry.Register<P_ConfettiLauncher>("P_ConfettiLauncher");
  registry.Register<P_FxPoolable>("P_FxPoolable");
  registry.Register<CurrencyAnimation>("CurrencyAnimation");
  registry.Register<TextIncrementer>("TextIncrementer");
  registry.Register<TextCounterAnimator>("TextCounterAnimator");
  registry.Register<P_UnitLayout>("P_UnitLayout");
  registry.Register<P_UpgradedUnitLayout>("P_UpgradedUnitLayout");
  registry.Register<P_UnitSacrificeLayout>("P_UnitSacrificeLayout");
  registry.Register<P_UnitLayoutFrame>("P_UnitLayoutFrame");
  registry.Register<P_UnitCardContainer>("P_UnitCardContainer");
  // The sizes differ by family: STANDARD has BIG, MEDIUM and NANO, while STATS and LEVEL have BIG,
  // MEDIUM and SMALL, so a name put together from family and size does not always exist.
  registry.Register<V_UnitLayout_STANDARD_BIG>("V_UnitLayout_STANDARD_BIG");
  registry.Register<V_UnitLayout_STANDARD_MEDIUM>("V_UnitLayout_STANDARD_MEDIUM");
  registry.Register<V_UnitLayout_STANDARD_NANO>("V_UnitLayout_STANDARD_NANO");
  registry.Register<V_UnitLayout_STATS_BIG>("V_UnitLayout_STATS_BIG");
  registry.Register<V_UnitLayout_STATS_MEDIUM>("V_UnitLayout_STATS_MEDIUM");
  registry.Register<V_UnitLayout_STATS_SMALL>("V_UnitLayout_STATS_SMALL");
  registry.Register<V_UnitLayout_LEVEL_BIG>("V_UnitLayout_LEVEL_BIG");
  registry.Register<V_UnitLayout_LEVEL_MEDIUM>("V_UnitLayout_LEVEL_MEDIUM");
  registry.Register<V_UnitLayout_LEVEL_SMALL>("V_UnitLayout_LEVEL_SMALL");
  registry.Register<V_UnitLevelUpBonusDisplayer>("V_UnitLevelUpBonusDisplayer");
  registry.Register<V_RankUpUnitBox>("V_RankUpUnitBox");
}

// The components are registered at once but the builder runs only when the scene is built, so the
// names are in place before the manager and its screens are made.
void RegisterUiScenes(SceneRegistry& scenes) {
  RegisterUiComponents();
  scenes.Register(EScene::Loading, [](engine::Scene scene) {
    scene.CreateGameObject("Loading")->AddComponent<P_LoadingScene>();
    // A later pass through Loading that finds a live manager makes neither a second one nor a
    // second connection-issue screen.
    if (!UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
      UIManager* manager = UIManager::Create(scene);
      if (manager) {
        // Made in code under the manager's object, so there is a screen to use before the template
        // is loaded, and also if that load fails.
        P_ConnectionIssueScreen::Create(&manager->GetGameObject());
        // Only the function is stored here; it runs later, with the manager as its argument.
        manager->loadMoreTemplates = &LoadConnectionIssueScreen;
      }
    }
  });
}

}  // namespace zq
