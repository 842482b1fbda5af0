// Item: anything with an id and an item type in the catalog (units, formations, bundles).
//
// Equality follows the catalog's rules: two items are equal when their ids are equal; subclasses
// refine the typed test (units compare instance ids), and the object test also requires the same
// runtime class, so a unit never equals a formation with the same id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

class Item {
 public:
  enum class EItemType : int32_t { Unit = 0, Other = 1, Formation = 2, Bundle = 3 };

  std::string id;
  EItemType itemType = EItemType::Other;

  Item() = default;
  // "Unit", "Formation" and "Bundle" give their types; any other text gives Other.
  Item(std::string itemId, std::string_view itemTypeText);
  Item(std::string itemId, EItemType type) : id(std::move(itemId)), itemType(type) {}
  Item(const Item&) = default;
  Item& operator=(const Item&) = default;
  virtual ~Item() = default;

  static EItemType ParseItemType(std::string_view text);

  // Typed equality: ids equal (ordinal).
  virtual bool Equals(const Item& other) const;
  // Object equality: false for null, true for the same object, false when the runtime classes
  // differ, else the typed equality.
  bool EqualsObject(const Item* other) const;
  // The equality operator on item references: both null or the same object is true, exactly one
  // null is false, else left->EqualsObject(right).
  static bool AreEqual(const Item* left, const Item* right);
  // The id's hash.
  virtual size_t GetHashCode() const;

  void CopyFrom(const Item& other);
};

}  // namespace zq
