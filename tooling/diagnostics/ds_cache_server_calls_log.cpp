/*
 * Records call names and reply sizes, passing each name through MaskSecrets before it is stored.
 * MaskSecrets scans the text once, remembering where the current key began, and asks
 * KeyNamesSecret at each "=" or ":" whether the value that follows must be hidden. The size total
 * is kept apart from the per-call list and can stop growing while the list goes on.
 */
#include "tooling/diagnostics/ds_cache_server_calls_log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

#include "platform/engine/engine.h"

namespace zq {
namespace {

// Lower-case words that name a secret when they end the key before "=" or ":".
constexpr std::array<std::string_view, 6> kSecretWords = {"ticket", "token",  "password",
                                                          "secret", "apikey", "auth"};

// These characters end a masked value. A dot or a hyphen does not, so "a.b-c" is replaced as a
// whole.
bool IsSeparator(char c) {
  return c == '&' || c == ';' || c == ',' || c == ' ' || c == '"' || c == '\'' || c == '}' ||
         c == '\n' || c == '\t';
}

bool KeyNamesSecret(std::string_view key) {
  std::string lower;
  lower.reserve(key.size());
  for (char c : key) {
    // std::tolower is undefined for negative values, which a plain char can hold for a non-ASCII
    // byte, hence the cast to unsigned char.
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (std::string_view word : kSecretWords) {
    if (lower.size() >= word.size() &&
        lower.compare(lower.size() - word.size(), word.size(), word) == 0) {
      return true;
    }
  }
  // "key" has to match whole, not as an ending, or a word such as "monkey" would count as a
  // secret.
  return lower == "key";
}

}  // namespace

DS_Cache_ServerCallsLog::DS_Cache_ServerCallsLog() {
  serverCalls.reserve(kInitialCapacity);
  serverCallBytes.reserve(kInitialCapacity);
}

void DS_Cache_ServerCallsLog::Awake() {
  engine::DontDestroyOnLoad(&GetGameObject());
}

std::string DS_Cache_ServerCallsLog::MaskSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t keyStart = 0;  // where the word before the current position begins
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    out.push_back(c);
    // Quotes belong to the key: a JSON key is matched without them.
    const bool letter = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                        c == '"' || c == '\'';
    if (letter) continue;
    // In "GetData?SessionTicket=abc" the "?" moves keyStart to 8, so at the "=" the key is
    // "SessionTicket". The second test skips a sign with no key before it.
    if ((c == '=' || c == ':') && i > keyStart) {
      std::string_view key = text.substr(keyStart, i - keyStart);
      // A quoted JSON key: "sessionTicket":"..."
      while (!key.empty() && (key.back() == '"' || key.back() == '\'')) key.remove_suffix(1);
      while (!key.empty() && (key.front() == '"' || key.front() == '\'')) key.remove_prefix(1);
      if (KeyNamesSecret(key)) {
        size_t j = i + 1;
        // Spaces and opening quotes are copied through, so {"token":"abc"} becomes {"token":"***"}
        // and keeps its shape.
        while (j < text.size() && (text[j] == ' ' || text[j] == '"' || text[j] == '\'')) {
          out.push_back(text[j]);
          ++j;
        }
        size_t end = j;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        // An empty value gets no stars.
        if (end > j) out += "***";
        // The loop's ++i then lands on the separator itself, which is copied and handled like any
        // other character.
        i = end - 1;
        keyStart = end;
        continue;
      }
    }
    keyStart = i + 1;
  }
  return out;
}

void DS_Cache_ServerCallsLog::RegisterServerCall(std::string_view pMethodName) {
  serverCalls.push_back(MaskSecrets(pMethodName));
}

void DS_Cache_ServerCallsLog::RegisterServerResponse(std::string_view pMethodName, int32_t pBytes) {
  const int32_t bytes = std::max(pBytes, 0);
  serverCallBytes.push_back({MaskSecrets(pMethodName), bytes});
  // Added in 64 bits because a 32-bit sum could overflow: 2147483000 + 1000 is cut to 2147483647.
  // The list entry above keeps the call's full size.
  const int64_t total = static_cast<int64_t>(totalBytes) + bytes;
  totalBytes = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

void DS_Cache_ServerCallsLog::Clear() {
  totalBytes = 0;
  serverCalls.clear();
  serverCallBytes.clear();
  engine::Destroy(&GetGameObject());
}

}  // namespace zq
