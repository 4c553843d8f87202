// Static events: multicast callbacks with no arguments, held by a class. Adding or removing
// handlers while the event is being raised is safe; handlers added during a raise wait for the next.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace ra {

class StaticEvent {
 public:
  using Handler = std::function<void()>;
  /// Returns an id for remove().
  int add(Handler handler);
  void remove(int id);
  void clear() { handlers_.clear(); }
  void raise();
  bool empty() const { return handlers_.empty(); }
  int size() const { return int(handlers_.size()); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> fn;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

/// Owns one handler on an event and removes it on destruction (members of components use this so a
/// destroyed component is never called).
class EventConnection {
 public:
  EventConnection() = default;
  EventConnection(StaticEvent& event, StaticEvent::Handler handler)
      : event_(&event), id_(event.add(std::move(handler))) {}
  EventConnection(EventConnection&& o) noexcept : event_(o.event_), id_(o.id_) { o.event_ = nullptr; }
  EventConnection& operator=(EventConnection&& o) noexcept {
    disconnect();
    event_ = o.event_;
    id_ = o.id_;
    o.event_ = nullptr;
    return *this;
  }
  ~EventConnection() { disconnect(); }
  void disconnect() {
    if (event_) event_->remove(id_);
    event_ = nullptr;
  }
  bool connected() const { return event_ != nullptr; }

 private:
  StaticEvent* event_ = nullptr;
  int id_ = 0;
};

}  // namespace ra
