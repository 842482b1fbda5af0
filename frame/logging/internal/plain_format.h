// Numbered placeholders ("{0}", "{1}") filled with the streamed arguments; what the logger uses
// until the shared composite formatter is available. Not for use outside frame/logging.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zq::internal {

template <class... Args>
std::string PlainFormat(std::string_view format, const Args&... args) {
  std::vector<std::string> texts;
  (texts.push_back((std::ostringstream() << args).str()), ...);
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
    if (close != std::string_view::npos) {
      std::string_view inside = format.substr(i + 1, close - i - 1);
      inside = inside.substr(0, inside.find_first_of(",:"));
      size_t index = 0;
      bool numeric = !inside.empty();
      for (char c : inside) {
        if (c < '0' || c > '9')
          numeric = false;
        else
          index = index * 10 + static_cast<size_t>(c - '0');
      }
      if (numeric && index < texts.size()) {
        out += texts[index];
        i = close;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace zq::internal
