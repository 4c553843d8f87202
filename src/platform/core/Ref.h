// Weak reference to an Object: reads as missing once the target is destroyed, so game code never
// dereferences a dead object. Copying is cheap; no ownership is implied.
#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace ra {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->lifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The target, or nullptr once it is destroyed (or was never set).
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a missing Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  /// True when the Ref was set to something, even if that is gone now.
  bool wasSet() const { return ptr_ != nullptr; }
  void reset() { *this = Ref(); }

  /// Down-cast; missing when the target is not a U.
  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace ra
