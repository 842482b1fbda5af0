// AsyncCommand and Command: the two shapes of a consent-platform command. A command is made for
// one call with its callbacks and dropped afterwards; what a reply still needs is captured by the
// call itself, so dropping the command early loses nothing.
//
//   RegisterGuestCommand(onRegistered, onError).Execute(request);       // answers later
//   LoadGuestIdResponse saved = LoadGuestIdCommand().Execute(request);   // answers at once
#pragma once

#include <functional>
#include <string>
#include <utility>

// In a namespace of their own: the UI's commands (ui/commands) have templates of the same names
// and another shape, and both end up in the client.
namespace zq::plx {

template <class TRequest, class TResponse>
class AsyncCommand {
 public:
  using SuccessCallback = std::function<void(const TResponse&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  AsyncCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : onSuccess_(std::move(onSuccess)), onError_(std::move(onError)) {}
  virtual ~AsyncCommand() = default;

  virtual void Execute(const TRequest& request) = 0;

 protected:
  SuccessCallback onSuccess_;
  ErrorCallback onError_;
};

template <class TRequest, class TResponse>
class Command {
 public:
  virtual ~Command() = default;
  virtual TResponse Execute(const TRequest& request) = 0;
};

}  // namespace zq::plx
