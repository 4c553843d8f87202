// Editor-wired events: a list of calls set up in data (target component and operation name, bound
// through the registry) plus listeners added by code, invoked in that order.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ra {

template <class... Args>
class WiredEvent {
  static_assert(sizeof...(Args) <= 1, "wired events carry zero or one argument");

 public:
  using Fn = std::function<void(Args...)>;
  /// One call wired in data; target and method are kept for dumps and error messages.
  struct Call {
    std::string target;
    std::string method;
    Fn fn;
  };

  void addCall(std::string target, std::string method, Fn fn) {
    calls_.push_back({std::move(target), std::move(method), std::move(fn)});
  }
  void addListener(Fn fn) { calls_.push_back({"", "", std::move(fn)}); }
  void clear() { calls_.clear(); }
  const std::vector<Call>& calls() const { return calls_; }
  int size() const { return int(calls_.size()); }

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
