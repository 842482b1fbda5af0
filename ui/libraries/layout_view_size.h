// The card sizes and content view types of the unit cards, shared by the card libraries, the
// star row and the cards themselves.
#pragma once

#include <cstdint>

namespace zq {

enum class ELayoutViewSize : int32_t { BIG = 0, MEDIUM = 1, SMALL = 2, NANO = 3 };
enum class ELayoutViewType : int32_t { STANDARD = 0, STATS = 1, LEVEL = 2 };

// The one of four values (a size, an offset) that goes with a card size.
template <class T>
T BySize(ELayoutViewSize size, T nano, T small, T medium, T big) {
  switch (size) {
    case ELayoutViewSize::NANO:
      return nano;
    case ELayoutViewSize::SMALL:
      return small;
    case ELayoutViewSize::MEDIUM:
      return medium;
    case ELayoutViewSize::BIG:
      return big;
  }
  return T{};
}

}  // namespace zq
