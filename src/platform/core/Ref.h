// Weak reference to an Object: reads as missing once the target is destroyed, so game code never
// dereferences a dead object. Copying is cheap; no ownership is implied.
#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace ra {

template <class T>
/// A weak reference to a T (an Object): get() is null once the target is destroyed.
class Ref {
 public:
  /// Set to nothing.
  Ref() = default;
  /// Set to nothing.
  Ref(std::nullptr_t) {}
  /// To target (null: nothing).
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->lifeToken();
  }
  /// To target.
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  /// From a Ref to a type convertible to T.
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The target, or nullptr once it is destroyed (or was never set).
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  /// The target; asserts that it is still there.
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a missing Ref");
    return p;
  }
  /// The target; asserts that it is still there.
  T& operator*() const { return *operator->(); }
  /// True while the target is there.
  explicit operator bool() const { return get() != nullptr; }
  /// Same live target (two missing ones are equal).
  bool operator==(const Ref& o) const { return get() == o.get(); }
  /// The live target is o.
  bool operator==(const T* o) const { return get() == o; }
  /// True when the Ref was set to something, even if that is gone now.
  bool wasSet() const { return ptr_ != nullptr; }
  /// Set to nothing.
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
