/*
 * Carries one bundle request from cache lookup to a single completion. Start tries the cache, then
 * either sends a download or defers a file read; both of those routes meet in Finish, which
 * checks, opens and stores the bytes. Outcomes go through Complete, where done_ lets just the
 * first one reach the caller. Callbacks given to the transport hold weak pointers, so the caller's
 * shared pointer keeps the request alive, and dropping it cancels the work. The transport is held
 * by reference and must outlive the request.
 */
#include "platform/engine/bundles/bundle_web_request.h"

#include "platform/engine/bundles/shipped_files.h"

namespace engine {
namespace {

bool IsNetworkUrl(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

std::shared_ptr<BundleWebRequest> BundleWebRequest::Send(IHttpTransport& transport,
                                                         BundleWebRequestOptions options,
                                                         Completion onDone, Progress onProgress) {
  // Start needs weak_from_this, which works only once a shared_ptr owns the object, so it cannot
  // run in the constructor. The private constructor also rules out make_shared.
  std::shared_ptr<BundleWebRequest> request(new BundleWebRequest(
      transport, std::move(options), std::move(onDone), std::move(onProgress)));
  request->Start();
  return request;
}

BundleWebRequest::BundleWebRequest(IHttpTransport& transport, BundleWebRequestOptions options,
                                   Completion onDone, Progress onProgress)
    : transport_(transport),
      options_(std::move(options)),
      onDone_(std::move(onDone)),
      onProgress_(std::move(onProgress)) {}

BundleWebRequest::~BundleWebRequest() {
  Abort();
}

// May be called repeatedly and after completion. It leaves IsDone true, and clearing the callbacks
// releases whatever they captured.
void BundleWebRequest::Abort() {
  if (inFlight_ != 0) transport_.Cancel(inFlight_);
  inFlight_ = 0;
  done_ = true;
  onDone_ = nullptr;
  onProgress_ = nullptr;
}

void BundleWebRequest::Start() {
  BundleWebRequestResult refused;
  // Refused before any cache or network work, though still through CompleteLater, so the caller
  // has the returned pointer before its completion runs.
  if (AssetBundle::IsLoaded(options_.bundleName)) {
    refused.error = "AssetBundle " + options_.bundleName + " is already loaded";
    CompleteLater(std::move(refused));
    return;
  }
  Hash128 cachedHash;
  if (std::optional<std::string> cached =
          options_.cache.Load(options_.bundleName, options_.version, &cachedHash)) {
    // The cache's check has just hashed the bytes: they are the ones stored, and only a bundle
    // that opened whole is stored, so its entries are inflated as they are read.
    const bool intact = !options_.checkContent || cachedHash == options_.version;
    // With checkContent, an entry whose hash is not the version is not opened. One can exist
    // because a request without checkContent stores its bytes under the version it was given.
    AssetBundle::OpenResult opened =
        intact ? AssetBundle::LoadFromMemory(options_.bundleName, std::move(*cached),
                                             AssetBundle::OpenCheck::kProven)
               : AssetBundle::OpenResult{};
    if (opened) {
      BundleWebRequestResult result;
      result.bundle = std::move(opened.bundle);
      result.fromCache = true;
      CompleteLater(std::move(result));
      return;
    }
    // Not the bundle it claims to be: fetch it again.
    options_.cache.Remove(options_.bundleName, options_.version);
  }
  if (!IsNetworkUrl(options_.url)) {
    // The file is read in the deferred step, not inside Send. An Abort or a released request
    // before then skips the read.
    std::weak_ptr<BundleWebRequest> weak = weak_from_this();
    transport_.Defer([weak] {
      auto self = weak.lock();
      if (!self || self->done_) return;
      std::optional<std::string> bytes =
          ShippedFiles::Read(self->options_.url, self->options_.maxBytes);
      if (!bytes) {
        BundleWebRequestResult missing;
        missing.error = "Shipped file not found or too large: " + self->options_.url;
        self->Complete(std::move(missing));
        return;
      }
      self->Finish(std::move(*bytes), /*downloaded=*/false);
    });
    return;
  }
  HttpRequest request;
  request.method = HttpMethod::Get;
  request.url = options_.url;
  request.timeoutSeconds = options_.timeoutSeconds;
  // A download may move to another host on its own scheme, never from https down to http; the
  // transport cuts the answer off past the bundle's cap.
  request.redirects = HttpRedirects::SameScheme;
  request.maxResponseBytes = options_.maxBytes;
  std::weak_ptr<BundleWebRequest> weak = weak_from_this();
  inFlight_ = transport_.Send(
      std::move(request),
      [weak](const HttpResponse& response) {
        if (auto self = weak.lock()) self->OnAnswer(response);
      },
      [weak](uint64_t bytes) {
        if (auto self = weak.lock()) self->OnProgress(bytes);
      });
}

void BundleWebRequest::OnProgress(uint64_t bytes) {
  if (done_) return;
  downloaded_ = bytes;
  // An answer of exactly maxBytes is allowed: with the default cap, 67108864 bytes pass and
  // 67108865 cancel the download.
  if (bytes > options_.maxBytes) {
    if (inFlight_ != 0) transport_.Cancel(inFlight_);
    inFlight_ = 0;
    BundleWebRequestResult tooLarge;
    tooLarge.error = "Answer larger than " + std::to_string(options_.maxBytes) + " bytes";
    Complete(std::move(tooLarge));
    return;
  }
  if (onProgress_) onProgress_(bytes);
}

void BundleWebRequest::OnAnswer(const HttpResponse& response) {
  // The transport is finished with this id, so it is cleared before anything else; a later Abort
  // or the destructor then has nothing to cancel.
  inFlight_ = 0;
  if (done_) return;
  downloaded_ = response.body.size();
  BundleWebRequestResult failed;
  if (response.IsNetworkError()) {
    // An answer over the cap is not retried: the same URL would send the same file.
    failed.networkError = !response.tooLarge;
    failed.error = response.error.empty() ? std::string("Network error") : response.error;
    Complete(std::move(failed));
    return;
  }
  if (!response.Succeeded()) {
    // The transport's own text wins; without one, a status of 404 reads "HTTP 404".
    failed.error =
        response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
    Complete(std::move(failed));
    return;
  }
  if (response.body.size() > options_.maxBytes) {
    failed.error = "Answer larger than " + std::to_string(options_.maxBytes) + " bytes";
    Complete(std::move(failed));
    return;
  }
  // The whole answer counts as progress, also when it arrived in one piece.
  if (onProgress_) onProgress_(downloaded_);
  // The progress callback may have called Abort, in which case the bytes are neither opened nor
  // stored.
  if (done_) return;
  Finish(response.body, /*downloaded=*/true);
}

// The order matters: the hash is checked before opening, and storing comes after a successful
// open, so bytes that fail either step never reach the cache.
void BundleWebRequest::Finish(std::string bytes, bool downloaded) {
  BundleWebRequestResult result;
  if (options_.checkContent && Hash128::Compute(bytes) != options_.version) {
    result.hashMismatch = true;
    result.error = "Content of " + options_.bundleName + " does not match its hash " +
                   options_.version.ToString();
    Complete(std::move(result));
    return;
  }
  // LoadFromMemory takes the bytes over, so Store needs its own copy. None is made for shipped
  // files, which are not cached, or for a disabled cache, where Store returns at once.
  std::string copy = downloaded && options_.cache.Enabled() ? bytes : std::string();
  AssetBundle::OpenResult opened =
      AssetBundle::LoadFromMemory(options_.bundleName, std::move(bytes));
  if (!opened) {
    result.error = opened.error;
    Complete(std::move(result));
    return;
  }
  // The result is ignored on purpose: a failed store costs another download next time, while the
  // bundle in hand is still good.
  if (downloaded) options_.cache.Store(options_.bundleName, options_.version, copy);
  result.bundle = std::move(opened.bundle);
  Complete(std::move(result));
}

// The waiting step owns the result, bundle included; if the request is gone by then, the bundle
// reference is dropped with it.
void BundleWebRequest::CompleteLater(BundleWebRequestResult result) {
  std::weak_ptr<BundleWebRequest> weak = weak_from_this();
  transport_.Defer([weak, result = std::move(result)]() mutable {
    if (auto self = weak.lock()) self->Complete(std::move(result));
  });
}

void BundleWebRequest::Complete(BundleWebRequestResult result) {
  if (done_) return;
  done_ = true;
  // The callback is moved to a local before it runs, so it can call Abort or let the request go
  // without destroying the function being executed. done_ is already set, so a nested call returns
  // early.
  Completion onDone = std::move(onDone_);
  onDone_ = nullptr;
  onProgress_ = nullptr;
  if (onDone) onDone(result);
}

}  // namespace engine
