/*
 * Turns a template file reference into a pool key and a factory that holds its own copy of the
 * reference; an empty reference leaves both unset, so valid() is false.
 */
#include "platform/pool/PoolTemplate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/TemplateRef.h"

namespace ra {

PoolTemplate::PoolTemplate(const TemplateRef& file) {
  if (file.empty()) return;
  key = "template:" + file.path();
  create = [file](Engine& engine, Node& stage) -> Node* {
    auto made = file.spawn(engine, &stage, {}, Quaternion::identity());
    if (made) return made.value();
    Log::error("ObjectPool: cannot spawn " + file.path() + ": " + made.error().message);
    return nullptr;
  };
}

}  // namespace ra
