// The home banners: what the server sends (BannerConfig records) turned into configurations
// with a command each, the rotation that moves from one banner to the next after each one's
// time, and the carousel of the main screen that shows the current one.
//
//   auto config = BannerConfigurationFactory().Create(serverBanner);
//   manager->Initialize({config});           // the server's order, not sorted
//   manager->BannerIsVisible();              // rotates (with two or more) while shown
//
// A banner's action becomes a command: MoveToScreen reads its data as a MoveToScreenAction and
// navigates without closing popups; ExecuteUseCase opens the popup use case its data names, only
// from the scene's fixed table of executables; OpenUrl opens http and https addresses only. Data
// that does not read, and an unknown action, give no command (the banner's button is off) and a
// log line.
//
// The rotation: each frame adds the frame time; past the current banner's time it moves on (and
// raises ChangeCurrentBanner). Adding a banner already there (same Id) does nothing; adding a new
// one sorts by Priority and restarts from the first. Removing one sorts and moves one step on;
// removing the last leaves an empty rotation and raises BannersEmptied, on which the carousel
// hides its views until a banner comes again. With no banner CurrentBanner is null.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/callbacks/i_updatable.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "records/announcement_records.h"
#include "ui/buttons/common_button.h"
#include "ui/commands/i_command.h"
#include "ui/commands/i_use_case_executable.h"

namespace zq {

struct BaseBannerConfiguration {
  virtual ~BaseBannerConfiguration() = default;
  float TimeVisible = 0.f;
};

struct BannerConfiguration : BaseBannerConfiguration {
  std::string Id;
  int32_t Priority = 0;
  std::string DescriptionKey;
  std::string ImageName;
  std::shared_ptr<ICommand> ActionToCall;

  bool operator==(const BannerConfiguration& other) const { return Id == other.Id; }
  bool operator<(const BannerConfiguration& other) const { return Priority < other.Priority; }
};

class BannerConfigurationFactory {
 public:
  BannerConfiguration Create(const Server::BannerConfig& config) const;
  // The command of a banner action, or null (None, unreadable data, an unknown action).
  static std::shared_ptr<ICommand> GetActionToExecute(const Server::BannerAction& action);
};

template <class T>
class IBannerManager {
 public:
  virtual ~IBannerManager() = default;
  base::Event<void(const T&)> ChangeCurrentBanner;
  // Raised when the last banner has been removed (ChangeCurrentBanner has nothing to carry).
  base::Event<void()> BannersEmptied;
  // The current banner, or null when there is none.
  virtual const T* CurrentBanner() const = 0;
  virtual void Initialize(std::vector<T> banners) = 0;
  virtual void BannerIsVisible() = 0;
  virtual void BannerIsNotVisible() = 0;
  virtual void AddBanner(const T& config) = 0;
  virtual bool TryRemoveBanner(const T& config) = 0;
};

template <class T>
class BannerManager final : public IBannerManager<T>, public IUpdatable {
 public:
  ~BannerManager() override { Unregister(); }

  const T* CurrentBanner() const override {
    if (banners.empty() || currentBannerIndex < 0 ||
        currentBannerIndex >= static_cast<int32_t>(banners.size())) {
      return nullptr;
    }
    return &banners[static_cast<size_t>(currentBannerIndex)];
  }
  void Initialize(std::vector<T> list) override {
    banners = std::move(list);
    currentBannerIndex = 0;
    currentTime = 0.f;
  }
  void BannerIsVisible() override {
    visible_ = true;
    if (banners.size() >= 2) Register();
  }
  void BannerIsNotVisible() override {
    visible_ = false;
    if (banners.size() != 1) Unregister();
  }
  void AddBanner(const T& config) override {
    if (std::find(banners.begin(), banners.end(), config) != banners.end()) return;
    banners.push_back(config);
    std::stable_sort(banners.begin(), banners.end());
    currentBannerIndex = 0;
    currentTime = 0.f;
    if (visible_ && banners.size() >= 2) Register();
    this->ChangeCurrentBanner.Raise(banners.front());
  }
  bool TryRemoveBanner(const T& config) override {
    auto it = std::find(banners.begin(), banners.end(), config);
    if (it == banners.end()) return false;
    banners.erase(it);
    currentTime = 0.f;
    if (banners.empty()) {
      // Nothing left to show or rotate.
      currentBannerIndex = 0;
      Unregister();
      this->BannersEmptied.Raise();
      return true;
    }
    std::stable_sort(banners.begin(), banners.end());
    currentBannerIndex = (currentBannerIndex + 1) % static_cast<int32_t>(banners.size());
    if (banners.size() < 2) Unregister();
    this->ChangeCurrentBanner.Raise(banners[static_cast<size_t>(currentBannerIndex)]);
    return true;
  }
  void BetterUpdate() override { Advance(EngineCallbacksSystem::deltaTime); }

  // One frame of `seconds` (BetterUpdate's step).
  void Advance(float seconds) {
    const T* current = CurrentBanner();
    if (current == nullptr) return;
    currentTime += seconds;
    if (currentTime <= current->TimeVisible) return;
    currentBannerIndex = (currentBannerIndex + 1) % static_cast<int32_t>(banners.size());
    currentTime = 0.f;
    this->ChangeCurrentBanner.Raise(banners[static_cast<size_t>(currentBannerIndex)]);
  }

  const std::vector<T>& Banners() const { return banners; }
  bool IsRotating() const { return registered_; }
  float CurrentTime() const { return currentTime; }

 private:
  void Register() {
    if (registered_) return;
    if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
      callbacks->AddUpdateTrigger(this, true);
      registered_ = true;
    }
  }
  void Unregister() {
    if (!registered_) return;
    if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
      callbacks->RemoveUpdateTrigger(this);
    }
    registered_ = false;
  }

  std::vector<T> banners;
  int32_t currentBannerIndex = 0;
  float currentTime = 0.f;
  bool registered_ = false;
  bool visible_ = false;
};

template <class T>
class IBaseBanner {
 public:
  virtual ~IBaseBanner() = default;
  virtual void Setup(const T& configuration) = 0;
  // Shows or hides the view (the carousel hides its views while it has no banner).
  virtual void SetShown(bool) {}
};

// Shows the manager's current banner on the resting view; a change sets up the incoming view and
// plays the transition, after which the resting view takes the new banner.
template <class T>
class CarouselPresenter {
 public:
  CarouselPresenter(engine::Ref<engine::Timeline> timeline, std::vector<IBaseBanner<T>*> views,
                    std::shared_ptr<IBannerManager<T>> manager)
      : timeline_(std::move(timeline)), views_(std::move(views)), manager_(std::move(manager)) {
    if (manager_) {
      changed_ = manager_->ChangeCurrentBanner.Add(
          [this](const T& banner) { OnChangeCurrentBanner(banner); });
      emptied_ = manager_->BannersEmptied.Add([this] { SetShown(false); });
    }
    if (timeline_) {
      stopped_ = timeline_->Stopped().Add([this](engine::Timeline&) { OnTransitionEnded(); });
      timeline_->SetTime(0);
      timeline_->Evaluate();
    }
    ShowRestingView();
  }
  ~CarouselPresenter() {
    if (manager_) manager_->ChangeCurrentBanner.Remove(changed_);
    if (manager_) manager_->BannersEmptied.Remove(emptied_);
    if (timeline_) timeline_->Stopped().Remove(stopped_);
  }
  CarouselPresenter(const CarouselPresenter&) = delete;
  CarouselPresenter& operator=(const CarouselPresenter&) = delete;

  void OnBeginShow() {
    if (manager_) manager_->BannerIsVisible();
  }
  void OnBeginHide() {
    if (manager_) manager_->BannerIsNotVisible();
  }

 private:
  void ShowRestingView() {
    const T* current = manager_ ? manager_->CurrentBanner() : nullptr;
    if (current && !views_.empty() && views_[0]) views_[0]->Setup(*current);
  }
  void SetShown(bool shown) {
    for (IBaseBanner<T>* view : views_) {
      if (view) view->SetShown(shown);
    }
  }
  void OnChangeCurrentBanner(const T& banner) {
    SetShown(true);
    if (views_.size() > 1 && views_[1]) views_[1]->Setup(banner);
    if (timeline_ && timeline_->Duration() > 0) {
      timeline_->Stop();
      timeline_->Play();
    } else {
      ShowRestingView();
    }
  }
  void OnTransitionEnded() { ShowRestingView(); }

  engine::Ref<engine::Timeline> timeline_;
  std::vector<IBaseBanner<T>*> views_;
  std::shared_ptr<IBannerManager<T>> manager_;
  base::EventHandle changed_{};
  base::EventHandle emptied_{};
  base::EventHandle stopped_{};
};

class Banner : public engine::Component, public IBaseBanner<BannerConfiguration> {
 public:
  static void DescribeFields(engine::FieldList<Banner>& f) {
    f.Add("descriptionText", &Banner::descriptionText)
        .Add("image", &Banner::image)
        .Add("button", &Banner::button);
  }
  void Setup(const BannerConfiguration& configuration) override;
  void SetShown(bool shown) override { GetGameObject().SetActive(shown); }
  const BannerConfiguration& CurrentConfiguration() const { return currentConfiguration; }
  void OnClicked();

  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::Image> image;
  engine::Ref<CommonButton> button;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  BannerConfiguration currentConfiguration;
  std::shared_ptr<ICommand> actionToCall;
};

class NewsContainer : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<NewsContainer>& f) {
    f.Add("timeline", &NewsContainer::timeline).Add("banners", &NewsContainer::banners);
  }
  void OnBeginShow();
  void OnBeginHide();

  engine::Ref<engine::Timeline> timeline;
  std::vector<engine::Ref<Banner>> banners;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Build();
  std::unique_ptr<CarouselPresenter<BannerConfiguration>> carousel_;
};

// Hands the server's banners (the banner cache) to the scene's banner manager.
class UC_InitializeBanners final : public PoolableClass {
 public:
  void Initialize();

 private:
  void OnRecycled() override {}
};

// The Home scene's "UC_OpenStorePackPopup": opens the popup of the store pack that the banner's
// parameters name ({"packId": "..."}); an unknown pack is refused with a log line.
class UC_OpenStorePackPopup final : public IUseCaseExecutable {
 public:
  void Open(const std::string& id) override;
  // The pack id of the parameters, or empty when they do not read.
  static std::string PackIdOf(const std::string& parameters);
  const std::string& LastOpened() const { return lastOpened_; }

 private:
  std::string lastOpened_;
};

}  // namespace zq
