// Redirect policy and answer caps of CurlTransport, over a loopback server (the libcurl path)
// and over in-process hosts (which let a test name any scheme and host).
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/http/curl_transport.h"
#include "platform/engine/http/network_reachability.h"
#include "platform/engine/log/log.h"
#include "tests/platform/engine/http/loopback_server.h"

namespace engine {
namespace {

using testing::LoopbackServer;

using testing::kFrame;

// 20000 'a' bytes, gzip-compressed to 55 bytes.
const std::string kPackedAs(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xed\xc1\x31\x01\x00\x00\x00\xc2\xa0\xac\xeb\x5f"
    "\xc2\x1a\x1e\x40\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\xf0\x60\x31\x87\xbd\xca\x20\x4e\x00\x00",
    55);

// Fixture for the redirect and cap tests that go through libcurl. The server offers a redirect
// whose target host the query chooses, a target that records what reached it, and a plain and a
// packed body of known sizes. Time is the fake now_, which moves only in Frame().
class CurlTransportPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNetworkReachability(NetworkReachability::ViaLocalArea);
    auto& http = server_.Http();
    // Where redirects land: tells which credentials and body reached it.
    auto target = [this](const httplib::Request& req, httplib::Response& res) {
      ++targetHits_;
      seenAuthorization_ = req.get_header_value("X-Authorization");
      seenBody_ = req.body;
      res.set_content("landed", "text/plain");
    };
    http.Get("/target", target);
    http.Post("/target", target);
    auto away = [this](const httplib::Request& req, httplib::Response& res) {
      // Answers 302 for GET and POST alike, so whether the target is reached depends on the
      // client's policy alone.
      res.status = 302;
      // "localhost" is the same server under another host name.
      const std::string host = req.get_param_value("host");
      res.set_header("Location",
                     "http://" + host + ":" + std::to_string(server_.Port()) + "/target");
    };
    http.Get("/away", away);
    http.Post("/away", away);
    http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "application/octet-stream");
    });
    http.Get("/packed", [](const httplib::Request&, httplib::Response& res) {
      // The body is already packed. The header makes the client unpack it, which lets a small
      // transfer exceed a cap.
      res.set_header("Content-Encoding", "gzip");
      res.set_content(kPackedAs, "text/plain");
    });
    ASSERT_TRUE(server_.Start());
  }

  // Waits for socket activity, then moves the clock, then pumps, so that Pump sees both new data
  // and the new time.
  void Frame() {
    transport_.WaitForActivity(20);
    now_ += kFrame;
    transport_.Pump();
  }

  HttpResponse SendAndWait(HttpRequest request) {
    std::optional<HttpResponse> result;
    transport_.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    for (int i = 0; i < 600 && !result; ++i) Frame();
    EXPECT_TRUE(result.has_value());
    return result.value_or(HttpResponse::NetworkFailure("never answered"));
  }

  LoopbackServer server_;
  std::atomic<int> targetHits_{0};
  std::string seenAuthorization_;
  std::string seenBody_;
  double now_ = 0;
  // Declared after now_, which its clock reads, and after server_. Members are destroyed in
  // reverse order, so the transport goes first.
  CurlTransport transport_{[this] { return now_; }};
};

// Each case requests /away, which redirects to /target on the host named in the query. The
// answer's status shows whether the redirect was followed, and the target's records show what was
// sent along.
TEST_F(CurlTransportPolicyTest, RedirectsOverTheNetworkFollowTheRequestsPolicy) {
  struct Case {
    const char* name;
    HttpMethod method;
    HttpRedirects redirects;
    const char* host;
    int expectedStatus;
    const char* expectedAuthorization;  // as the target saw it; nullptr: never reached
  };
  const Case cases[] = {
      // An API call: the 3xx is an error answer, the device id and ticket stay home.
      {"api post", HttpMethod::Post, HttpRedirects::None, "localhost", 302, nullptr},
      {"api get", HttpMethod::Get, HttpRedirects::None, "127.0.0.1", 302, nullptr},
      // A download may follow; on the same host the credentials go along.
      {"download same host", HttpMethod::Get, HttpRedirects::SameScheme, "127.0.0.1", 200,
       "ticket"},
      {"download other host", HttpMethod::Get, HttpRedirects::SameScheme, "localhost", 200, ""},
      // Only a GET is followed: a body is never re-sent elsewhere.
      {"post with policy", HttpMethod::Post, HttpRedirects::SameScheme, "localhost", 302, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    targetHits_ = 0;
    // A marker that no case expects. An empty value after the request therefore proves that the
    // target ran and saw no such header.
    seenAuthorization_ = "unset";
    HttpRequest request;
    request.method = c.method;
    request.url = server_.Url(std::string("/away?host=") + c.host);
    request.headers = {{"X-Authorization", "ticket"}};
    request.body = c.method == HttpMethod::Post ? "{\"AndroidDeviceId\":\"device\"}" : "";
    request.redirects = c.redirects;
    HttpResponse response = SendAndWait(request);
    EXPECT_EQ(response.status, c.expectedStatus);
    // When the redirect is not followed, the 302 itself is the answer. It counts as an HTTP error
    // with the status line as its text, and the target has no hits.
    if (c.expectedAuthorization == nullptr) {
      EXPECT_TRUE(response.IsHttpError());
      EXPECT_FALSE(response.Succeeded());
      EXPECT_EQ(response.error, "HTTP/1.1 302 Found");
      EXPECT_EQ(targetHits_.load(), 0);
    } else {
      EXPECT_TRUE(response.Succeeded());
      EXPECT_EQ(response.Text(), "landed");
      EXPECT_EQ(targetHits_.load(), 1);
      EXPECT_EQ(seenAuthorization_, c.expectedAuthorization);
      // The cases that get here are GETs, so no body may arrive.
      EXPECT_EQ(seenBody_, "");
    }
  }
}

// The cap applies to the body as the caller would get it, so the packed page is measured by its
// 20000 unpacked bytes and not by the 55 on the wire. A size equal to the cap still passes.
TEST_F(CurlTransportPolicyTest, AnswersPastTheCapFailAsTransportErrorsWithALogLine) {
  struct Case {
    const char* path;
    uint64_t cap;
    bool tooLarge;
  };
  const Case cases[] = {
      {"/big", 5000, false},      // exactly at the cap
      {"/big", 4999, true},       // one byte over, as received
      {"/packed", 20000, false},  // unpacked size at the cap
      {"/packed", 1000, true},    // 55 bytes received, 20000 once unpacked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
    std::vector<std::string> lines;
    // Collects the lines logged during this one request, so that their number can be checked.
    Log::Hook previous =
        Log::SetCaptureHook([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    HttpRequest request;
    request.url = server_.Url(c.path);
    request.maxResponseBytes = c.cap;
    HttpResponse response = SendAndWait(request);
    // Restored before the checks, because a failing ASSERT leaves the test and the hook refers to
    // the local lines.
    Log::SetCaptureHook(previous);
    EXPECT_EQ(response.tooLarge, c.tooLarge);
    // An answer over the cap loses its body and becomes a network error, and a single log line
    // names the host and the cap.
    if (c.tooLarge) {
      EXPECT_TRUE(response.IsNetworkError());
      EXPECT_TRUE(response.body.empty());
      EXPECT_EQ(response.error, "Answer larger than " + std::to_string(c.cap) + " bytes");
      // Has to stop the test on failure, since lines[0] is read next.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("127.0.0.1"), std::string::npos);
      EXPECT_NE(lines[0].find(std::to_string(c.cap)), std::string::npos);
    } else {
      EXPECT_TRUE(response.Succeeded());
      EXPECT_EQ(response.body.size(),
                std::string::size_type(c.path == std::string("/big") ? 5000 : 20000));
      EXPECT_TRUE(lines.empty());
    }
  }
}

// Here hosts are registered in the process, so https and made-up names work without a server. The
// handler is found by host name, and the same one serves cdn.test under both schemes.
TEST(CurlTransportLocalPolicyTest, RedirectsKeepTheSchemeAndStopAfterTheLimit) {
  double now = 0;
  CurlTransport transport([&] { return now; });
  std::vector<std::string> seen;
  auto handler = [&](const HttpRequest& request) {
    std::string credentials;
    for (const auto& [name, value] : request.headers) {
      if (IsCredentialHeader(name)) credentials += name + "=" + value + ";";
    }
    seen.push_back(request.url + " " + credentials);
    const std::string path = request.url.substr(request.url.find('/', 8));
    if (path == "/down")
      return HttpResponse::WithStatus(302, "", {{"Location", "http://cdn.test/file"}});
    if (path == "/up")
      return HttpResponse::WithStatus(301, "", {{"Location", "https://cdn.test/file"}});
    if (path == "/elsewhere")
      return HttpResponse::WithStatus(307, "", {{"Location", "https://mirror.test/file"}});
    if (path == "/dir/relative") return HttpResponse::WithStatus(303, "", {{"Location", "file"}});
    if (path == "/loop") return HttpResponse::WithStatus(302, "", {{"Location", "/loop"}});
    // A redirect status without a Location has nowhere to lead, so it is expected back as the
    // answer.
    if (path == "/nowhere") return HttpResponse::WithStatus(302, "");
    return HttpResponse::WithStatus(200, "file");
  };
  transport.RegisterLocalHost("cdn.test", handler);
  transport.RegisterLocalHost("mirror.test", handler);

  struct Case {
    const char* url;
    int status;
    // The requests expected in order, including the first one.
    std::vector<std::string> seen;
  };
  // A change of scheme stops the redirect in both directions, from https to http and from http to
  // https. A change of host is followed, but without the cookie, while a relative Location stays
  // on the host and keeps it.
  const Case cases[] = {
      {"https://cdn.test/down", 302, {"https://cdn.test/down Cookie=c;"}},
      {"http://cdn.test/up", 301, {"http://cdn.test/up Cookie=c;"}},
      {"https://cdn.test/elsewhere",
       200,
       {"https://cdn.test/elsewhere Cookie=c;", "https://mirror.test/file "}},
      {"https://cdn.test/dir/relative",
       200,
       {"https://cdn.test/dir/relative Cookie=c;", "https://cdn.test/dir/file Cookie=c;"}},
      {"https://cdn.test/nowhere", 302, {"https://cdn.test/nowhere Cookie=c;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    seen.clear();
    HttpRequest request;
    request.url = c.url;
    request.headers = {{"Cookie", "c"}, {"Accept", "*/*"}};
    request.redirects = HttpRedirects::SameScheme;
    std::optional<HttpResponse> result;
    transport.Send(request, [&](const HttpResponse& r) { result = r; });
    // In-process answers need no socket wait and no clock step, only Pump; 20 is an upper bound.
    for (int i = 0; i < 20 && !result; ++i) transport.Pump();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, c.status);
    EXPECT_EQ(seen, c.seen);
  }

  // A loop ends on the last redirect as the answer.
  seen.clear();
  HttpRequest loop;
  loop.url = "https://cdn.test/loop";
  loop.redirects = HttpRedirects::SameScheme;
  std::optional<HttpResponse> result;
  transport.Send(loop, [&](const HttpResponse& r) { result = r; });
  for (int i = 0; i < 50 && !result; ++i) transport.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, 302);
  EXPECT_TRUE(result->IsHttpError());
  // The first request plus one for each redirect allowed; the redirect after that is not followed.
  EXPECT_EQ(seen.size(), size_t(HttpRequest::kMaxRedirects) + 1);
}

TEST(CurlTransportLocalPolicyTest, InProcessAnswersAreCappedToo) {
  // The clock stands still, so a time-out cannot be what fails this request.
  CurlTransport transport([] { return 0.0; });
  transport.RegisterLocalHost("cdn.test", [](const HttpRequest&) {
    return HttpResponse::WithStatus(200, std::string(100, 'x'));
  });
  // Swallows what is logged for the refused answer. It is put back before the first ASSERT, which
  // could leave the test early.
  Log::Hook previous = Log::SetCaptureHook([](LogLevel, std::string_view) {});
  HttpRequest request;
  request.url = "http://cdn.test/file";
  // One byte less than the 100 that the host answers with.
  request.maxResponseBytes = 99;
  std::optional<HttpResponse> result;
  transport.Send(request, [&](const HttpResponse& r) { result = r; });
  transport.Pump();
  Log::SetCaptureHook(previous);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->tooLarge);
  EXPECT_TRUE(result->IsNetworkError());
  EXPECT_TRUE(result->body.empty());
}

// Checks how a Location is joined to the URL that gave it, without any transport.
TEST(HttpRedirectTargetTest, ResolvesAgainstTheAnsweringUrl) {
  struct Case {
    const char* base;
    const char* location;
    const char* expected;
  };
  // A "//" form takes only the scheme from the base, and a "/" form keeps the scheme, host and
  // port. A bare name replaces the last path segment, with the query cut off first: the slash in
  // "?q=/p" does not count, so "z" gives /x/z. A base without a path gets a slash, and one that is
  // no URL gives an empty string.
  const Case cases[] = {
      {"https://a.test/x/y?q=1", "https://b.test/z", "https://b.test/z"},
      {"https://a.test/x/y", "//b.test/z", "https://b.test/z"},
      {"https://a.test:8443/x/y", "/z?k=v", "https://a.test:8443/z?k=v"},
      {"https://a.test/x/y?q=/p", "z", "https://a.test/x/z"},
      {"https://a.test", "z", "https://a.test/z"},
      {"not a url", "/z", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveRedirect(c.base, c.location), c.expected) << c.base << " + " << c.location;
  }
}

}  // namespace
}  // namespace engine
