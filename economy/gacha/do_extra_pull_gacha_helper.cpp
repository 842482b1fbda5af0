/*
 * Makes the pull in two steps: the server call first, then the catalog's conversion of the units
 * in the reply. The promise is fulfilled only after both. The flags of the reply wait in a local
 * result that travels through the callbacks, and both failure paths meet in Fail.
 */
#include "economy/gacha/do_extra_pull_gacha_helper.h"

#include "backend/catalog/r_catalog.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"

namespace zq {

Promise<ExtraBoxedGachaResult>& DoExtraPullGachaHelper::GetExtraBoxedGachaRequest(
    Server::EExtraGachaType type) {
  // The callbacks hold the helper until the call and the conversion have answered.
  auto self = shared_from_this();
  auto request = std::make_shared<Server::GetExtraBoxedGachaRequest>();
  request->type = type;
  auto call = ObjectPool::Get<COM_CallMethodOnServer<Server::GetExtraBoxedGachaRequest,
                                                     Server::GetExtraBoxedGachaResponse>>();
  call->Call(ServerMethods::GetExtraBoxedGacha, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self](const Server::GetExtraBoxedGachaResponse& reply) {
        ExtraBoxedGachaResult result;
        result.CanWatchVideo = reply.canWatchVideo;
        result.CanPayToWin = reply.canPayToWin;
        result.FreeGachaPull = reply.freeGachaPull;
        // The result is captured by copy and the lambda is mutable because the units are added to
        // that copy once the catalog answers, when the outer callback may already have returned.
        ObjectPool::Get<R_Catalog>()
            ->GetUnits(reply.extraUnits)
            .OnSuccess([self, result](const R_Catalog::Units& units) mutable {
              result.ExtraUnits = units;
              self->promise_.Fulfill(result);
            })
            .OnFail([self](const ZqError& error) { self->Fail(error); });
      })
      .OnFail([self](const ZqError& error) { self->Fail(error); });
  // The reference points into the helper, so it is valid only while the helper lives; attach
  // handlers at once.
  return promise_;
}

void DoExtraPullGachaHelper::Fail(const ZqError& error) {
  if (failures_ == EFailures::Logged) GeneralUtils::DefaultErrorLogger(error);
  promise_.ReportFail(error);
}

}  // namespace zq
