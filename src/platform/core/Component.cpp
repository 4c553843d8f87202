/*
 * Carries a component through its live states and owns the sequences it starts. Changes to the
 * enabled flag go through refreshLive, which compares the wanted state with live_ and calls the
 * hooks only on a change.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/BlockPool.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scheduler.h"

namespace ra {

void* Component::operator new(std::size_t size) { return blocks::take(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { blocks::give(p, size); }

Component::~Component() {
  // Sequences hold a raw owner pointer; end them before the owner goes.
  auto seqs = std::move(sequences_);
  for (SequenceState* s : seqs) {
    s->stop();
    s->scheduler->release(*s);
  }
}

Engine& Component::engine() const { return node_->engine(); }
const Time& Component::time() const { return node_->engine().time(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  refreshLive();
}

void Component::destroy() {
  if (destroyQueued_) return;
  node_->engine().queueDestroy(*this);
}

void Component::refreshLive() {
  bool nodeActive = node_->activeInHierarchy();
  if (nodeActive && !created_) {
    created_ = true;
    onCreate();
  }
  // A queued destroy counts as not wanted, so the engine's refresh just before removal leads to
  // onDisable.
  bool want = nodeActive && enabled_ && !destroyQueued_;
  if (want == live_) return;
  // Set before the hooks run, so a hook that calls setEnabled compares against the new state.
  live_ = want;
  Engine& e = node_->engine();
  if (want) {
    e.componentLive(*this, true);
    onEnable();
  } else {
    if (!sequences_.empty()) stopAllSequences();
    e.componentLive(*this, false);
    onDisable();
  }
}

SequenceHandle Component::startSequence(Sequence seq) {
  if (!live_) {
    Log::error("Sequence couldn't be started because the component \"" + typeName_ + "\" on \"" +
               node_->name + "\" is inactive");
    return {};
  }
  Scheduler& scheduler = engine().scheduler();
  // Finished sequences keep their slots until the next start, a stop or destruction; they are
  // released here.
  std::erase_if(sequences_, [&](SequenceState* s) {
    if (!s->finished) return false;
    scheduler.release(*s);
    return true;
  });
  SequenceState& state = scheduler.adopt(this, std::move(seq));
  // Recorded, and its handle made, before the first part runs, as that code may itself call
  // stopAllSequences.
  sequences_.push_back(&state);
  SequenceHandle h = scheduler.handle(state);
  state.resume();
  return h;
}

void Component::stopAllSequences() {
  // The list is emptied first, so a nested call during a stop cannot release the same slots twice.
  auto seqs = std::move(sequences_);
  sequences_.clear();
  for (SequenceState* s : seqs) {
    s->stop();
    s->scheduler->release(*s);
  }
}

size_t Component::runningSequenceCount() const {
  return size_t(std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->finished; }));
}

}  // namespace ra
