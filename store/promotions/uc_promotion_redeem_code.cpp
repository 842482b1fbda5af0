/*
 * Sends a typed code with its promotion's id to the server, stores the promotion state from the
 * reply and then hands the result to the caller's callback.
 */
#include "store/promotions/uc_promotion_redeem_code.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "frame/pool/object_pool.h"
#include "store/promotions/uc_update_promotion_state.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_PromotionRedeemCode::RedeemCode(const std::string& promotionId, const std::string& code,
                                        Completed onCompleted) {
  // Kept in the object, which holds one callback and so serves one redeem at a time.
  onCompleted_ = std::move(onCompleted);
  auto request = std::make_shared<Server::PromotionRedeemCodeRequest>();
  request->PromotionId = promotionId;
  request->Code = code;
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::PromotionRedeemCodeRequest,
                                         Server::PromotionRedeemCodeResponse>>()
      ->Call(ServerMethods::PromotionRedeemCode, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self](const Server::PromotionRedeemCodeResponse& reply) {
        // Written before the callback runs, so the caller reacts after the update; an empty id
        // means the reply carries no state.
        if (!reply.PromotionState.Id.empty()) {
          ObjectPool::Get<UC_UpdatePromotionState>()->UpdatePromotion(reply.PromotionState);
        }
        if (self->onCompleted_) self->onCompleted_(reply.ErrorKey, reply.Roulette);
      })
      .OnFail(GeneralUtils::DefaultFatalErrorHandler);
}

}  // namespace zq
