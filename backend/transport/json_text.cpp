/*
 * Delegates the nesting check to base::json, so that json_text.h needn't include its header.
 */
#include "backend/transport/json_text.h"

#include "base/json/nesting.h"

namespace zq {

bool JsonText::NestsDeeperThan(std::string_view text, size_t limit) {
  return base::json::NestsDeeperThan(text, limit);
}

}  // namespace zq
