// The request a tiered gacha's contract pays with: "CollectGacha" whose gacha request also names
// the tier chosen (contractQuality). The server reads every "CollectGacha" with this record;
// contractQuality stays 0 for the other gachas, which do not send it.
#pragma once

#include "records/gacha_records.h"

namespace zq::Server {

struct CollectTieredGachaRequest : ServerRequest {
  TieredGachaRequest gachaRequest;
  ZQ_RECORD_DERIVED(CollectTieredGachaRequest, ServerRequest, ZQ_FIELD(gachaRequest))
};

}  // namespace zq::Server
