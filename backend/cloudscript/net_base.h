// Net_Base: base of the pooled network callers and sources (the cloud-script caller, the login
// source). A pooled object lent for one operation; what it sends is built afresh for each call
// and handed to the web request system by value, so nothing of a previous call goes out again.
#pragma once

#include "frame/pool/poolable_class.h"

namespace zq {

class Net_Base : public PoolableClass {};

}  // namespace zq
