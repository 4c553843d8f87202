#include "platform/data/LoadContext.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace ra {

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
  std::string esc;
  for (char c : key) {
    if (c == '~')
      esc += "~0";
    else if (c == '/')
      esc += "~1";
    else
      esc += c;
  }
  pointer_.push_back(std::move(esc));
}

void LoadContext::push(size_t index) { pointer_.push_back(std::to_string(index)); }

void LoadContext::pop() { pointer_.pop_back(); }

std::string LoadContext::pointer() const {
  std::string p;
  for (const auto& part : pointer_) p += "/" + part;
  return p;
}

bool LoadContext::fail(std::string_view what) {
  std::string line = file_ + ": ";
  if (!pointer_.empty()) line += pointer() + ": ";
  line += what;
  addError(std::move(line));
  return false;
}

void LoadContext::addError(std::string line) {
  if (std::find(errors_.begin(), errors_.end(), line) == errors_.end()) errors_.push_back(std::move(line));
}

std::string LoadContext::errorText() const {
  std::string text;
  for (const auto& e : errors_) text += (text.empty() ? "" : "\n") + e;
  return text;
}

void LoadContext::defer(Resolver r) {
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
  std::string file = file_;
  auto pointer = pointer_;
  auto scope = scope_;
  // Indices: a resolver may queue more (a property setter behind its references).
  for (size_t i = 0; i < deferred_.size(); ++i) {
    Deferred d = deferred_[i];
    if (d.live && !*d.live) continue;
    file_ = d.file;
    pointer_ = d.pointer;
    scope_ = d.scope;
    if (!d.fn(*this)) good = false;
  }
  deferred_.clear();
  file_ = std::move(file);
  pointer_ = std::move(pointer);
  scope_ = std::move(scope);
  return good;
}

Node* LoadContext::findNode(std::string_view path) const { return scope_ ? scope_->find(path) : nullptr; }

void LoadContext::beginField(const void* object, const std::string& name) {
  auto& token = fieldTokens_[{object, name}];
  if (token) *token = false;
  token = std::make_shared<bool>(true);
  fieldToken_ = token;
}

LoadContext::FileScope::FileScope(LoadContext& ctx, std::string file, std::shared_ptr<RefScope> scope)
    : ctx_(ctx),
      file_(std::move(ctx.file_)),
      pointer_(std::move(ctx.pointer_)),
      scope_(std::move(ctx.scope_)) {
  ctx.file_ = std::move(file);
  ctx.pointer_.clear();
  ctx.scope_ = std::move(scope);
}

LoadContext::FileScope::~FileScope() {
  ctx_.file_ = std::move(file_);
  ctx_.pointer_ = std::move(pointer_);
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
