// ReportLibraryError: the one log line a library writes when a lookup has no entry for its key
// or when its asset holds a repeated key. Lookups never throw: a missing key is bad data of a
// bundle, so the caller gets the neutral value the library documents and the log says why.
#pragma once

#include <string>

#include "frame/logging/logger_tags.h"

namespace zq {

void ReportLibraryError(const std::string& message, LoggerTags tag = LoggerTags::Default);

}  // namespace zq
