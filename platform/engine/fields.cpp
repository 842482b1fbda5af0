/*
 * Turns the text forms of template fields, object paths and hex colours, into values for the
 * codecs; ReadPath sets the reader's error itself, while ParseHexColor leaves that to its caller.
 */
#include "platform/engine/fields.h"

namespace engine {

GameObject* FieldReader::Resolve(const std::string& path) const {
  // With no root every path fails, even ".".
  if (root_ == nullptr) return nullptr;
  if (path.empty() || path == ".") return root_;
  return root_->Find(path);
}

namespace internal {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseHexColor(std::string_view s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float ch[4] = {0, 0, 0, 1};
  // Seven characters give three passes, so alpha keeps its 1; nine give four.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int hi = HexDigit(s[1 + i * 2]);
    const int lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    // "80" gives 8 * 16 + 0 = 128, about 0.502.
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only once every digit has parsed, so bad text leaves the caller's colour unchanged.
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool ReadPath(FieldReader& r, const nlohmann::json& j, GameObject*& out) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return r.Expected("a path or null", j);
  const std::string& path = j.get_ref<const std::string&>();
  // Overwritten even on failure, so callers should pass a local.
  out = r.Resolve(path);
  if (out == nullptr) return r.Fail("no object at path '" + path + "'");
  return true;
}

}  // namespace internal
}  // namespace engine
