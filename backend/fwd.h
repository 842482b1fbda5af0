// Forward declarations of the backend's main types, for headers that only name them (a
// reference or a smart pointer in a signature). Include the type's own header to use it.
#pragma once

#include <cstdint>

namespace engine {
class AssetBundle;
}  // namespace engine

namespace zq {

// transport/
class IWebRequestSystem;
class WebRequestSystem;
class WebRequestSystemConfig;
class IConnectionIssueOverlay;
class BackendConnection;
struct BackendConnectionOptions;
class BaseRequest;
class RequestData;
class RequestDataBuilder;
class RequestBody;
class BodyParser;
class ResponseParser;
struct PreparedResponse;
using LoadedBundle = engine::AssetBundle;  // a downloaded, opened bundle
struct AssetBundleRequestData;
class DownloadAssetBundleRequest;
template <class T>
class HttpRequest;
template <class TRequest, class TResult>
struct PlayfabRequestData;
template <class TRequest, class TResult>
class PlayfabRequest;

// cloudscript/
class MethodCall;
struct ServerMethods;
enum class CallOptions : int32_t;
class IWaitingScreen;
class Net_Base;
class CloudScriptCalls;
class CloudScriptReplyParser;
template <class T>
class ICOM_CallMethodOnServer;
template <class... Ts>
class COM_CallMethodOnServer;

// records/
namespace Server {
class IServerRequest;
class IServerResponse;
struct ServerRequest;
struct ServerResponse;
}  // namespace Server

// user/, time/
struct LoginResultMapper;
class DS_Cache_UserData;
class DS_Net_UserData;
class R_UserData;
class UC_UpdateServerTime;

}  // namespace zq
