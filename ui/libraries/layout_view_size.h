// The card sizes and content view types of the unit cards, shared by the card libraries, the
// star row and the cards themselves.
#pragma once

#include <cstdint>

namespace zq {

enum class ELayoutViewSize : int32_t { BIG = 0, MEDIUM = 1, SMALL = 2, NANO = 3 };
enum class ELayoutViewType : int32_t { STANDARD = 0, STATS = 1, LEVEL = 2 };

}  // namespace zq
