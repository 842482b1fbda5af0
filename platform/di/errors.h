// Errors the container and the signal bus throw. They all report programming errors: a missing
// or ambiguous binding, a dependency cycle, an installation mistake, an undeclared signal. Code
// that can live without a service asks with TryResolve instead of catching these.
#pragma once

#include <stdexcept>
#include <string>

namespace di {

// Base of every error of this library.
class Error : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A binding was declared wrongly (no way to build it, finishing installation twice, ...).
class BindingError : public Error {
 public:
  using Error::Error;
};

// A resolve could not be answered.
class ResolveError : public Error {
 public:
  using Error::Error;
};

// Nothing is bound to the asked type (and identifier) in the container or its parents. The
// message names the type.
class MissingBindingError : public ResolveError {
 public:
  using ResolveError::ResolveError;
};

// Building an instance needed that same instance again. The message lists the chain.
class CircularDependencyError : public ResolveError {
 public:
  using ResolveError::ResolveError;
};

// A signal was fired or subscribed without being declared, declared twice, or an
// unsubscription found nothing to remove.
class SignalError : public Error {
 public:
  using Error::Error;
};

}  // namespace di
