// IBasePromise: what every promise offers whatever values it carries: failure, progress and
// finally callbacks, failing, progress reports, listener removal, Reset and the state.
#pragma once

#include <cstdint>

#include "base/callback.h"
#include "frame/errors/zq_error.h"

namespace zq {

class IBasePromise {
 public:
  enum class EPromiseState : int32_t { Fulfilled = 0, Failed = 1, Pending = 2 };

  // (initial, current, total) of the progress scale.
  using ProgressCallback = base::Callback<void(float, float, float)>;
  using FailCallback = base::Callback<void(const ZqError&)>;
  using FinallyCallback = base::Callback<void()>;

  virtual ~IBasePromise() = default;

  virtual IBasePromise& OnProgress(ProgressCallback callback) = 0;
  virtual IBasePromise& OnFail(FailCallback callback) = 0;
  virtual IBasePromise& Finally(FinallyCallback callback) = 0;
  virtual void ReportFail(ZqError error) = 0;
  virtual void ReportProgress(float progress) = 0;
  virtual void RemoveAllListeners() = 0;
  virtual void RemoveProgressListeners() = 0;
  virtual void RemoveFailListeners() = 0;
  virtual void Reset() = 0;
  virtual EPromiseState State() const = 0;

  // Read access to the progress scale and the stored failure (not part of the settle protocol;
  // a multi-promise sums its children's progress through these).
  virtual float InitialProgress() const = 0;
  virtual float CurrentProgress() const = 0;
  virtual float TotalProgress() const = 0;
  // The failure value; meaningful only while State() is Failed.
  virtual const ZqError& Error() const = 0;
};

}  // namespace zq
