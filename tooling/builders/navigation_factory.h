// Sample deep links: DeepLinkInfoBuilder (a presenter's parameters and their type name; none
// and "" unless set) and NavigationFactory, which hands it out.
#pragma once

#include <memory>
#include <string>

#include "economy/navigation/ds_cache_navigation.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

class DeepLinkInfoBuilder final : public TestDataBuilder<DeepLinkInfo> {
 public:
  DeepLinkInfoBuilder& WithParamType(std::string type) {
    info_.paramType = std::move(type);
    return *this;
  }
  DeepLinkInfoBuilder& WithUiParams(std::shared_ptr<AUiPresenterParams> params) {
    info_.uiParams = std::move(params);
    return *this;
  }
  DeepLinkInfo Build() override { return info_; }

 private:
  DeepLinkInfo info_;
};

class NavigationFactory {
 public:
  static DeepLinkInfoBuilder DeepLinkInfo() { return {}; }
};

}  // namespace zq
