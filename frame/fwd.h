// Forward declarations of the frame's main types, for headers that only name them (a reference
// or a smart pointer in a signature). Include the type's own header to use it.
#pragma once

#include <cstdint>

namespace zq {

// promise/
class IBasePromise;
class BasePromise;
template <class... T>
class IPromise;
template <class... T>
class Promise;
class MultiPromise;
class FrameClock;

// errors/
class ZqError;
enum class ZqErrorCode : int32_t;
namespace Server {
enum class EErrorCodes : int32_t;
}  // namespace Server

// pool/, locator/
class IPoolableObject;
class PoolableClass;
class PoolableComponent;
class ObjectPool;
class Containers;
class IUniqueInstance;
class UniqueInstanceLocator;

// callbacks/, time/, logging/
class IUpdatable;
class IFocusTrigger;
class EngineCallbacksSystem;
class IServerTimeSystem;
class ServerTimeSystem;
class Timer;
class LoggerUtil;
enum class LoggerTags : uint32_t;

}  // namespace zq
