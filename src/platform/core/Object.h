// Base of everything a Ref can point at. An object's life token dies with it, which is how weak
// references learn that their target is gone without ever touching freed memory.
#pragma once
#include <cstdint>
#include <memory>

namespace ra {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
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
