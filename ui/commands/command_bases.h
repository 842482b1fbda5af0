// The generic request and response command bases the consent-platform client builds its calls
// on. They hold no state beyond the success callback of the asynchronous ones; failures are the
// subclasses' own channels.
//
//   class GuestLoginCommand : public zq::AsyncCommand<LoginRequest, LoginResponse> {
//    public:
//     using AsyncCommand::AsyncCommand;
//     void Execute(LoginRequest request) override { ... _onSuccess(response); }
//   };
#pragma once

#include <functional>
#include <utility>

namespace zq {

class CommandRequest {
 public:
  virtual ~CommandRequest() = default;
};

class CommandResponse {
 public:
  virtual ~CommandResponse() = default;
};

template <class TResponse>
class BaseAsyncCommand {
 public:
  explicit BaseAsyncCommand(std::function<void(TResponse)> onSuccess)
      : _onSuccess(std::move(onSuccess)) {}
  virtual ~BaseAsyncCommand() = default;

 protected:
  std::function<void(TResponse)> _onSuccess;
};

// AsyncCommand<TResponse> runs without a request; AsyncCommand<TRequest, TResponse> with one.
// Both deliver their result through _onSuccess.
template <class... T>
class AsyncCommand;

template <class TResponse>
class AsyncCommand<TResponse> : public BaseAsyncCommand<TResponse> {
 public:
  using BaseAsyncCommand<TResponse>::BaseAsyncCommand;
  virtual void Execute() = 0;
};

template <class TRequest, class TResponse>
class AsyncCommand<TRequest, TResponse> : public BaseAsyncCommand<TResponse> {
 public:
  using BaseAsyncCommand<TResponse>::BaseAsyncCommand;
  virtual void Execute(TRequest request) = 0;
};

template <class TResponse>
class BaseCommand {
 public:
  virtual ~BaseCommand() = default;
};

// Command<TResponse> and Command<TRequest, TResponse> return their result.
template <class... T>
class Command;

template <class TResponse>
class Command<TResponse> : public BaseCommand<TResponse> {
 public:
  virtual TResponse Execute() = 0;
};

template <class TRequest, class TResponse>
class Command<TRequest, TResponse> : public BaseCommand<TResponse> {
 public:
  virtual TResponse Execute(TRequest request) = 0;
};

}  // namespace zq
