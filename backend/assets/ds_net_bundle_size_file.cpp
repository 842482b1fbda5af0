/*
 * Supplies the bundle-size text through a promise that the object itself owns. LoadBundleList
 * fulfils it from the stored copy when there is one; otherwise it gets a URL and Download fetches
 * the text under a size cap. Fail only logs and reports, because recycling hangs on the promise
 * settling, whichever way that happens.
 */
#include "backend/assets/ds_net_bundle_size_file.h"

#include "backend/assets/content_keys.h"
#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/assets/ds_net_asset_url.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<std::string>& DS_Net_BundleSizeFile::LoadBundleList() {
  // Attached before anything can settle the promise, so the stored-copy path below recycles too.
  // The delay matters because the caller receives a reference to a member, which OnRecycled
  // resets.
  _fileSizePromise.Finally(DelayedRecycle);
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>();
  std::string stored;
  if (cache->TryGetBundleSizeFile(stored)) {
    LoggerUtil::Log(LoggerTags::AssetBundles, "Bundle sizes of version {0} read from the device",
                    cache->GetAssetVersion());
    // The promise is already settled when the caller gets it, so handlers are attached after the
    // fact on this path.
    _fileSizePromise.Fulfill(stored);
    return _fileSizePromise;
  }
  _fileName = ContentKeys::SizeFileName(cache->GetAssetVersion());
  auto self = Self<DS_Net_BundleSizeFile>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<DS_Net_AssetURL>()->GetURL(
      ContentKeys::Key(_fileName),
      [self, generation](const std::string& url) {
        if (self->IsServing(generation)) self->Download(url);
      },
      [self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->Fail(error.errorDetails, error.errorCode);
      });
  return _fileSizePromise;
}

// The size cap is checked twice: during the transfer, to stop it early, and again on the finished
// body.
void DS_Net_BundleSizeFile::Download(const std::string& url) {
  auto transport = Containers::TryResolve<engine::IHttpTransport>();
  auto self = Self<DS_Net_BundleSizeFile>();
  if (!transport || !self) {
    Fail("No HTTP transport", ZqErrorCode::BundleSizeFileDownloadFailed);
    return;
  }
  LoggerUtil::Log(LoggerTags::AssetBundles, "Downloading {0}", _fileName);
  const uint64_t generation = PoolGeneration();
  std::weak_ptr<DS_Net_BundleSizeFile> weak = self;
  engine::IHttpTransport* sender = transport.get();
  inFlight_ = transport->Send(
      {.method = engine::HttpMethod::Get, .url = url},
      [self, generation](const engine::HttpResponse& response) {
        if (!self->IsServing(generation)) return;
        self->inFlight_ = 0;
        if (!response.Succeeded()) {
          // Without an error text the status is reported, for example "HTTP 404".
          self->Fail(
              response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error,
              ZqErrorCode::BundleSizeFileDownloadFailed);
          return;
        }
        if (response.body.size() > kMaxSizeFileBytes) {
          self->Fail("Size file larger than " + std::to_string(kMaxSizeFileBytes) + " bytes",
                     ZqErrorCode::BundleSizeFileDownloadFailed);
          return;
        }
        self->_fileContent = response.body;
        self->_fileSizePromise.Fulfill(self->_fileContent);
      },
      [weak, generation, sender](uint64_t bytes) {
        auto alive = weak.lock();
        // Exactly 1048576 bytes still pass; 1048577 cancel the transfer. The handler holds a weak
        // pointer, so it does not keep the object alive by itself.
        if (!alive || !alive->IsServing(generation) || bytes <= kMaxSizeFileBytes) return;
        sender->Cancel(alive->inFlight_);
        alive->inFlight_ = 0;
        alive->Fail("Size file larger than " + std::to_string(kMaxSizeFileBytes) + " bytes",
                    ZqErrorCode::BundleSizeFileDownloadFailed);
      });
}

void DS_Net_BundleSizeFile::Fail(const std::string& details, ZqErrorCode code) {
  const ZqError error(code, details);
  LoggerUtil::LogError(LoggerTags::AssetBundles,
                       ZqErrorCodeName(error.errorCode) + " :: " + error.errorDetails);
  // The object goes on serving until the delayed recycle, so a failure can arrive after the
  // promise has settled; it is then logged but not reported.
  if (_fileSizePromise.State() == IBasePromise::EPromiseState::Pending) {
    _fileSizePromise.ReportFail(error);
  }
}

// Resets the promise along with the text, so the next use of this object does not begin with a
// settled one.
void DS_Net_BundleSizeFile::OnRecycled() {
  _fileSizePromise.Reset();
  _fileName.clear();
  _fileContent.clear();
  inFlight_ = 0;
}

}  // namespace zq
