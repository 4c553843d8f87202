// A static live-instance field of the game's design (`GameManager::GameManagerInstance`,
// `CoinManager::coinManager`, ...), held per engine. Within one engine it acts as the plain static
// it stands for: set when the component is created, never cleared, absent once the component is
// gone. With several engines in one process (tests, tools) each reads only its own instance, so an
// instance of another engine reads as absent instead of reaching across.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace ra {

template <class T>
/// A per-engine static instance of a T (see above).
class InstanceSlot {
 public:
  /// The instance that belongs to this engine, or null.
  T* get(const Engine& engine) const {
    for (const auto& [id, ref] : byEngine_)
      if (id == engine.id()) return ref.get();
    return nullptr;
  }
  /// The current engine's instance: for callers with no engine at hand.
  T* get() const {
    const Engine* e = Engine::current();
    return e ? get(*e) : nullptr;
  }
  /// The current engine's instance; asserts that it is there.
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a missing instance");
    return p;
  }
  /// The current engine's instance; asserts that it is there.
  T& operator*() const { return *operator->(); }
  /// True when the current engine has an instance.
  explicit operator bool() const { return get() != nullptr; }

  /// Clears the current engine's instance (tests that want none).
  InstanceSlot& operator=(std::nullptr_t) {
    const Engine* e = Engine::current();
    std::erase_if(byEngine_, [e](const auto& entry) {
      return (e && entry.first == e->id()) || !Engine::find(entry.first);
    });
    return *this;
  }
  /// Makes instance its engine's one (replacing an earlier one of that engine).
  InstanceSlot& operator=(T* instance) {
    assert(instance && static_cast<const Component*>(instance)->hasNode());
    const uint64_t id = static_cast<const Component*>(instance)->engine().id();
    std::erase_if(byEngine_, [id](const auto& e) { return e.first == id || !Engine::find(e.first); });
    byEngine_.emplace_back(id, Ref<T>(instance));
    return *this;
  }

 private:
  std::vector<std::pair<uint64_t, Ref<T>>> byEngine_;
};

}  // namespace ra
