// IStore: one store of the main catalog, filled from the backend. Init settles its promise when
// the store has its items (published in DS_StoreScreenItemsByCurrencyType under its type) or
// could not get them.
#pragma once

#include <cstdint>
#include <string>

#include "frame/promise/promise.h"

namespace zq {

enum class StoreState : int32_t { RetrievingItems = 0, Ready = 1, Inconsistent = 2 };

// A store's identity; the store service keeps one store per key.
struct StoreKey {
  std::string CatalogId;
  std::string StoreType;
  std::string StoreId;
  friend bool operator==(const StoreKey&, const StoreKey&) = default;
  friend auto operator<=>(const StoreKey&, const StoreKey&) = default;
};

class IStore {
 public:
  virtual ~IStore() = default;
  virtual Promise<>& Init() = 0;
  virtual const std::string& CatalogId() const = 0;
  virtual const std::string& StoreType() const = 0;
  virtual StoreState State() const = 0;
};

}  // namespace zq
