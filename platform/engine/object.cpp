/*
 * Gives each new object its own token and the next id, from 1.
 */
#include "platform/engine/object.h"

namespace engine {

namespace {
int64_t next_instance_id = 1;
}  // namespace

Object::Object() : token_(std::make_shared<const int>(0)), id_(next_instance_id++) {}

Object::~Object() = default;

}  // namespace engine
