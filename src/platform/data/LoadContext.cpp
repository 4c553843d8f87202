/*
 * Keeps track of where a load stands (file, JSON pointer, node scope), collects its errors and
 * queues the references that must wait for nodes to exist. Each deferred entry carries a copy of
 * that position, so resolveDeferred can report a dangling path where it was written. Reading goes
 * first, with balanced push and pop calls, and resolveDeferred follows; it runs nothing if there
 * is already an error.
 */
#include "platform/data/LoadContext.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Node.h"

namespace ra {

// In a template the whole path is handed to the first root; elsewhere the first segment names a
// root, so A/B/C looks in root A for B/C. Roots may share a name, so the search goes on when one
// lacks the rest.
Node* RefScope::find(std::string_view path) const {
  if (roots.empty()) return nullptr;
  if (templateRoot) return roots.front()->find(path);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (Node* r : roots)
    if (r->name == first)
      if (Node* n = r->find(rest)) return n;
  return nullptr;
}

LoadContext::LoadContext(std::string file, Engine* engine) : file_(std::move(file)), engine_(engine) {}

void LoadContext::push(std::string_view key) {
  // The length before the key is what pop cuts back to: from /a, pushing b/c gives /a/b~1c, and
  // popping resizes to 2.
  marks_.push_back(pointer_.size());
  pointer_ += '/';
  if (key.find_first_of("~/") == std::string_view::npos) {
    pointer_ += key;  // nearly every key: nothing to escape
    return;
  }
  for (char c : key) {
    if (c == '~')
      pointer_ += "~0";
    else if (c == '/')
      pointer_ += "~1";
    else
      pointer_ += c;
  }
}

void LoadContext::push(size_t index) {
  marks_.push_back(pointer_.size());
  pointer_ += '/';
  pointer_ += std::to_string(index);
}

void LoadContext::pop() {
  pointer_.resize(marks_.back());
  marks_.pop_back();
}

bool LoadContext::fail(std::string_view what) {
  std::string line = file_ + ": ";
  if (!pointer_.empty()) line += pointer_ + ": ";
  line += what;
  addError(std::move(line));
  return false;
}

// The same line is kept once, in the order first reported.
void LoadContext::addError(std::string line) {
  if (std::find(errors_.begin(), errors_.end(), line) == errors_.end()) errors_.push_back(std::move(line));
}

std::string LoadContext::errorText() const {
  std::string text;
  for (const auto& e : errors_) text += (text.empty() ? "" : "\n") + e;
  return text;
}

void LoadContext::defer(Resolver r) {
  // The first reference queued in a field creates its token and later ones share it, so beginField
  // can cancel them together.
  if (field_.first && !fieldToken_) {
    fieldToken_ = std::make_shared<bool>(true);
    fieldTokens_.emplace(std::pair<const void*, std::string>(field_.first, field_.second), fieldToken_);
  }
  deferred_.push_back({file_, pointer_, scope_, fieldToken_, std::move(r)});
}

void LoadContext::deferAction(std::function<void()> action) {
  defer([action = std::move(action)](LoadContext&) {
    action();
    return true;
  });
}

bool LoadContext::resolveDeferred() {
  // After an error the values that resolvers point into may be gone (a list that failed to read
  // is dropped whole); nothing of a failed load is committed, so they are dropped unread.
  if (!ok()) {
    deferred_.clear();
    return false;
  }
  bool good = true;
  std::string file = std::move(file_);
  std::string pointer = std::move(pointer_);
  auto marks = std::move(marks_);
  auto scope = std::move(scope_);
  // Indices: a resolver may queue more (a property setter behind its references), which moves
  // the list, so each entry is taken out before it runs.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    Deferred d = std::move(deferred_[i]);
    // The field was read again after this entry was queued, so its target may no longer be there.
    if (d.live && !*d.live) continue;
    file_ = std::move(d.file);
    pointer_ = std::move(d.pointer);
    // No marks belong to the restored pointer, so a resolver may pop only what it pushed itself.
    marks_.clear();
    scope_ = std::move(d.scope);
    // A failure does not stop the loop, so the remaining references are still checked and
    // reported.
    if (!d.fn(*this)) good = false;
  }
  deferred_.clear();
  file_ = std::move(file);
  pointer_ = std::move(pointer);
  marks_ = std::move(marks);
  scope_ = std::move(scope);
  return good;
}

Node* LoadContext::findNode(std::string_view path) const { return scope_ ? scope_->find(path) : nullptr; }

void LoadContext::beginField(const void* object, const std::string& name) {
  // A token is made only once the read queues a reference (defer); here the earlier read's
  // references, if any, are dropped.
  field_ = {object, name};
  fieldToken_.reset();
  // The queued entries share this flag, so clearing it makes resolveDeferred skip them.
  if (auto it = fieldTokens_.find(field_); it != fieldTokens_.end()) {
    *it->second = false;
    fieldTokens_.erase(it);
  }
}

// Sets the caller's position aside for a nested file, whose pointers start at its own root; the
// destructor puts it back, so nested scopes must end in reverse order.
LoadContext::FileScope::FileScope(LoadContext& ctx, std::string file, std::shared_ptr<RefScope> scope)
    : ctx_(ctx),
      file_(std::move(ctx.file_)),
      pointer_(std::move(ctx.pointer_)),
      marks_(std::move(ctx.marks_)),
      scope_(std::move(ctx.scope_)) {
  ctx.file_ = std::move(file);
  ctx.pointer_.clear();
  ctx.marks_.clear();
  ctx.scope_ = std::move(scope);
}

LoadContext::FileScope::~FileScope() {
  ctx_.file_ = std::move(file_);
  ctx_.pointer_ = std::move(pointer_);
  ctx_.marks_ = std::move(marks_);
  ctx_.scope_ = std::move(scope_);
}

std::string jsonKind(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    default:
      return "an unsupported value";
  }
}

}  // namespace ra
