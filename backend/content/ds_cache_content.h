// The title's content shown around the game. DS_Cache_Announcements (behind R_Announcements),
// DS_CacheAlbum and DS_Cache_GlobalConfiguration are project-container singles that keep their
// contents across restarts; DS_Cache_Banners, DS_Cache_PendingClaims and DS_Cache_Tutorials are
// unique instances behind the pooled synchronous R_Banners, R_PendingClaims and R_Tutorials.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/time.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_class.h"
#include "records/album_records.h"
#include "records/announcement_records.h"
#include "records/shared_values.h"
#include "records/startup_records.h"
#include "records/tutorial_records.h"

namespace zq {

// One announcement; its id is the state's id.
class AnnouncementEntity {
 public:
  explicit AnnouncementEntity(Server::AnnouncementState state) : state_(std::move(state)) {}
  const std::string& AnnouncementId() const { return state_.id; }
  const Server::AnnouncementState& State() const { return state_; }
  // The timestamp as a date-time; none when the server's text is not one.
  const std::optional<base::TimePoint>& PublishTime() const { return publishTime_; }

 private:
  Server::AnnouncementState state_;
  std::optional<base::TimePoint> publishTime_ = base::ParseIso8601(state_.timestamp);
};

class DS_Cache_Announcements final {
 public:
  using Entities = std::vector<std::shared_ptr<AnnouncementEntity>>;
  std::shared_ptr<Entities> _notReadForceShowAnnouncements;
  std::shared_ptr<Entities> _notReadOnDemandAnnouncements;
  std::shared_ptr<Entities> _readAnnouncements;

  // Adds the entity to the read list (newest first; a time that could not be read sorts last) and
  // takes the first announcement with its id out of the force-show list, else out of the
  // on-demand list. An id neither list holds is a programming error (std::invalid_argument
  // naming the id); the read list keeps the new entry.
  void UpdateAnnouncementAsRead(std::shared_ptr<AnnouncementEntity> entity) {
    const std::string id = entity->AnnouncementId();
    if (!_readAnnouncements) _readAnnouncements = std::make_shared<Entities>();
    _readAnnouncements->push_back(std::move(entity));
    std::stable_sort(_readAnnouncements->begin(), _readAnnouncements->end(),
                     [](const auto& a, const auto& b) {
                       if (!b->PublishTime()) return a->PublishTime().has_value();
                       return a->PublishTime() && *a->PublishTime() > *b->PublishTime();
                     });
    if (RemoveFirst(_notReadForceShowAnnouncements.get(), id)) return;
    if (RemoveFirst(_notReadOnDemandAnnouncements.get(), id)) return;
    throw std::invalid_argument("Announcement with id: " + id + " not found!");
  }

 private:
  static bool RemoveFirst(Entities* list, const std::string& id) {
    if (!list) return false;
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const auto& e) { return e && e->AnnouncementId() == id; });
    if (it == list->end()) return false;
    list->erase(it);
    return true;
  }
};

class IR_Announcements {
 public:
  virtual ~IR_Announcements() = default;
  virtual void SetAnnouncementsData(const Server::AnnouncementsData& data) = 0;
  virtual DS_Cache_Announcements::Entities GetNotReadForceShowAnnouncements() = 0;
  virtual bool GetAnyPendingAnnouncementToRead() = 0;
  virtual DS_Cache_Announcements::Entities GetAllAnnouncements() = 0;
  virtual void UpdateAnnouncementAsRead(const Server::AnnouncementState& newState) = 0;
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
  DS_Cache_Announcements::Entities GetNotReadForceShowAnnouncements() override {
    const auto& list = cache_->_notReadForceShowAnnouncements;
    return list ? *list : DS_Cache_Announcements::Entities();
  }
  // True when an on-demand announcement is still unread.
  bool GetAnyPendingAnnouncementToRead() override {
    const auto& list = cache_->_notReadOnDemandAnnouncements;
    return list && !list->empty();
  }
  void UpdateAnnouncementAsRead(const Server::AnnouncementState& newState) override {
    cache_->UpdateAnnouncementAsRead(std::make_shared<AnnouncementEntity>(newState));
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
  // The held claims followed by the new ones, in a new array.
  void AddPendingClaims(const std::vector<Server::Claim>& claimsToAdd) {
    auto cache = UniqueInstanceLocator::GetRegisteredClass<DS_Cache_PendingClaims>();
    auto claims = std::make_shared<std::vector<Server::Claim>>();
    if (cache->PendingClaims) *claims = *cache->PendingClaims;
    claims->insert(claims->end(), claimsToAdd.begin(), claimsToAdd.end());
    cache->PendingClaims = std::move(claims);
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
  // The seasons and the first-time popup flag of the player's album.
  void SetSeasonInfo(const Server::AlbumData& data) {
    _seasons = std::make_shared<std::vector<Server::SeasonData>>(data.seasonData);
    ShouldShowFistTimePopUp = data.shouldShowFistTimePopUp;
  }
  // Null until SetSeasonInfo.
  const std::shared_ptr<std::vector<Server::SeasonData>>& GetAll() const { return _seasons; }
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
