// Static events: multicast callbacks with no arguments, held by a class. Adding or removing
// handlers while the event is being raised is safe; handlers added during a raise wait for the next.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace ra {

/// A multicast event of handlers with no arguments, raised in the order they were added.
class StaticEvent {
 public:
  /// What an event calls.
  using Handler = std::function<void()>;
  /// Returns an id for remove().
  int add(Handler handler);
  /// Removes the handler of an id; an unknown or removed id does nothing.
  void remove(int id);
  /// Removes every handler.
  void clear() { handlers_.clear(); }
  /// Calls each handler present when the raise began and not removed since.
  void raise();
  /// True when no handler is added.
  bool empty() const { return handlers_.empty(); }
  /// Number of handlers added.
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
  /// Connected to nothing.
  EventConnection() = default;
  /// Adds handler to event, removed again when this connection ends.
  EventConnection(StaticEvent& event, StaticEvent::Handler handler)
      : event_(&event), id_(event.add(std::move(handler))) {}
  /// Takes over o's handler; o is left connected to nothing.
  EventConnection(EventConnection&& o) noexcept : event_(o.event_), id_(o.id_) { o.event_ = nullptr; }
  /// Removes this connection's handler, then takes over o's.
  EventConnection& operator=(EventConnection&& o) noexcept {
    disconnect();
    event_ = o.event_;
    id_ = o.id_;
    o.event_ = nullptr;
    return *this;
  }
  /// Removes the handler.
  ~EventConnection() { disconnect(); }
  /// Removes the handler now; later calls do nothing.
  void disconnect() {
    if (event_) event_->remove(id_);
    event_ = nullptr;
  }
  /// True while a handler is held.
  bool connected() const { return event_ != nullptr; }

 private:
  StaticEvent* event_ = nullptr;
  int id_ = 0;
};

}  // namespace ra
