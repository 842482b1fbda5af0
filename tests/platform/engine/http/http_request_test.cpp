/*
 * Checks two helpers on HTTP requests as pure functions of their input. The log text is compared
 * whole, which fixes header order, masking and byte count, and the host is taken from URLs of
 * several shapes.
 */
#include "platform/engine/http/http_request.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HttpRequestTest, DescribeForLogMasksCredentialHeaders) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = "https://title.example/Client/ExecuteCloudScript";
  request.headers = {{"Content-Type", "application/json"},
                     {"X-Authorization", "TICKET-SECRET"},
                     {"authorization", "Bearer TOKEN-SECRET"},
                     {"X-SecretKey", "KEY-SECRET"}};
  request.body = "{\"a\":1}";
  std::string text = DescribeForLog(request);
  // The three credential values share this word, so a leak shows whichever header it comes from.
  EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
  EXPECT_EQ(text,
            "POST https://title.example/Client/ExecuteCloudScript headers: {Content-Type : "
            "application/json}, {X-Authorization : ***}, {authorization : ***}, {X-SecretKey : "
            "***} body: 7 bytes");
}

// The host comes back in lower case without user info, port or IPv6 brackets, and is empty when
// the URL has no scheme.
TEST(HttpRequestTest, HostOfUrl) {
  struct Case {
    const char* url;
    const char* host;
  };
  for (const Case& c :
       {Case{"https://Title.Example.com/Client/Op", "title.example.com"},
        Case{"http://127.0.0.1:8080/x", "127.0.0.1"},
        Case{"http://user:pw@host.local/x", "host.local"}, Case{"http://[::1]:80/x", "::1"},
        Case{"https://host.local?x=1", "host.local"}, Case{"host.local/x", ""}}) {
    EXPECT_EQ(HostOfUrl(c.url), c.host) << c.url;
  }
}

}  // namespace
}  // namespace engine
