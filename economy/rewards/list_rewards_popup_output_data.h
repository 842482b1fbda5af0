// What the list-rewards popup shows (user level-up rewards, league milestone and classification
// rewards), and IShowListRewardsPopupOutput, the output port its presenter implements: the
// rewards read as units and currencies, and the rest handed over as the server sent them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "economy/rewards/reward.h"
#include "records/shared_values.h"

namespace zq {

enum class RewardsType : int32_t { LeagueMilestone = 0, LeagueClassification = 1, LevelUp = 2 };

struct TextDescriptionData {
  std::string DescriptionKey;
};

struct LeagueDescriptionData {
  int32_t Fans = 0;
};

struct ListRewardsPopupOutputData {
  ::zq::RewardsType RewardsType = RewardsType::LevelUp;
  std::string TitleKey;
  std::variant<TextDescriptionData, LeagueDescriptionData> DescriptionData;
};

class IShowListRewardsPopupOutput {
 public:
  virtual ~IShowListRewardsPopupOutput() = default;
  virtual void ShowPopup(const ListRewardsPopupOutputData& outputData,
                         const std::vector<Reward>& rewards,
                         const std::vector<Server::RewardInfo>& notParsed,
                         std::function<void()> onPopupClosedCallback) = 0;
};

}  // namespace zq
