// UC_RestorePlayerLineUps: reloads every line-up and the active index from the server
// ("GetPlayerLineUps", no waiting screen), right after the end of a match; the half-time
// substitutions, which were never written through, give way to the server's line-ups. Any
// failure goes to the fatal error handler. Built per request; keeps its promise for its life.
#pragma once

#include <memory>

#include "frame/promise/promise.h"

namespace zq {

class IUC_RestorePlayerLineUps {
 public:
  virtual ~IUC_RestorePlayerLineUps() = default;
  virtual Promise<>& GetPlayerLineUps() = 0;
};

class UC_RestorePlayerLineUps final : public IUC_RestorePlayerLineUps,
                                      public std::enable_shared_from_this<UC_RestorePlayerLineUps> {
 public:
  Promise<>& GetPlayerLineUps() override;

 private:
  Promise<> promise_;
};

}  // namespace zq
