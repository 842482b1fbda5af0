// The two bases of every server record: ServerRequest, the argument of a cloud-script function
// (also the request of functions without arguments), and ServerResponse, the reply (also the
// bare reply of functions whose result is read only for its error code).
//
// A request is sent as all its fields under their names plus `ApplicationVersion`, which the
// cloud-script caller stamps. The caller sees requests through IServerRequest; every request
// declared with ZQ_RECORD_DERIVED answers RecordToJson() and RecordToText() with its own fields:
//
//   const IServerRequest& request = StopGachaRequest{...};
//   nlohmann::ordered_json argument = request.RecordToJson();  //
//   {"ApplicationVersion":..,"gachaId":..}
//
// Replies are read by their concrete type with FromJson (records/record.h).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/errors/e_error_codes.h"
#include "records/record.h"

namespace zq::Server {

class IServerRequest {
 public:
  virtual ~IServerRequest() = default;

  virtual const std::string& GetApplicationVersion() const = 0;
  virtual void SetApplicationVersion(std::string version) = 0;
  // The function argument: every field of the concrete request, ApplicationVersion included,
  // in declared order.
  virtual nlohmann::ordered_json RecordToJson() const = 0;
  // The one-line text form of the concrete request, for the failure log.
  virtual std::string RecordToText() const = 0;

 protected:
  IServerRequest() = default;
  IServerRequest(const IServerRequest&) = default;
  IServerRequest(IServerRequest&&) = default;
  IServerRequest& operator=(const IServerRequest&) = default;
  IServerRequest& operator=(IServerRequest&&) = default;
};

class IServerResponse {
 public:
  virtual ~IServerResponse() = default;

  virtual EErrorCodes GetErrorCode() const = 0;
  virtual const std::string& AdditionalInfo() const = 0;

 protected:
  IServerResponse() = default;
  IServerResponse(const IServerResponse&) = default;
  IServerResponse(IServerResponse&&) = default;
  IServerResponse& operator=(const IServerResponse&) = default;
  IServerResponse& operator=(IServerResponse&&) = default;
};

struct ServerRequest : IServerRequest {
  // The client version cut to its first three parts; filled by the cloud-script caller.
  std::string ApplicationVersion;

  const std::string& GetApplicationVersion() const override { return ApplicationVersion; }
  void SetApplicationVersion(std::string version) override {
    ApplicationVersion = std::move(version);
  }

  ZQ_RECORD(ServerRequest, ZQ_FIELD(ApplicationVersion))
};

struct ServerResponse : IServerResponse {
  // Absent from a reply means SUCCESS; a number the table does not name is kept as it is.
  EErrorCodes errorCode = EErrorCodes::SUCCESS;
  // Not read by the client.
  std::string additionalInfo;

  EErrorCodes GetErrorCode() const override { return errorCode; }
  const std::string& AdditionalInfo() const override { return additionalInfo; }

  ZQ_RECORD(ServerResponse, ZQ_FIELD(errorCode), ZQ_FIELD(additionalInfo))
};

}  // namespace zq::Server
