// DS_Cache_Navigation: the deep links that ask a screen to open a panel when it next starts, one
// per destination (the key names the destination, "P_HomeScene" for the home scene); a new link
// for a destination replaces the old one. Each holds the panel's parameters and the name of their
// type (a role with no parameters leaves them null). One instance through
// UniqueInstanceLocator::GetClass; a restart drops the links.
//
//   navigation->AddDeepLink("P_HomeScene", {params, "TourPanelParams"});
//   if (navigation->GotDeepLink()) open(navigation->GetDeepLink("P_HomeScene"));
#pragma once

#include <map>
#include <memory>
#include <string>

#include "frame/locator/i_unique_instance.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

struct DeepLinkInfo {
  std::shared_ptr<AUiPresenterParams> uiParams;
  std::string paramType;
};

class DS_Cache_Navigation final : public IUniqueInstance {
 public:
  void AddDeepLink(const std::string& pWhereToOpen, DeepLinkInfo pInfoToOpen) {
    deepLinks_[pWhereToOpen] = std::move(pInfoToOpen);
  }
  bool GotDeepLink() const { return !deepLinks_.empty(); }
  // The stored link, or an empty one (no parameters, no type).
  DeepLinkInfo GetDeepLink(const std::string& pWhereToOpen) const {
    auto found = deepLinks_.find(pWhereToOpen);
    return found == deepLinks_.end() ? DeepLinkInfo{} : found->second;
  }
  void RemoveDeepLink(const std::string& pWhereToOpen) { deepLinks_.erase(pWhereToOpen); }
  void Clear() override { deepLinks_.clear(); }

 private:
  std::map<std::string, DeepLinkInfo> deepLinks_;
};

}  // namespace zq
