// IServerCallsObserver: who hears of every cloud-script call the client makes and of the size
// of each reply. The caller knows nothing of who listens: development builds register the
// developer's server-calls log here; a build without diagnostics registers nobody and the calls
// cost nothing more.
//
//   SetServerCallsObserver(std::make_shared<MyObserver>());
//   ...
//   SetServerCallsObserver(nullptr);   // at the end of the run
//
// The name passed is the function's name alone: the call's argument (which may carry a session
// ticket or a token) never reaches the observer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zq {

class IServerCallsObserver {
 public:
  virtual ~IServerCallsObserver() = default;
  // A call is about to be sent.
  virtual void OnServerCall(const std::string& methodName) = 0;
  // Its reply arrived: `bytes` is the size of the function's result as sent.
  virtual void OnServerResponse(const std::string& methodName, int32_t bytes) = 0;
};

// Who hears of each call and reply (the server-calls log of development builds); none by
// default. A call already sent reports its reply to the observer set when the reply arrives.
void SetServerCallsObserver(std::shared_ptr<IServerCallsObserver> observer);

}  // namespace zq
