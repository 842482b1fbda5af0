/*
 * Identifies catalog items by id and compares them at three levels. AreEqual settles null
 * pointers, EqualsObject then requires the same runtime class, and the virtual Equals makes the
 * final comparison, which a subclass can replace.
 */
#include "match/engine/units/item.h"

#include <functional>
#include <typeinfo>

namespace zq {

Item::Item(std::string itemId, std::string_view itemTypeText)
    : id(std::move(itemId)), itemType(ParseItemType(itemTypeText)) {}

// The match is exact and case-sensitive, so "unit" gives Other.
Item::EItemType Item::ParseItemType(std::string_view text) {
  if (text == "Unit") return EItemType::Unit;
  if (text == "Formation") return EItemType::Formation;
  if (text == "Bundle") return EItemType::Bundle;
  return EItemType::Other;
}

bool Item::Equals(const Item& other) const {
  return id == other.id;
}

bool Item::EqualsObject(const Item* other) const {
  if (other == nullptr) return false;
  if (other == this) return true;
  // Tested before Equals, so both objects have the same dynamic type when an override runs.
  if (typeid(*other) != typeid(*this)) return false;
  return Equals(*other);
}

bool Item::AreEqual(const Item* left, const Item* right) {
  if (left == right) return true;
  if (left == nullptr || right == nullptr) return false;
  return left->EqualsObject(right);
}

size_t Item::GetHashCode() const {
  // Must use the same key as Equals; a subclass that overrides one has to override the other.
  return std::hash<std::string>{}(id);
}

void Item::CopyFrom(const Item& other) {
  id = other.id;
  itemType = other.itemType;
}

}  // namespace zq
