// MethodCall: the name of one cloud-script function. Made from text (an empty text gives the
// empty call, which is false) and read back as text.
#pragma once

#include <string>
#include <string_view>

namespace zq {

class MethodCall {
 public:
  MethodCall() = default;
  MethodCall(std::string methodName) : _methodName(std::move(methodName)) {}         // NOLINT
  MethodCall(const char* methodName) : _methodName(methodName ? methodName : "") {}  // NOLINT

  operator const std::string&() const { return _methodName; }  // NOLINT
  const std::string& Name() const { return _methodName; }
  explicit operator bool() const { return !_methodName.empty(); }
  // The developer functions ("Cheat_..."), callable only in development builds.
  bool IsCheat() const { return std::string_view(_methodName).starts_with("Cheat_"); }

  friend bool operator==(const MethodCall&, const MethodCall&) = default;

 private:
  std::string _methodName;
};

}  // namespace zq
