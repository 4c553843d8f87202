// Base of everything a Ref can point at. An object's life token dies with it, which is how weak
// references learn that their target is gone without ever touching freed memory.
#pragma once
#include <cstdint>
#include <memory>

namespace ra {

/// Base of nodes and components: a process-unique id and the life token Ref<T> watches.
class Object {
 public:
  /// Takes the next id; alive.
  Object();
  /// Ends the life token: every Ref to it reads as missing.
  virtual ~Object();
  /// Not copyable: an object is one thing with one id.
  Object(const Object&) = delete;
  /// Not copyable: an object is one thing with one id.
  Object& operator=(const Object&) = delete;

  /// Unique for the process; never reused.
  uint64_t instanceId() const { return id_; }
  /// Shared with every Ref to this object; expires when the object is destroyed.
  const std::shared_ptr<const char>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<const char> life_;
  uint64_t id_;
};

}  // namespace ra
