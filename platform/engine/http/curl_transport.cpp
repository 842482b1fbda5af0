/*
 * Sends HTTP requests without blocking and needs Pump called repeatedly to move them along and
 * deliver answers. Send stores an Entry, and Dispatch picks its route: libcurl's multi interface,
 * a registered in-process handler, or a refusal that is still reported later. Pump passes ended
 * requests to Finish, which either marks the entry done or follows a redirect by dispatching the
 * same entry again. It then reports progress, completions and deferred work, in that order.
 * Finished entries leave entries_ before their completion callbacks run, so those callbacks may
 * send or cancel.
 */
#include "platform/engine/http/curl_transport.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <type_traits>

#include "platform/engine/http/network_reachability.h"
#include "platform/engine/log/log.h"

namespace engine {

// State of one request. libcurl holds raw pointers to this struct and its error buffer, so its
// address must not change during a transfer; entries_ therefore stores it behind a unique_ptr.
struct CurlTransport::Entry {
  HttpRequestId id = 0;
  HttpRequest request;
  HttpCompletion onDone;
  HttpProgress onProgress;
  // Not renewed by a redirect, so the timeout covers the whole chain. sentAtPump below is renewed.
  double sentAt = 0;
  uint64_t sentAtPump = 0;
  // How the request is answered: over libcurl, by an in-process handler, or refused at once
  // (no network).
  enum class Route { Curl, Local, Refused } route = Route::Curl;
  // Non-null while the request holds a libcurl handle; WaitForActivity uses this to tell whether
  // there is network traffic to wait for.
  CURL* easy = nullptr;
  // libcurl does not copy this list, so it must outlive the transfer.
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string statusLine;
  HttpResponse response;
  // Body size at the last progress report; a new report is due when the current size differs.
  uint64_t reportedBytes = 0;
  int32_t redirectsFollowed = 0;
  // Set by the body and progress callbacks when the answer passed the request's cap.
  bool tooLarge = false;
  bool done = false;
  // Set by Cancel when Pump has already taken the entry out of entries_.
  bool cancelled = false;
};

namespace {

// libcurl and the libraries it pulls in are loaded on the first request that goes over the
// network, not at the start of every program that links the engine: a run that only talks to
// in-process hosts never maps them.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  // These two are variadic, so the compiler cannot check the value: it must have exactly the type
  // libcurl reads for the option, such as long (hence 1L) or curl_off_t.
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The loaded library, initialised; null (and one error line) when it cannot be loaded.
const CurlLibrary* LoadCurlLibrary() {
  // The initialiser of a local static runs once, even with several threads. A failure is
  // remembered as well: after a null there is no second attempt and no second error line.
  static const CurlLibrary* loaded = []() -> const CurlLibrary* {
    void* handle = nullptr;
    std::string why;
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"}) {
      // RTLD_NOW resolves all symbols here, so an unusable library fails at load and the next name
      // is tried, not in the middle of a request.
      handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (handle != nullptr) break;
      // Keeps the first error, which belongs to the preferred name.
      if (const char* error = dlerror(); error != nullptr && why.empty()) why = error;
    }
    if (handle == nullptr) {
      Log::Error("HTTP: libcurl could not be loaded (" + why + "); requests over the network fail");
      return nullptr;
    }
    // Static, since the returned pointer is used for the rest of the run. The library handle is
    // not closed, so the bound functions stay valid.
    static CurlLibrary lib;
    bool complete = true;
    auto bind = [&](auto& fn, const char* symbol) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, symbol));
      if (fn == nullptr) complete = false;
    };
    bind(lib.global_init, "curl_global_init");
    bind(lib.multi_init, "curl_multi_init");
    bind(lib.multi_cleanup, "curl_multi_cleanup");
    bind(lib.multi_add_handle, "curl_multi_add_handle");
    bind(lib.multi_remove_handle, "curl_multi_remove_handle");
    bind(lib.multi_perform, "curl_multi_perform");
    bind(lib.multi_poll, "curl_multi_poll");
    bind(lib.multi_info_read, "curl_multi_info_read");
    bind(lib.easy_init, "curl_easy_init");
    bind(lib.easy_cleanup, "curl_easy_cleanup");
    bind(lib.easy_strerror, "curl_easy_strerror");
    bind(lib.easy_setopt, "curl_easy_setopt");
    bind(lib.easy_getinfo, "curl_easy_getinfo");
    bind(lib.slist_append, "curl_slist_append");
    bind(lib.slist_free_all, "curl_slist_free_all");
    if (!complete) {
      Log::Error(
          "HTTP: the libcurl found lacks functions this client calls; requests over the "
          "network fail");
      return nullptr;
    }
    // Must come before the other libcurl calls; being inside the one-time initialiser guarantees
    // that and keeps it to a single call.
    lib.global_init(CURL_GLOBAL_DEFAULT);
    return &lib;
  }();
  return loaded;
}

// Returning anything but the byte count makes libcurl fail the transfer. With a cap of 100 and 90
// bytes held there is room for 10: a chunk of 10 is kept, one of 11 is refused whole. The min
// keeps the unsigned subtraction from wrapping.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* entry = static_cast<CurlTransport::Entry*>(user);
  const size_t bytes = size * count;
  // The unpacked body: past the cap nothing more is kept, and libcurl stops the transfer.
  if (bytes >
      entry->request.maxResponseBytes -
          std::min<uint64_t>(entry->response.body.size(), entry->request.maxResponseBytes)) {
    entry->tooLarge = true;
    return 0;
  }
  entry->response.body.append(data, bytes);
  return bytes;
}

// The bytes as received (packed, when the answer is compressed), and the announced length.
int OnTransferProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t,
                       curl_off_t) {
  auto* entry = static_cast<CurlTransport::Entry*>(user);
  const uint64_t limit = entry->request.maxResponseBytes;
  // The announced total is 0 while the length is unknown, so the received count is checked too. An
  // announced length over the cap stops the transfer before the body is downloaded.
  if ((downloadTotal > 0 && static_cast<uint64_t>(downloadTotal) > limit) ||
      (downloadNow > 0 && static_cast<uint64_t>(downloadNow) > limit)) {
    entry->tooLarge = true;
    // A non-zero return makes libcurl abort. Pump checks tooLarge before the result code, so the
    // caller sees the limit as the cause.
    return 1;
  }
  return 0;
}

bool IsRedirectStatus(int32_t status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Text made up of spaces gives an empty string. The casts are needed because isspace is undefined
// for negative char values.
std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// Called with one header line at a time, not null-terminated: "Location: /a" with its line end is
// stored as the pair "Location" and "/a". The split is at the first colon, so values may contain
// colons, and the blank line that ends the headers is ignored. The full size must be returned or
// libcurl fails the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* entry = static_cast<CurlTransport::Entry*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new answer starts (after a redirect or an interim 100): forget the previous headers.
    entry->statusLine = Trim(line);
    entry->response.headers.clear();
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    entry->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

// Drops needless decimals: 30.0 gives "30", and 2.5 becomes "2.500000" and then "2.5".
std::string FormatSeconds(double seconds) {
  if (seconds == std::floor(seconds)) return std::to_string(static_cast<int64_t>(seconds));
  std::string text = std::to_string(seconds);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

}  // namespace

// A clock passed in must return seconds. The default is monotonic, so a change of the system time
// cannot expire or prolong a request.
CurlTransport::CurlTransport(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
  }
}

// Easy handles are released before the multi handle they are attached to. Requests still pending
// are dropped without calling their callbacks.
CurlTransport::~CurlTransport() {
  for (auto& [id, entry] : entries_) ReleaseCurl(*entry);
  entries_.clear();
  if (multi_) LoadCurlLibrary()->multi_cleanup(static_cast<CURLM*>(multi_));
}

// Creates the shared multi handle on first need. If creation fails it stays null, and the next
// network request tries again.
bool CurlTransport::StartMulti() {
  if (multi_) return true;
  if (const CurlLibrary* curl = LoadCurlLibrary()) multi_ = curl->multi_init();
  return multi_ != nullptr;
}

void CurlTransport::ReleaseCurl(Entry& entry) {
  // Only an entry that went over the network holds libcurl's handles (and the library is loaded).
  if (entry.easy) {
    const CurlLibrary* curl = LoadCurlLibrary();
    // Order matters: the handle leaves the multi handle, is then cleaned up, and only after that
    // is the header list it refers to freed. The pointers are reset, so a second call does
    // nothing.
    curl->multi_remove_handle(static_cast<CURLM*>(multi_), entry.easy);
    curl->easy_cleanup(entry.easy);
    entry.easy = nullptr;
  }
  if (entry.headerList) {
    LoadCurlLibrary()->slist_free_all(entry.headerList);
    entry.headerList = nullptr;
  }
}

// No callback runs inside this call, even when the request is refused at once; the caller has the
// id before any answer arrives.
HttpRequestId CurlTransport::Send(HttpRequest request, HttpCompletion onDone,
                                  HttpProgress onProgress) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->request = std::move(request);
  // Written as a negation so that NaN gets the default too, along with zero and negative values.
  if (!(entry->request.timeoutSeconds > 0)) {
    entry->request.timeoutSeconds = HttpRequest::kDefaultTimeoutSeconds;
  }
  entry->onDone = std::move(onDone);
  entry->onProgress = std::move(onProgress);
  entry->sentAt = clock_();
  entry->sentAtPump = pumpCount_;

  Dispatch(*entry);
  HttpRequestId id = entry->id;
  entries_.emplace(id, std::move(entry));
  return id;
}

// Used by Send and again for each redirect followed. Reachability is checked first, so without a
// network even registered local hosts are refused. A refusal only fills in the response; a later
// Pump delivers it.
void CurlTransport::Dispatch(Entry& entry) {
  const HttpRequest& req = entry.request;
  std::string host = HostOfUrl(req.url);
  if (GetNetworkReachability() == NetworkReachability::NotReachable) {
    entry.route = Entry::Route::Refused;
    entry.response = HttpResponse::NetworkFailure("Network not reachable");
  } else if (localHosts_.contains(host)) {
    entry.route = Entry::Route::Local;
  } else {
    entry.route = Entry::Route::Curl;
    const CurlLibrary* curl = StartMulti() ? LoadCurlLibrary() : nullptr;
    CURL* easy = curl != nullptr ? curl->easy_init() : nullptr;
    if (!easy) {
      entry.route = Entry::Route::Refused;
      entry.response = HttpResponse::NetworkFailure(
          curl != nullptr ? "Could not start the HTTP request"
                          : "Could not start the HTTP request: libcurl is not available");
    } else {
      auto setopt = [curl](CURL* handle, CURLoption option, auto value) {
        return curl->easy_setopt(handle, option, value);
      };
      entry.easy = easy;
      Entry* raw = &entry;
      setopt(easy, CURLOPT_URL, req.url.c_str());
      // Lets Pump get from a finished libcurl handle back to its entry.
      setopt(easy, CURLOPT_PRIVATE, raw);
      // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
      setopt(easy, CURLOPT_NOSIGNAL, 1L);
      setopt(easy, CURLOPT_ERRORBUFFER, raw->errorBuffer);
      setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
      setopt(easy, CURLOPT_WRITEDATA, raw);
      setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
      setopt(easy, CURLOPT_HEADERDATA, raw);
      // Redirects are followed here, by the request's own policy, never by libcurl.
      setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
      setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      // The progress callback is called only when this option is switched off, and the size limit
      // on received bytes depends on it.
      setopt(easy, CURLOPT_NOPROGRESS, 0L);
      setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnTransferProgress);
      setopt(easy, CURLOPT_XFERINFODATA, raw);
      setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
      switch (req.method) {
        case HttpMethod::Get:
          setopt(easy, CURLOPT_HTTPGET, 1L);
          break;
        case HttpMethod::Post:
        case HttpMethod::Put:
          // A request that may change state goes out on a connection of its own, closed after
          // it: libcurl sends a request again by itself when a reused connection turns out dead,
          // which would send a state-changing call twice behind the caller's back.
          setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
          setopt(easy, CURLOPT_FORBID_REUSE, 1L);
          setopt(easy, CURLOPT_POST, 1L);
          setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
          // libcurl keeps this pointer without copying, so the body must stay untouched in the
          // entry until the transfer ends. The explicit size above allows zero bytes inside it.
          setopt(easy, CURLOPT_POSTFIELDS, req.body.data());
          // Changes just the method word; the body is still sent through the POST machinery set up
          // above.
          if (req.method == HttpMethod::Put) setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
          break;
      }
      curl_slist* list = nullptr;
      for (const auto& [name, value] : req.headers) {
        // "Name;" is how libcurl is told to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl->slist_append(list, line.c_str());
      }
      // The body is raw: no form content type unless the caller names one, no 100-continue.
      if (req.method != HttpMethod::Get && !HasHeader(req.headers, "Content-Type")) {
        // A name with a colon and nothing after it tells libcurl to leave out a header it would
        // add by itself.
        list = curl->slist_append(list, "Content-Type:");
      }
      if (!HasHeader(req.headers, "Expect")) list = curl->slist_append(list, "Expect:");
      raw->headerList = list;
      setopt(easy, CURLOPT_HTTPHEADER, list);
      // This only registers the transfer; data starts to move in Pump's multi_perform.
      if (curl->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        ReleaseCurl(entry);
        entry.route = Entry::Route::Refused;
        entry.response = HttpResponse::NetworkFailure("Could not start the HTTP request");
      }
    }
  }
}

// A waiting entry is released and erased, and its callbacks are not called. One that Pump has
// already collected cannot be erased, because Pump is walking that list, so it is flagged and its
// callback skipped.
bool CurlTransport::Cancel(HttpRequestId id) {
  if (auto it = entries_.find(id); it != entries_.end()) {
    ReleaseCurl(*it->second);
    entries_.erase(it);
    return true;
  }
  if (completing_) {
    for (auto& entry : *completing_) {
      if (entry && entry->id == id && !entry->cancelled) {
        entry->cancelled = true;
        return true;
      }
    }
  }
  return false;
}

// Names are stored in lower case, and UnregisterLocalHost folds its argument the same way.
// Registering a host again replaces its handler.
void CurlTransport::RegisterLocalHost(std::string host, LocalHostHandler handler) {
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  localHosts_[std::move(host)] = std::move(handler);
}

void CurlTransport::UnregisterLocalHost(std::string_view host) {
  std::string key(host);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  localHosts_.erase(key);
}

// The stamp decides when the work runs. Queued at count 5, it runs in the next Pump, which raises
// the count to 6; queued during that Pump it is stamped 6 and waits for the following one. Empty
// functions are dropped.
void CurlTransport::Defer(std::function<void()> fn) {
  if (fn) deferred_.push_back({pumpCount_, std::move(fn)});
}

size_t CurlTransport::PendingCount() const {
  return entries_.size();
}

// Sleeps until a socket is ready or the time is up. It returns at once when no transfer is on the
// network, since local and refused requests just need another Pump.
void CurlTransport::WaitForActivity(int maxMilliseconds) {
  bool onNetwork = std::any_of(entries_.begin(), entries_.end(),
                               [](const auto& item) { return item.second->easy != nullptr; });
  if (!onNetwork || !multi_ || maxMilliseconds <= 0) return;
  int ready = 0;
  LoadCurlLibrary()->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, &ready);
}

void CurlTransport::Finish(Entry& entry) {
  // A local handler's answer did not pass through OnBody, so its size is checked here against the
  // same limit.
  if (entry.route == Entry::Route::Local &&
      entry.response.body.size() > entry.request.maxResponseBytes) {
    entry.tooLarge = true;
  }
  if (entry.tooLarge) {
    entry.response = HttpResponse::TooLarge(entry.request.maxResponseBytes);
    // The host only: a download URL may carry a signed query.
    Log::Warning("HTTP: the answer from " + HostOfUrl(entry.request.url) + " passed its limit of " +
                 std::to_string(entry.request.maxResponseBytes) + " bytes; the request fails");
  } else if (FollowRedirect(entry)) {
    return;
  }
  entry.done = true;
}

// Returns true when the entry was dispatched again and is still in progress. With false the
// current response stands, so a redirect that is not followed reaches the caller as its 3xx
// answer.
bool CurlTransport::FollowRedirect(Entry& entry) {
  HttpRequest& request = entry.request;
  const HttpResponse& response = entry.response;
  if (request.redirects != HttpRedirects::SameScheme || request.method != HttpMethod::Get) {
    return false;
  }
  if (response.IsNetworkError() || !IsRedirectStatus(response.status)) return false;
  if (entry.redirectsFollowed >= HttpRequest::kMaxRedirects) return false;
  const std::string* location = response.FindHeader("Location");
  if (location == nullptr || location->empty()) return false;
  // Resolved before anything is reset, because location points into the response that is cleared
  // below.
  std::string target = ResolveRedirect(request.url, *location);
  const std::string scheme = SchemeOfUrl(request.url);
  // The scheme must stay the same, so a redirect from https to http is not followed.
  if (target.empty() || SchemeOfUrl(target) != scheme) return false;
  if (HostOfUrl(target) != HostOfUrl(request.url)) {
    // Credentials are for the host they were given to.
    std::erase_if(request.headers,
                  [](const auto& header) { return IsCredentialHeader(header.first); });
  }
  // Dispatch will store a new handle and header list in the entry; the old ones would leak if not
  // released first.
  ReleaseCurl(entry);
  request.url = std::move(target);
  ++entry.redirectsFollowed;
  // A fresh response keeps the redirect's own body from being prepended to the final one or
  // counted against the size limit.
  entry.response = HttpResponse{};
  entry.statusLine.clear();
  entry.errorBuffer[0] = '\0';
  entry.reportedBytes = 0;
  // Makes a local or refused target wait for the next Pump, as a new request would.
  entry.sentAtPump = pumpCount_;
  Dispatch(entry);
  return true;
}

void CurlTransport::Pump() {
  // Raised first, so anything stamped before this call has a smaller count and is due, while
  // anything queued during it is not.
  ++pumpCount_;
  const double now = clock_();

  if (multi_) {
    const CurlLibrary* curl = LoadCurlLibrary();
    int running = 0;
    // Does not block. OnHeader, OnBody and OnTransferProgress run inside this call, on this
    // thread.
    curl->multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(static_cast<CURLM*>(multi_), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Entry* entry = nullptr;
      curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &entry);
      if (!entry || entry->done) continue;
      // Copied out before Finish, since following a redirect removes the handle and libcurl's
      // message is invalid from then on.
      CURLcode result = message->data.result;
      if (entry->tooLarge) {
        // Finish turns it into the transport failure.
      } else if (result != CURLE_OK) {
        // The error buffer is more specific, but libcurl may leave it empty; then the general text
        // for the code is used.
        std::string text = entry->errorBuffer[0] ? entry->errorBuffer : curl->easy_strerror(result);
        entry->response = HttpResponse::NetworkFailure(std::move(text));
      } else {
        // Must be a long, because libcurl writes one through the pointer.
        long status = 0;
        curl->easy_getinfo(entry->easy, CURLINFO_RESPONSE_CODE, &status);
        entry->response.status = static_cast<int32_t>(status);
        // The transfer itself succeeded, but a status of 300 or more also sets an error text: the
        // received status line, or one built from the number, such as "HTTP/1.1 404", if there was
        // none.
        if (status >= 300) {
          entry->response.error =
              entry->statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : entry->statusLine;
        }
      }
      Finish(*entry);
    }
  }

  // Collected now and reported after the loop, because a callback that sends or cancels would
  // change entries_ during the walk.
  std::vector<std::pair<HttpRequestId, uint64_t>> progress;
  for (auto& [id, entry] : entries_) {
    if (entry->done) continue;
    switch (entry->route) {
      case Entry::Route::Curl:
        // Sent at 100.0 with a timeout of 30, a request fails in the first Pump at 130.0 or later.
        // Its libcurl handle is released when the finished entries are collected below.
        if (now - entry->sentAt >= entry->request.timeoutSeconds) {
          entry->response = HttpResponse::NetworkFailure(
              "Request timed out after " + FormatSeconds(entry->request.timeoutSeconds) + " s");
          Finish(*entry);
        } else if (entry->onProgress && entry->response.body.size() != entry->reportedBytes) {
          entry->reportedBytes = entry->response.body.size();
          progress.emplace_back(id, entry->reportedBytes);
        }
        break;
      case Entry::Route::Local:
        // A request sent at count 7 is answered at count 8 at the earliest, so the handler's
        // answer is as asynchronous as one from the network.
        if (entry->sentAtPump < pumpCount_) {
          auto handler = localHosts_.find(HostOfUrl(entry->request.url));
          if (handler == localHosts_.end()) {
            // The handler was removed after Dispatch chose the local route.
            entry->response = HttpResponse::NetworkFailure("Could not resolve host");
          } else {
            try {
              entry->response = handler->second(entry->request);
            } catch (const std::exception& e) {
              entry->response = HttpResponse::WithStatus(500, e.what());
            }
          }
          Finish(*entry);
        }
        break;
      case Entry::Route::Refused:
        if (entry->sentAtPump < pumpCount_) Finish(*entry);
        break;
    }
  }

  for (const auto& [id, bytes] : progress) {
    // Looked up again by id, since an earlier callback in this loop may have cancelled this
    // request.
    auto it = entries_.find(id);
    if (it != entries_.end() && it->second->onProgress) it->second->onProgress(bytes);
  }

  // Take the finished entries out before calling back: a callback may send or cancel.
  std::vector<std::unique_ptr<Entry>> finished;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second->done) {
      ReleaseCurl(*it->second);
      finished.push_back(std::move(it->second));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // A callback may itself call Pump; the previous list is put back afterwards so that Cancel works
  // for the outer one again.
  std::vector<std::unique_ptr<Entry>>* outer = completing_;
  completing_ = &finished;
  for (auto& entry : finished) {
    if (entry->cancelled || !entry->onDone) continue;
    // Moved out of the entry first, so the callback cannot be called a second time.
    HttpCompletion onDone = std::move(entry->onDone);
    onDone(entry->response);
  }
  completing_ = outer;

  // Deferred work queued before this Pump; what the callbacks queue waits for the next one.
  std::vector<Deferred> due;
  // The stable variant keeps work in the order it was queued.
  auto split = std::stable_partition(deferred_.begin(), deferred_.end(), [&](const Deferred& d) {
    return d.queuedAtPump < pumpCount_;
  });
  due.assign(std::make_move_iterator(deferred_.begin()), std::make_move_iterator(split));
  // Removed before any of it runs, because an item may call Defer and reallocate this list.
  deferred_.erase(deferred_.begin(), split);
  for (auto& item : due) item.fn();
}

}  // namespace engine
