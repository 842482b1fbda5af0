// Forward declarations of the container's public types, for headers that only name them.
#pragma once

namespace di {

class Container;
class Consumer;
class SignalBus;
class SignalSubscription;
class IInitializable;
class IDisposable;
template <class T>
class Lazy;
template <class T, class... Args>
class Factory;

}  // namespace di
