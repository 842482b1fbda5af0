/*
 * Asks the server for the player's held rewards and passes the reply's list to each registered
 * output.
 */
#include "store/packs/uc_collect_store_pack_rewards.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "records/shop_records.h"
#include "store/packs/store_pack_outputs.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_CollectStorePackRewards::Claim(const std::string& id) {
  id_ = id;
  // The handler holds a shared reference, so the object outlives its caller while the reply is
  // pending; it must therefore be owned by a shared_ptr.
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::ConsumeMultipleResumeRewardsResponse>>()
      ->Call(ServerMethods::ConsumeMultipleResumeRewards, std::make_shared<Server::ServerRequest>(),
             CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self](const Server::ConsumeMultipleResumeRewardsResponse& reply) {
        // The scene may be gone when the reply arrives; then no output is called.
        if (Containers::Scene() == nullptr) return;
        for (const auto& output : Containers::ResolveAll<ICollectStorePackRewardsOutput>()) {
          output->OnClaimed(reply.rewardsInfo);
        }
      })
      .OnFail(EconomyFatalError::Report);
}

}  // namespace zq
