/*
 * Turns scene and template files into staged nodes owned by a StagedScene, which discards them
 * unless commit or release takes them first. Both stage functions gather errors in one
 * LoadContext, resolve references after building, and only then test for success. loadScene and
 * instantiate build on them and finish the move into the scene.
 */
#include "platform/data/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

StagedScene::StagedScene(Engine& engine, std::string name, std::vector<Node*> roots, std::vector<bool> keep)
    : engine_(&engine), name_(std::move(name)), roots_(std::move(roots)), keep_(std::move(keep)) {
  // Pads the flags with false so that commit can index keep_ for every root; stageTemplate passes
  // none.
  keep_.resize(roots_.size(), false);
}

StagedScene::StagedScene(StagedScene&& o) noexcept
    : engine_(o.engine_), name_(std::move(o.name_)), roots_(std::move(o.roots_)), keep_(std::move(o.keep_)) {
  // Two owners of the same roots would discard them twice, so the source must end up empty.
  o.roots_.clear();
}

StagedScene::~StagedScene() { discard(); }

void StagedScene::discard() {
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) engine_->discardStaged(**it);
  roots_.clear();
}

std::vector<Node*> StagedScene::release() {
  auto roots = std::move(roots_);
  roots_.clear();
  return roots;
}

// The roots leave the member before any component gets a call, so neither the destructor nor a
// second commit touches them again.
void StagedScene::commit() {
  auto roots = std::move(roots_);
  roots_.clear();
  for (size_t i = 0; i < roots.size(); ++i) {
    engine_->commitStaged(*roots[i]);
    if (keep_[i]) roots[i]->keepAcrossLoads();
  }
}

namespace {

/// Destroys what a failed load left in staging and turns the errors into a Result.
Error failed(std::vector<Node*>& roots, Engine& engine, const LoadContext& ctx) {
  // Last root first, the reverse of the order they were built in.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) engine.discardStaged(**it);
  roots.clear();
  return makeError(ctx.errorText());
}

bool checkKeys(const Json& j, std::initializer_list<const char*> keys, const char* what, LoadContext& ctx) {
  if (!j.is_object()) return ctx.fail(std::string("expected ") + what);
  bool good = true;
  // Reports each unknown key at its own pointer, so one load shows them all.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
      PointerScope at(ctx, it.key());
      good = ctx.fail("unknown key \"" + it.key() + "\" of a scene file (expected name, nodes)");
    }
  return good;
}

}  // namespace

Result<StagedScene> SceneLoader::stageScene(const std::string& path) {
  LoadContext ctx(path, &engine_);
  std::vector<Node*> roots;
  std::vector<bool> keep;
  const ProjectSettings* project = AssetDatabase::instance().project(&ctx);
  auto json = AssetDatabase::instance().readJson(path, ctx);
  // Tested only after both reads, so broken settings and a broken scene file are reported
  // together.
  if (!project || !json) return failed(roots, engine_, ctx);
  const Json& j = *json;
  std::string name;
  if (checkKeys(j, {"name", "nodes"}, "a scene file {\"name\": \"...\", \"nodes\": [...]}", ctx)) {
    if (auto n = j.find("name"); n != j.end()) {
      PointerScope at(ctx, "name");
      FieldCodec<std::string>::read(*n, name, ctx);
    }
    auto scope = std::make_shared<RefScope>();
    // Set before any node is built. The loop below adds each finished root, so the scope lists
    // them all when resolveDeferred runs.
    ctx.setScope(scope);
    NodeBuilder builder(ctx, *project);
    PointerScope at(ctx, "nodes");
    auto nodes = j.find("nodes");
    if (nodes == j.end() || !nodes->is_array()) {
      ctx.fail("expected a list of nodes");
    } else {
      for (size_t i = 0; i < nodes->size(); ++i) {
        PointerScope atIndex(ctx, i);
        bool k = false;
        // A node that gives null is skipped and the loop goes on, collecting errors from later
        // nodes too. Pushing to roots and keep together keeps their indices matched.
        if (Node* n = builder.build((*nodes)[i], engine_.stagingRoot(), true, &k)) {
          roots.push_back(n);
          keep.push_back(k);
          scope->roots.push_back(n);
        }
      }
    }
  }
  // Waits until the whole tree exists, since a reference may name a node further down the file.
  // Resolving can fail as well, so ctx is tested afterwards.
  ctx.resolveDeferred();
  if (!ctx.ok()) return failed(roots, engine_, ctx);
  return StagedScene(engine_, std::move(name), std::move(roots), std::move(keep));
}

Result<StagedScene> SceneLoader::stageTemplate(const std::string& path) {
  LoadContext ctx(path, &engine_);
  std::vector<Node*> roots;
  const ProjectSettings* project = AssetDatabase::instance().project(&ctx);
  auto json = AssetDatabase::instance().readJson(path, ctx);
  if (!project || !json) return failed(roots, engine_, ctx);
  NodeBuilder builder(ctx, *project);
  if (Node* root = builder.buildTemplate(path, *json, engine_.stagingRoot())) roots.push_back(root);
  ctx.resolveDeferred();
  if (!ctx.ok()) return failed(roots, engine_, ctx);
  return StagedScene(engine_, "", std::move(roots), {});
}

Result<std::string> SceneLoader::loadScene(const std::string& path) {
  auto staged = stageScene(path);
  if (!staged) return staged.error();
  std::string name = staged->name();
  staged->commit();
  return name;
}

Result<Node*> SceneLoader::instantiate(const std::string& path, Node* parent, Vector3 position,
                                       Quaternion rotation) {
  auto staged = stageTemplate(path);
  if (!staged) return staged.error();
  Node* root = staged->roots().front();
  // The pose is set while staged so that onCreate already sees the final world pose.
  if (parent) {
    // Converts the world position to the parent's space: under an unrotated, unscaled parent at
    // (10, 0, 0), a position of (12, 0, 0) becomes (2, 0, 0).
    root->setLocalPosition(parent->inverseTransformPoint(position));
    // Removes the parent's rotation from the wanted one: with both at 90 degrees about Y, the
    // local rotation is identity. Normalizing takes out rounding error.
    root->setLocalRotation((parent->rotation().inverse() * rotation).normalized());
    // Ownership has to end here, or the destructor of staged would discard the node on return,
    // when it already hangs under parent.
    staged->release();
    root->setParent(parent, false);  // from staging straight under parent: activates there
  } else {
    root->setLocalPosition(position);
    root->setLocalRotation(rotation);
    staged->commit();
  }
  return root;
}

}  // namespace ra
