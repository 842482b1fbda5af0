// The title's content shown around the game. DS_Cache_Announcements (behind R_Announcements),
// DS_CacheAlbum and DS_Cache_GlobalConfiguration are project-container singles that keep their
// contents across restarts; DS_Cache_Banners, DS_Cache_PendingClaims and DS_Cache_Tutorials are
// unique instances behind the pooled synchronous R_Banners, R_PendingClaims and R_Tutorials.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/records/album_records.h"
#include "backend/records/announcement_records.h"
#include "backend/records/shared_values.h"
#include "backend/records/startup_records.h"
#include "backend/records/tutorial_records.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"

namespace zq {

// One announcement; its id is the state's id.
class AnnouncementEntity {
 public:
  explicit AnnouncementEntity(Server::AnnouncementState state) : state_(std::move(state)) {}
  const std::string& AnnouncementId() const { return state_.id; }
  const Server::AnnouncementState& State() const { return state_; }

 private:
  Server::AnnouncementState state_;
};

class DS_Cache_Announcements final {
 public:
  using Entities = std::vector<std::shared_ptr<AnnouncementEntity>>;
  std::shared_ptr<Entities> _notReadForceShowAnnouncements;
  std::shared_ptr<Entities> _notReadOnDemandAnnouncements;
  std::shared_ptr<Entities> _readAnnouncements;
};

class IR_Announcements {
 public:
  virtual ~IR_Announcements() = default;
  virtual void SetAnnouncementsData(const Server::AnnouncementsData& data) = 0;
  virtual DS_Cache_Announcements::Entities GetAllAnnouncements() = 0;
};

class R_Announcements final : public IR_Announcements {
 public:
  explicit R_Announcements(std::shared_ptr<DS_Cache_Announcements> cache)
      : cache_(std::move(cache)) {}
  // Wraps every state in the server's order.
  void SetAnnouncementsData(const Server::AnnouncementsData& data) override {
    cache_->_notReadForceShowAnnouncements = Wrap(data.notRead.forceShow);
    cache_->_notReadOnDemandAnnouncements = Wrap(data.notRead.onDemand);
    cache_->_readAnnouncements = Wrap(data.read);
  }
  // Not-read force-show, then not-read on-demand, then read.
  DS_Cache_Announcements::Entities GetAllAnnouncements() override {
    DS_Cache_Announcements::Entities all;
    for (const auto* list :
         {cache_->_notReadForceShowAnnouncements.get(), cache_->_notReadOnDemandAnnouncements.get(),
          cache_->_readAnnouncements.get()}) {
      if (list) all.insert(all.end(), list->begin(), list->end());
    }
    return all;
  }

 private:
  static std::shared_ptr<DS_Cache_Announcements::Entities> Wrap(
      const std::vector<Server::AnnouncementState>& states) {
    auto list = std::make_shared<DS_Cache_Announcements::Entities>();
    for (const auto& state : states) list->push_back(std::make_shared<AnnouncementEntity>(state));
    return list;
  }
  std::shared_ptr<DS_Cache_Announcements> cache_;
};

class DS_Cache_Banners final : public IUniqueInstance {
 public:
  std::shared_ptr<std::vector<Server::BannerConfig>> _banners;
  void Clear() override { _banners = nullptr; }
};

class R_Banners final : public PoolableClass {
 public:
  void SetBannersConfig(std::vector<Server::BannerConfig> banners) {
    UniqueInstanceLocator::GetClass<DS_Cache_Banners>()->_banners =
        std::make_shared<std::vector<Server::BannerConfig>>(std::move(banners));
  }

 private:
  void OnRecycled() override {}
};

class DS_Cache_PendingClaims final : public IUniqueInstance {
 public:
  std::shared_ptr<std::vector<Server::Claim>> PendingClaims;
  void Clear() override { PendingClaims = nullptr; }
};

class R_PendingClaims final : public PoolableClass {
 public:
  void SetPendingClaims(std::vector<Server::Claim> claims) {
    UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PendingClaims>()->PendingClaims =
        std::make_shared<std::vector<Server::Claim>>(std::move(claims));
  }
  std::shared_ptr<std::vector<Server::Claim>> GetPendingClaims() {
    return UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PendingClaims>()->PendingClaims;
  }

 private:
  void OnRecycled() override {}
};

class DS_Cache_Tutorials final : public IUniqueInstance {
 public:
  std::shared_ptr<Server::Tutorials> PendingTutorials;
  void Clear() override { PendingTutorials = nullptr; }
};

class R_Tutorials final : public PoolableClass {
 public:
  std::shared_ptr<Server::Tutorials> PendingTutorials() {
    return UniqueInstanceLocator::GetClass<DS_Cache_Tutorials>()->PendingTutorials;
  }
  void SetPendingTutorials(std::shared_ptr<Server::Tutorials> tutorials) {
    UniqueInstanceLocator::GetClass<DS_Cache_Tutorials>()->PendingTutorials = std::move(tutorials);
  }

 private:
  void OnRecycled() override {}
};

class DS_CacheAlbum final {
 public:
  std::shared_ptr<Server::AlbumConfiguration> AlbumConfiguration;
  std::shared_ptr<std::vector<Server::SeasonData>> _seasons;
  bool ShouldShowFistTimePopUp = false;

  void SetAlbumConfiguration(std::shared_ptr<Server::AlbumConfiguration> configuration) {
    AlbumConfiguration = std::move(configuration);
  }
  // The first season with that id; a new empty season (not stored) when there is none.
  Server::SeasonData GetSeasonById(const std::string& id) const {
    if (_seasons) {
      for (const auto& season : *_seasons) {
        if (season.id == id) return season;
      }
    }
    Server::SeasonData empty;
    empty.id = id;
    return empty;
  }
};

class DS_Cache_GlobalConfiguration final {
 public:
  void SetConfiguration(std::shared_ptr<Server::GlobalConfiguration> configuration) {
    _globalConfiguration = std::move(configuration);
  }
  // Null until the initial data stored a configuration.
  const Server::SupportConfiguration* GetSupportConfiguration() const {
    return _globalConfiguration ? &_globalConfiguration->Support : nullptr;
  }
  const Server::AssetBundleDownloadConfiguration* GetAssetBundlesConfiguration() const {
    return _globalConfiguration ? &_globalConfiguration->AssetBundles : nullptr;
  }

 private:
  std::shared_ptr<Server::GlobalConfiguration> _globalConfiguration;
};

}  // namespace zq
