// WebRequestSystemConfig: the retry settings of the web request system (a configuration asset
// in the project installer). With the defaults the waits before the five retries are 4, 6, 8,
// 10 and 12 s.
#pragma once

namespace zq {

class WebRequestSystemConfig {
 public:
  WebRequestSystemConfig() = default;
  WebRequestSystemConfig(float numberOfRetry, float waitingTimeForNextRetry, float waitingTimeGrow,
                         float httpTimeoutSeconds = 30.0f)
      : _numberOfRetry(numberOfRetry),
        _waitingTimeForNextRetry(waitingTimeForNextRetry),
        _waitingTimeGrow(waitingTimeGrow),
        _httpTimeoutSeconds(httpTimeoutSeconds) {}

  float NumberOfRetry() const { return _numberOfRetry; }
  float WaitingTimeForNextRetry() const { return _waitingTimeForNextRetry; }
  float WaitingTimeGrow() const { return _waitingTimeGrow; }
  // Each attempt of a plain HTTP request ends as a network failure after this long.
  float HttpTimeoutSeconds() const { return _httpTimeoutSeconds; }

 private:
  float _numberOfRetry = 5;
  float _waitingTimeForNextRetry = 2;
  float _waitingTimeGrow = 2;
  float _httpTimeoutSeconds = 30;
};

}  // namespace zq
