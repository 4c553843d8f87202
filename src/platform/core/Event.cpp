#include "platform/core/Event.h"

#include <algorithm>

namespace ra {

int StaticEvent::add(Handler handler) {
  handlers_.push_back({nextId_, std::make_shared<Handler>(std::move(handler))});
  return nextId_++;
}

void StaticEvent::remove(int id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void StaticEvent::raise() {
  if (handlers_.empty()) return;
  // Raise over a snapshot; a handler removed during the raise is skipped if not yet reached.
  std::vector<Entry> snapshot = handlers_;
  for (const Entry& e : snapshot) {
    bool stillThere =
        std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.id == e.id; });
    if (stillThere) (*e.fn)();
  }
}

}  // namespace ra
