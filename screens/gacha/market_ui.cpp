/*
 * Gives the market's cards and screens short calls for texts, sound, tracking, waiting screens,
 * the wheel and unit cards. Services are looked up on each call and nothing is cached here, so the
 * helpers follow whatever is registered at that moment. Most treat a missing service as a normal
 * case: they fall back to a plain value or do nothing.
 */
#include "screens/gacha/market_ui.h"

#include <algorithm>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/catalog/r_catalog.h"
#include "backend/cloudscript/i_waiting_screen.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/e_game_languages.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/cards/unit_layout_helper.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq::market {

namespace {
std::shared_ptr<ILocalizationManager> Localization() {
  // The builder is checked first so that callers get null, and with it their fallback, when no
  // localization is registered.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return nullptr;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
}
}  // namespace

std::string Text(const std::string& key) {
  auto loc = Localization();
  return loc ? loc->GetText(key) : key;
}

std::string Text(const std::string& key, const std::vector<TagValuePair>& vars) {
  auto loc = Localization();
  if (loc) return loc->GetText(key, vars);
  std::string text = key;
  // Without localization the values stay visible behind the key: key "cost" with tag "n" and value
  // "5" gives "cost n=5".
  for (const TagValuePair& v : vars) text += " " + v.tag + "=" + v.value;
  return text;
}

std::string TimeText(std::chrono::milliseconds left) {
  // A countdown that has run out shows zero rather than a negative time.
  if (left < std::chrono::milliseconds::zero()) left = std::chrono::milliseconds::zero();
  auto loc = Localization();
  if (loc) return loc->GetTimeString(left);
  // The fallback drops fractions: 90500 ms becomes "90s".
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count()) + "s";
}

// Rounds the time left down to the step that matters at its size, so equal results mean the text
// need not change. From one day on it counts whole hours (90061 s gives 90000), from one hour
// whole minutes (3725 s gives 3720), and below that single seconds. Negative times give 0.
int64_t TimeTextShown(std::chrono::milliseconds left) {
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(
                              std::max(left, std::chrono::milliseconds::zero()))
                              .count();
  if (seconds >= 86400) return seconds / 3600 * 3600;
  if (seconds >= 3600) return seconds / 60 * 60;
  return seconds;
}

void Play(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(sound);
}

void SendInteraction(const std::string& action, const std::string& label) {
  if (auto command = Containers::TryResolve<ISendInteractionEventCommand>()) {
    command->Execute(kInteraction, action, label);
  }
}

void SendScreenTracking(const std::string& screenName) {
  if (auto command = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    command->Execute(screenName, "");
  }
}

void ShowWaiting() {
  // The scene's UIManager comes before the bound waiting screen. HideWaiting must keep the same
  // order, so that a hide reaches the screen that was shown.
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->ShowWaitingToServerScreen();
  } else if (auto waiting = Containers::TryResolve<IWaitingScreen>()) {
    waiting->ShowWaitingToServerScreen();
  }
}

void HideWaiting() {
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->HideWaitingToServerScreen();
  } else if (auto waiting = Containers::TryResolve<IWaitingScreen>()) {
    waiting->HideWaitingToServerScreen();
  }
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (!label) return;
  label->SetText(text);
  auto loc = Localization();
  // Set on each call, also to false, so a reused label does not keep the Arabic direction after a
  // language change.
  label->SetRightToLeft(loc && loc->currentLanguage() == EGameLanguages::ar_AE);
}

void SetGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
  if (!group) return;
  // Alpha alone would leave an invisible group catching input, so the three settings change
  // together.
  group->SetAlpha(shown ? 1.f : 0.f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

// Params must not be null, since the missing-screen branch reads the gacha id from it. On false
// none of its callbacks has been called, so a caller waiting for OnClose has to handle that
// result.
bool ShowRoulette(std::shared_ptr<RouletteScreenParams> params) {
  auto screen = Containers::TryResolve<IShowRouletteScreen>();
  if (!screen) {
    LoggerUtil::Log(LoggerTags::Gacha, "No prize-wheel screen to show gacha '" +
                                           params->RouletteGachaInfo.gachaId + "'");
    return false;
  }
  screen->ShowRoulette(std::move(params));
  return true;
}

// A failed load is logged and yields default-constructed settings, so the caller gets a library
// but no sign of the failure.
RouletteLibrary LoadDefaultRouletteLibrary() {
  RouletteLibrary library;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<RouletteLibrary>(RouletteScreenParams::kLibraryBundle,
                                   RouletteScreenParams::kLibraryAsset,
                                   LoadingAssetType::Synchronous)
      .OnSuccess([&library](const std::shared_ptr<RouletteLibrary>& loaded) {
        if (loaded) library = *loaded;
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Gacha,
                             "The default prize wheel settings: " + error.ToString());
      });
  return library;
}

// The unit arrives through done, possibly after this call has returned, which is why the arguments
// are captured by value. An unknown or failed id never calls done, so nothing may wait for it.
void FeaturedUnit(const std::string& id, int32_t frame, int32_t stars,
                  std::function<void(std::shared_ptr<Unit>)> done) {
  ObjectPool::Get<R_Catalog>()
      ->GetUnitBase(id)
      .OnSuccess([id, frame, stars, done](const std::shared_ptr<UnitBase>& base) {
        if (!base) return;
        // The cast does not check the range: frame has to be a valid Rarity value. It fills both
        // rarity arguments of the unit.
        const auto metal = static_cast<Rarity>(frame);
        done(std::make_shared<Unit>("featured_" + id, *base, 1, 0, stars, metal, metal));
      })
      .OnFail(&GeneralUtils::DefaultErrorLogger);
}

P_UnitLayout* ShowCard(engine::GameObject* parent, const std::shared_ptr<Unit>& unit,
                       std::shared_ptr<P_UnitLayout>& cardTemplate, ELayoutViewSize size) {
  // The caller's pointer serves as the cache: the first call fills it and later calls skip the
  // load. Size picks the prefab only while it is empty, so each size needs a pointer of its own.
  if (!cardTemplate) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<P_UnitLayout>(UnitLayoutHelper::kBundle,
                                  UnitLayoutHelper::GetPrefabName(size, ELayoutViewType::STANDARD),
                                  LoadingAssetType::Synchronous)
        .OnSuccess([&cardTemplate](const std::shared_ptr<P_UnitLayout>& t) { cardTemplate = t; })
        .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  }
  // Callers must expect null, either for a missing template or for a missing unit.
  if (!cardTemplate || !unit) return nullptr;
  P_UnitLayout* card = ObjectPool::Get<P_UnitLayout>(*cardTemplate, parent, false);
  if (card) card->SetUnit(unit, size);
  return card;
}

UIManager* Ui() {
  return UniqueInstanceLocator::PeekSceneComponent<UIManager>();
}

}  // namespace zq::market
