// Editor-wired events: a list of calls set up in data (target component and operation name, bound
// through the registry) plus listeners added by code, invoked in that order.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ra {

/// A list of calls with zero or one argument (Args), invoked in the order they were added.
template <class... Args>
class WiredEvent {
  static_assert(sizeof...(Args) <= 1, "wired events carry zero or one argument");

 public:
  /// One call of the list.
  using Fn = std::function<void(Args...)>;
  /// One call wired in data; target and method are kept for dumps and error messages.
  struct Call {
    /// Path of the node the call goes to, as the data wrote it; empty for a listener.
    std::string target;
    /// Registered name of the operation called; empty for a listener.
    std::string method;
    /// The bound call.
    Fn fn;
  };

  /// Appends a call wired in data (target node path and operation name, for dumps and errors).
  void addCall(std::string target, std::string method, Fn fn) {
    calls_.push_back({std::move(target), std::move(method), std::move(fn)});
  }
  /// Appends a call added by code.
  void addListener(Fn fn) { calls_.push_back({"", "", std::move(fn)}); }
  /// Removes every call and listener.
  void clear() { calls_.clear(); }
  /// Every call and listener, in invocation order.
  const std::vector<Call>& calls() const { return calls_; }
  /// Number of calls and listeners.
  int size() const { return int(calls_.size()); }

  /// Calls each entry with args, in order; calls added or removed meanwhile take effect next time.
  void invoke(Args... args) const {
    // A call may rewire this event; iterate over a copy.
    auto snapshot = calls_;
    for (const Call& c : snapshot)
      if (c.fn) c.fn(args...);
  }

 private:
  std::vector<Call> calls_;
};

}  // namespace ra
