/*
 * Writes the halves' text to one file and settles the promise member before the call returns, so a
 * caller attaches its handlers to an outcome already known. The short overload only supplies the
 * working directory; the other does the checks, the joining and the write. OnRecycled resets the
 * promise for the pooled object's next use.
 */
#include "tooling/diagnostics/uc_generate_match_output.h"

#include <fstream>
#include <system_error>

#include "frame/errors/zq_error.h"

namespace zq {

bool UC_GenerateMatchOutput::IsValidId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-') return false;
  }
  return true;
}

Promise<>& UC_GenerateMatchOutput::GenerateOutput(const std::vector<MatchTimeOutput>& pTimeOutput,
                                                  const std::string& pID, bool pAddictive) {
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  // A failed lookup passes an empty path, which the folder check refuses, so it ends like the
  // other failures.
  return GenerateOutput(pTimeOutput, pID, pAddictive, ec ? std::filesystem::path() : here);
}

Promise<>& UC_GenerateMatchOutput::GenerateOutput(const std::vector<MatchTimeOutput>& pTimeOutput,
                                                  const std::string& pID, bool pAddictive,
                                                  const std::filesystem::path& folder) {
  promise_.Finally(DelayedRecycle);
  auto fail = [this] {
    promise_.ReportFail(ZqError(ZqErrorCode::Unknown, kErrorDetails, Server::EErrorCodes::UNKNOWN));
  };
  if (folder.empty() || !IsValidId(pID)) {
    fail();
    return promise_;
  }
  std::string text;
  for (const MatchTimeOutput& half : pTimeOutput) text += half.ToString();
  const std::filesystem::path file = folder / ("MatchResults_" + pID + ".txt");
  // Appending keeps what is there; otherwise an old file's text is replaced.
  std::ofstream out(file, std::ios::binary | (pAddictive ? std::ios::app : std::ios::trunc));
  if (!out) {
    fail();
    return promise_;
  }
  out << text;
  // Closing flushes the buffered text, so a write that fails only here still shows in the stream
  // state tested next.
  out.close();
  if (!out) {
    fail();
    return promise_;
  }
  promise_.Fulfill();
  return promise_;
}

}  // namespace zq
