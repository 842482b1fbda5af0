// UC_GenerateMatchOutput: a developer's writer of simulated match halves to a text file, for
// comparing the simulation across changes. The text of every half (MatchTimeOutput::ToString),
// in order, goes to "<folder>/MatchResults_<id>.txt" (the working directory by default): written
// anew, or appended to an existing file with `pAddictive`.
//
//   ObjectPool::Get<UC_GenerateMatchOutput>()
//       ->GenerateOutput(halves, "seed42", false)
//       .OnFail([](const ZqError& e) { ... });
//
// The id names a file: only letters, digits, "_" and "-" are taken (up to 64), so that it can
// never point elsewhere ("../x" is refused); a refused id or a failed write fails the promise
// with ZqError {Unknown, "Something went wrong when generating the match output.", 9999}, and
// an existing file is left as it was. The use case goes back to the pool when it has answered.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/simulation/match_time_output.h"

namespace zq {

class UC_GenerateMatchOutput final : public PoolableClass {
 public:
  static constexpr const char* kErrorDetails =
      "Something went wrong when generating the match output.";

  Promise<>& GenerateOutput(const std::vector<MatchTimeOutput>& pTimeOutput, const std::string& pID,
                            bool pAddictive);
  // The same in `folder` instead of the working directory.
  Promise<>& GenerateOutput(const std::vector<MatchTimeOutput>& pTimeOutput, const std::string& pID,
                            bool pAddictive, const std::filesystem::path& folder);

  // Whether `id` may name an output file.
  static bool IsValidId(const std::string& id);

 private:
  void OnRecycled() override { promise_.Reset(); }
  Promise<> promise_;
};

}  // namespace zq
