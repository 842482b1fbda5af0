/*
 * Turns the cached server banners into configurations with ready-made commands and hands them to
 * the banner manager, from which the carousel fills the banner views. Commands are built and
 * checked during this conversion, so a refused action shows up as a disabled button and not as a
 * failing click; a store pack is checked only when its popup is opened. BannerManager::Initialize
 * raises no event, so the banners should be in the manager before NewsContainer wakes and builds
 * its carousel, or the resting view stays unfilled until a later change.
 */
#include "screens/home/banners.h"

#include "store/packs/store_pack_outputs.h"

#include <nlohmann/json.hpp>

#include "backend/content/ds_cache_content.h"
#include "economy/navigation/nav_bar_taps.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/game_object.h"
#include "records/record.h"
#include "screens/home/home_ui.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/packs/store_pack_outputs.h"
#include "ui/cards/card_pictures.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/commands/ope_pack_popup.h"
#include "ui/commands/open_url_command.h"

namespace zq {

namespace {

std::shared_ptr<ICommand> MoveToScreenCommand(const std::string& data) {
  Server::Result<Server::MoveToScreenAction> move =
      Server::ParseJsonText<Server::MoveToScreenAction>(data);
  if (!move) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Action refused: unreadable screen data: {0}",
                         move.Error().ToString());
    return nullptr;
  }
  // Data that parses can still name a screen that is not on the navigation bar, so the value is
  // checked again before a command is made from it.
  if (!IsNavBarScreen(static_cast<int32_t>(move->screen))) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Action refused: no home screen {0}",
                         static_cast<int32_t>(move->screen));
    return nullptr;
  }
  return std::make_shared<NavigateToScreen>(move->screen, move->tab,
                                            NavigateToScreen::NavigationOptions::DontClosePopups);
}

std::shared_ptr<ICommand> OpenUrl(const std::string& url) {
  if (!OpenUrlCommand::IsOpenable(url)) {
    LoggerUtil::LogError(LoggerTags::Navigation,
                         "Action refused: only http and https addresses open");
    return nullptr;
  }
  return std::make_shared<OpenUrlCommand>(url);
}

}  // namespace

// --- factories

BannerConfiguration BannerConfigurationFactory::Create(const Server::BannerConfig& config) const {
  BannerConfiguration banner;
  banner.Id = config.id;
  banner.Priority = config.priority;
  banner.DescriptionKey = config.descriptionKey;
  banner.ImageName = config.assetName;
  // Compared with the summed frame seconds in BannerManager::Advance: with 5, the banner stays at
  // exactly 5 seconds and changes on the first frame past it.
  banner.TimeVisible = static_cast<float>(config.timeVisible);
  banner.ActionToCall = GetActionToExecute(config.action);
  return banner;
}

std::shared_ptr<ICommand> BannerConfigurationFactory::GetActionToExecute(
    const Server::BannerAction& action) {
  // Every case returns, so a number outside the enum falls through to the log line below. None is
  // an ordinary banner without a command and is not logged.
  switch (action.action) {
    case Server::BannerActions::None:
      return nullptr;
    case Server::BannerActions::MoveToScreen:
      return MoveToScreenCommand(action.data);
    case Server::BannerActions::ExecuteUseCase:
      // Nothing is checked at this point, so such a banner always gets a command and its button
      // stays on.
      return std::make_shared<OpePackPopup>(action.data, action.extraParameters);
    case Server::BannerActions::OpenUrl:
      return OpenUrl(action.data);
  }
  LoggerUtil::LogError(LoggerTags::Navigation, "Banner action {0} is not one the client knows",
                       static_cast<int32_t>(action.action));
  return nullptr;
}

// --- Banner

void Banner::Awake() {
  if (button) button->AddListener(base::Callback<void()>::Bind(this, &Banner::OnClicked));
}

void Banner::OnDestroy() {
  // The listener added in Awake is bound to this object, so it has to go before the object does.
  if (button) button->RemoveListeners();
}

// The same view is filled again and again as banners rotate, so the command and the button state
// are replaced each time, also when the new banner has no command.
void Banner::Setup(const BannerConfiguration& configuration) {
  currentConfiguration = configuration;
  actionToCall = configuration.ActionToCall;
  if (button) button->SetIsInteractable(actionToCall != nullptr);
  home::SetText(descriptionText, home::Text(configuration.DescriptionKey));
  CardPictures::Show(image.Get(), "banners", configuration.ImageName, configuration.ImageName);
}

void Banner::OnClicked() {
  home::Play(Sound::Button);
  // The click is reported before the command runs, so the report does not depend on what the
  // command does to the screen.
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(BannerActionTelemetryEvent(currentConfiguration.Id));
  }
  if (actionToCall) actionToCall->Execute();
}

// --- NewsContainer

void NewsContainer::Awake() {
  Build();
}

void NewsContainer::Build() {
  std::vector<IBaseBanner<BannerConfiguration>*> views;
  // Order matters: the carousel uses the first view as the resting one and the second as the
  // incoming one. An empty reference is passed on as null to keep the positions, and the carousel
  // skips it.
  for (auto& banner : banners) views.push_back(banner.Get());
  carousel_ = std::make_unique<CarouselPresenter<BannerConfiguration>>(
      timeline, std::move(views), Containers::TryResolve<IBannerManager<BannerConfiguration>>());
}

void NewsContainer::OnBeginShow() {
  if (carousel_) carousel_->OnBeginShow();
}

void NewsContainer::OnBeginHide() {
  if (carousel_) carousel_->OnBeginHide();
}

void NewsContainer::OnDestroy() {
  // Must come before the reset: it tells the manager that the banners are hidden, which can no
  // longer be done once the carousel is gone. Destroying the carousel then removes its event
  // subscriptions.
  OnBeginHide();
  carousel_.reset();
}

// --- UC_InitializeBanners

void UC_InitializeBanners::Initialize() {
  auto manager = Containers::TryResolve<IBannerManager<BannerConfiguration>>();
  if (manager) {
    std::vector<BannerConfiguration> list;
    auto cache = UniqueInstanceLocator::GetClass<DS_Cache_Banners>();
    if (cache && cache->_banners) {
      // The project's factory where one is bound; the conversion needs no state of its own.
      auto bound = Containers::TryResolve<BannerConfigurationFactory>();
      BannerConfigurationFactory local;
      // Refers to either bound or local, both of which outlive the loop.
      const BannerConfigurationFactory& factory = bound ? *bound : local;
      for (const Server::BannerConfig& config : *cache->_banners) {
        list.push_back(factory.Create(config));
      }
    }
    // Also runs with an empty list when there is no cache or no banners in it, which replaces
    // whatever the manager held before.
    manager->Initialize(std::move(list));
  }
  // Comes last and on every path, since the instance goes back to its pool here.
  RecycleMe();
}

// --- UC_OpenStorePackPopup

std::string UC_OpenStorePackPopup::PackIdOf(const std::string& parameters) {
  // Parses without exceptions: unreadable text gives a discarded value, which is not an object.
  // {"packId": "a"} gives "a", while {"packId": 7}, a list or broken text gives an empty string.
  // The string check is needed because get would throw on a number.
  nlohmann::json json = nlohmann::json::parse(parameters, nullptr, false);
  if (!json.is_object()) return "";
  auto it = json.find("packId");
  if (it == json.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

// The argument is the banner's JSON parameters, not a bare pack id.
void UC_OpenStorePackPopup::Open(const std::string& id) {
  const std::string packId = PackIdOf(id);
  auto repository = Containers::TryResolve<StorePackEntityRepository>();
  if (packId.empty() || !repository || repository->GetByPackId(packId) == nullptr) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Store pack popup refused: no such pack");
    return;
  }
  if (!repository->GetByPackId(packId)->IsAvailable()) {
    // Sold out or past its window: nothing to sell (its banner goes at the next update).
    LoggerUtil::LogError(LoggerTags::Navigation, "Store pack popup refused: {0} is not on sale",
                         packId);
    return;
  }
  // Reached only after both checks, so a refused request leaves the last opened pack as it was.
  lastOpened_ = packId;
  LoggerUtil::Log(LoggerTags::Navigation, "Store pack popup of {0}", packId);
  const ShowStorePackOutputData data =
      ShowStorePackOutputData::From(*repository->GetByPackId(packId), false);
  // Every bound output gets the same data; with none bound, only the log line above remains.
  for (const auto& output : Containers::ResolveAll<IShowStorePackPopupOutput>()) {
    if (output) output->Show(data);
  }
}

}  // namespace zq
