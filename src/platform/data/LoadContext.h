// State of one load: the file being read, where in it we are (a JSON pointer), the errors found so
// far and the references waiting for every node of the file to exist. Errors read
// `FILE: /json/pointer: what was expected`; the loader commits nothing while any is recorded.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ra {

using Json = nlohmann::json;
class Engine;
class Node;

/// The nodes a reference path is resolved against: a scene's roots ("Root/Child"), or a template's
/// root ("" is the root itself, "Child/Sub" below it).
struct RefScope {
  std::vector<Node*> roots;
  bool templateRoot = false;
  /// Node at path, or null.
  Node* find(std::string_view path) const;
};

class LoadContext {
 public:
  /// file: path relative to the asset root, used in every error line. engine may be null when no
  /// nodes are built (data assets).
  explicit LoadContext(std::string file, Engine* engine = nullptr);

  const std::string& file() const { return file_; }
  Engine* engine() const { return engine_; }

  // ---- Position in the file ----
  void push(std::string_view key);
  void push(size_t index);
  void pop();
  /// The current JSON pointer, "" at the top.
  const std::string& pointer() const { return pointer_; }

  // ---- Errors ----
  /// Records "FILE: POINTER: what"; always returns false so codecs can `return ctx.fail(...)`.
  bool fail(std::string_view what);
  /// Records a finished error line (from a nested load of another file). A line already recorded
  /// is not repeated: a template's error would otherwise come once per instance.
  void addError(std::string line);
  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  /// Every error, one per line.
  std::string errorText() const;

  // ---- Deferred references ----
  using Resolver = std::function<bool(LoadContext&)>;
  /// Runs r after every node of the file exists, with this file, pointer and reference scope.
  void defer(Resolver r);
  /// Runs a plain action after the resolvers queued so far (setters of properties holding refs).
  void deferAction(std::function<void()> action);
  size_t deferredCount() const { return deferred_.size(); }
  /// Runs every pending resolver once; false if any failed.
  bool resolveDeferred();
  /// Node at a reference path in the current scope; null (and no error) when missing.
  Node* findNode(std::string_view path) const;
  bool hasScope() const { return scope_ != nullptr; }
  std::shared_ptr<RefScope> scope() const { return scope_; }

  /// Marks the start of reading one top-level field of an object: references that an earlier read
  /// of the same field queued (a template's value before an override) are dropped.
  void beginField(const void* object, const std::string& name);
  void endField() {
    field_ = {};
    fieldToken_.reset();
  }

  /// Switches to another file (a template) for the lifetime of the guard; errors and deferred
  /// references are shared.
  class FileScope {
   public:
    FileScope(LoadContext& ctx, std::string file, std::shared_ptr<RefScope> scope);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

   private:
    LoadContext& ctx_;
    std::string file_;
    std::string pointer_;
    std::vector<size_t> marks_;
    std::shared_ptr<RefScope> scope_;
  };
  void setScope(std::shared_ptr<RefScope> scope) { scope_ = std::move(scope); }

  /// Template files being instantiated, outermost first (cycle detection).
  std::vector<std::string>& templateChain() { return chain_; }

 private:
  struct Deferred {
    std::string file;
    std::string pointer;
    std::shared_ptr<RefScope> scope;
    std::shared_ptr<bool> live;  // false once the field was read again
    Resolver fn;
  };
  /// Orders fields by object and name, found by a name that is not copied.
  struct FieldLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.first != b.first) return std::less<const void*>()(a.first, b.first);
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  std::string file_;
  Engine* engine_;
  // The pointer as text, and where each pushed key or index starts in it.
  std::string pointer_;
  std::vector<size_t> marks_;
  std::vector<std::string> errors_;
  std::vector<Deferred> deferred_;
  std::shared_ptr<RefScope> scope_;
  // Tokens only of the fields whose reads queued references: most fields queue none, and a
  // field read again has only those to drop.
  std::map<std::pair<const void*, std::string>, std::shared_ptr<bool>, FieldLess> fieldTokens_;
  std::pair<const void*, std::string_view> field_;  // the field being read (object null: none)
  std::shared_ptr<bool> fieldToken_;
  std::vector<std::string> chain_;
};

/// Pushes a key or index for the lifetime of the guard.
class PointerScope {
 public:
  PointerScope(LoadContext& ctx, std::string_view key) : ctx_(ctx) { ctx.push(key); }
  PointerScope(LoadContext& ctx, size_t index) : ctx_(ctx) { ctx.push(index); }
  ~PointerScope() { ctx_.pop(); }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  LoadContext& ctx_;
};

/// Name of a JSON value's kind for messages ("a string", "an object", ...).
std::string jsonKind(const Json& v);

}  // namespace ra
