// UC_ShowLeaguesPanel: the leagues the leagues panel lists. Finished leagues the player is not
// enrolled in and leagues that have not started are left out; enrolled leagues come first, the
// one ending last first; the others follow, the one starting last first. Every output is given
// the list. A league whose end is not after its start is left out with a log line (its times
// cannot be shown or counted down).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "base/time.h"

namespace zq {

class IShowLeaguesPanelOutput {
 public:
  virtual ~IShowLeaguesPanelOutput() = default;
  virtual void ShowLeagues(const std::vector<std::shared_ptr<LeagueEntity>>& leagues) = 0;
};

class IShowLeaguesPanel {
 public:
  virtual ~IShowLeaguesPanel() = default;
  virtual void Show() = 0;
};

class UC_ShowLeaguesPanel final : public IShowLeaguesPanel {
 public:
  using Outputs = std::function<std::vector<std::shared_ptr<IShowLeaguesPanelOutput>>()>;

  UC_ShowLeaguesPanel(std::shared_ptr<IR_Leagues> leagues, std::function<base::TimePoint()> now,
                      Outputs outputs)
      : leagues_(std::move(leagues)), now_(std::move(now)), outputs_(std::move(outputs)) {}

  void Show() override;
  // The list as Show hands it out.
  static std::vector<std::shared_ptr<LeagueEntity>> Sorted(
      std::vector<std::shared_ptr<LeagueEntity>> leagues, base::TimePoint now);

 private:
  std::shared_ptr<IR_Leagues> leagues_;
  std::function<base::TimePoint()> now_;
  Outputs outputs_;
};

}  // namespace zq
