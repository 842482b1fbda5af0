/*
 * Sends the prize wheel's requests to the server and passes the replies to plain callbacks. Paying
 * and refilling first debit the price found in the reply's wheel, and their callback runs only
 * once that debit has succeeded; stopping, collecting an item and completing hand their result on
 * directly. A failed call or debit goes to EconomyFatalError and the callback does not run, so a
 * caller gets no sign of failure through it. The methods use no members: what a reply needs
 * travels in the lambdas.
 */
#include "economy/gacha/uc_collect_gacha.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/uc_modify_currency.h"
#include "records/tiered_gacha_records.h"

namespace zq {

namespace {

// Callers name both types, since Response appears only in the return type and cannot be deduced.
// The reference comes from a pooled call, so handlers are chained to it at once instead of being
// attached later.
template <class Request, class Response>
Promise<Response>& Send(const MethodCall& method, std::shared_ptr<Request> request,
                        CallOptions options) {
  auto call = ObjectPool::Get<COM_CallMethodOnServer<Request, Response>>();
  return call->Call(method, std::move(request), options);
}

// Debits the wheel's price, then hands the wheel on.
void DebitThen(const Server::RouletteGachaInfo& wheel,
               const std::function<void(const Server::RouletteGachaInfo&)>& onCompleted) {
  // The price is negated for the debit: a cost of 300 is passed as -300. The wheel and the
  // callback are captured by copy, because the references may be gone by the time the debit
  // answers.
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency(wheel.cost.Id, -wheel.cost.Amount, false)
      .OnSuccess([wheel, onCompleted](const int32_t&) {
        if (onCompleted) onCompleted(wheel);
      })
      .OnFail(&EconomyFatalError::Report);
}

// "CollectGacha" with `body`; the extra info to its handler, then the price debited.
template <class Request>
void SendCollect(std::shared_ptr<Request> body,
                 std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
                 std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) {
  // Plain and tiered bodies go to the same server method; only the type of the body differs. The
  // local debit waits for the reply, so a failed call leaves nothing to give back.
  Send<Request, Server::CollectGachaResponse>(ServerMethods::CollectGacha, std::move(body),
                                              CallOptions::NoWaitingServerScreen)
      .OnSuccess([onCompleted = std::move(onCompleted),
                  extraInfo = std::move(extraInfo)](const Server::CollectGachaResponse& reply) {
        // Runs before the debit, so the extra info is handled even when the debit fails
        // afterwards. A null handler is skipped.
        if (extraInfo) extraInfo->CollectGachaExtraInfo(reply.extraInfo);
        DebitThen(reply.rouletteInfo, onCompleted);
      })
      .OnFail(&EconomyFatalError::Report);
}

}  // namespace

void UC_CollectGacha::Pay(const Server::GachaRequest& request,
                          std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
                          std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) {
  auto body = std::make_shared<Server::CollectGachaRequest>();
  body->gachaRequest = request;
  SendCollect(std::move(body), std::move(onCompleted), std::move(extraInfo));
}

void UC_CollectGacha::PayTiered(const Server::TieredGachaRequest& request,
                                std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
                                std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) {
  auto body = std::make_shared<Server::CollectTieredGachaRequest>();
  body->gachaRequest = request;
  SendCollect(std::move(body), std::move(onCompleted), std::move(extraInfo));
}

// Debits nothing; the callback gets just the wheel's new state from the reply.
void UC_StopRoulette::Stop(const std::string& gachaId,
                           std::function<void(Server::ERouletteState)> onCompleted) {
  auto body = std::make_shared<Server::StopGachaRequest>();
  body->gachaId = gachaId;
  Send<Server::StopGachaRequest, Server::StopGachaResponse>(ServerMethods::StopRoulette, body,
                                                            CallOptions::NoWaitingServerScreen)
      .OnSuccess([onCompleted = std::move(onCompleted)](const Server::StopGachaResponse& reply) {
        // The callback may be empty, and calling an empty std::function would throw.
        if (onCompleted) onCompleted(reply.newState);
      })
      .OnFail(&EconomyFatalError::Report);
}

void UC_CollectGachaItem::Collect(
    const std::string& gachaId,
    std::function<void(const Server::CollectGachaItemResponse&)> onCompleted) {
  auto body = std::make_shared<Server::CollectGachaItemRequest>();
  body->gachaId = gachaId;
  Send<Server::CollectGachaItemRequest, Server::CollectGachaItemResponse>(
      ServerMethods::CollectGachaItem, body, CallOptions::NoWaitingServerScreen)
      .OnSuccess(
          [onCompleted = std::move(onCompleted)](const Server::CollectGachaItemResponse& reply) {
            // The callback gets a reference to the whole reply; a caller that needs it later
            // should keep a copy.
            if (onCompleted) onCompleted(reply);
          })
      .OnFail(&EconomyFatalError::Report);
}

// The price comes with the reply's wheel, so the amount debited is the one the server reports, not
// one the caller passes in. Unlike paying, this shows the waiting screen.
void UC_RefillGacha::Refill(const std::string& gachaId,
                            std::function<void(const Server::RouletteGachaInfo&)> onCompleted) {
  auto body = std::make_shared<Server::RefillGachaRequest>();
  body->gachaId = gachaId;
  Send<Server::RefillGachaRequest, Server::RefillGachaResponse>(
      ServerMethods::RefillGacha, body, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([onCompleted = std::move(onCompleted)](const Server::RefillGachaResponse& reply) {
        // No test of onCompleted is needed here: DebitThen makes it, and a refill without a
        // callback is still debited.
        DebitThen(reply.rouletteInfo, onCompleted);
      })
      .OnFail(&EconomyFatalError::Report);
}

void UC_CompleteGacha::Complete(
    const std::string& gachaId,
    std::function<void(const std::vector<Server::RewardInfo>&)> onCompleted) {
  auto body = std::make_shared<Server::CompleteGachaRequest>();
  body->gachaId = gachaId;
  Send<Server::CompleteGachaRequest, Server::CompleteGachaResponse>(
      ServerMethods::CompleteGacha, body, CallOptions::ShowWaitingServerScreen)
      .OnSuccess(
          [onCompleted = std::move(onCompleted)](const Server::CompleteGachaResponse& reply) {
            // Only the rewarded items are passed on, and nothing is debited at this step.
            if (onCompleted) onCompleted(reply.rewardedItems);
          })
      .OnFail(&EconomyFatalError::Report);
}

}  // namespace zq
