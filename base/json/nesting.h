// NestsDeeperThan: a linear scan that tells whether text opens more than `limit` arrays or objects
// inside one another, brackets inside strings not counted. Meaningful for any text, JSON or not,
// so it can run before a parser that would otherwise recurse once per level (copying, writing or
// destroying a document does).
//
//   if (base::json::NestsDeeperThan(body, base::json::kMaxDepth)) ...  // refuse it
#pragma once

#include <cstddef>
#include <string_view>

namespace base::json {

bool NestsDeeperThan(std::string_view text, std::size_t limit);

}  // namespace base::json
