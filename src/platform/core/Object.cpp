/*
 * Gives each object its own life token and the next id, counting from 1.
 */
#include "platform/core/Object.h"

namespace ra {

static uint64_t g_nextId = 1;

Object::Object() : life_(std::make_shared<const char>(0)), id_(g_nextId++) {}
Object::~Object() = default;

}  // namespace ra
