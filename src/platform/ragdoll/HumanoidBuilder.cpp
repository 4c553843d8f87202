/*
 * Builds a humanoid under a root node from one table of bone proportions scaled by height. The
 * root gets a body and a capsule, then two sets of nodes are made: a nested skeleton that can be
 * animated, and a flat ragdoll of jointed bodies. The puppet's muscle list pairs each body with
 * the skeleton node of the same name. Both passes walk the table in order and look parents up by
 * name among what is already built.
 */
#include "platform/ragdoll/HumanoidBuilder.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ragdoll/Puppet.h"

namespace ra {

namespace {

enum class JointKind { Fixed, Cone, Hinge };

// One bone, in units of the height: rest position of its joint in the root's space, the collider
// around it and the joint to its parent. Capsules run along y from the joint by `length`
// (negative: downward).
struct BoneSpec {
  const char* name;
  // A parent must have an earlier row than its children, since its node and body are looked up
  // while the table is being walked.
  const char* parent;  // null: jointed to the root body
  Vector3 joint;
  // For a sphere this is the height of its centre above the joint; zero on a capsule selects the
  // sideways hip bar.
  float length;
  float radius;
  bool sphere;
  // Fraction of the mass setting: with a mass of 50, the pelvis at 0.16 weighs 8.
  float massShare;
  JointKind kind;
  Vector3 axis;                  // twist / hinge axis, local
  Vector3 swingAxis;             // cone joints
  float limitA, limitB, limitC;  // cone: swing1, swing2, twist; hinge: min, max
};

constexpr float kArmX = 0.13f, kLegX = 0.055f;

// One row a bone; kept a row per bone so the proportions read as a table.
// clang-format off
const BoneSpec kBones[] = {
    {"Pelvis", nullptr, {0, 0.53f, 0}, 0, 0.06f, false, 0.16f, JointKind::Fixed, {1, 0, 0}, {}, 0, 0, 0},
    {"Spine", "Pelvis", {0, 0.6f, 0}, 0.23f, 0.08f, false, 0.26f, JointKind::Cone, {0, 1, 0}, {0, 0, 1}, 30, 35, 30},
    {"Head", "Spine", {0, 0.84f, 0}, 0.08f, 0.07f, true, 0.08f, JointKind::Cone, {0, 1, 0}, {0, 0, 1}, 35, 40, 50},
    {"LeftUpperArm", "Spine", {-kArmX, 0.8f, 0}, -0.17f, 0.03f, false, 0.03f, JointKind::Cone, {0, -1, 0}, {0, 0, 1},
     100, 100, 45},
    {"LeftLowerArm", "LeftUpperArm", {-kArmX, 0.63f, 0}, -0.17f, 0.027f, false, 0.02f, JointKind::Hinge, {1, 0, 0},
     {}, -140, 5},
    {"RightUpperArm", "Spine", {kArmX, 0.8f, 0}, -0.17f, 0.03f, false, 0.03f, JointKind::Cone, {0, -1, 0}, {0, 0, 1},
     100, 100, 45},
    {"RightLowerArm", "RightUpperArm", {kArmX, 0.63f, 0}, -0.17f, 0.027f, false, 0.02f, JointKind::Hinge, {1, 0, 0},
     {}, -140, 5},
    {"LeftUpperLeg", "Pelvis", {-kLegX, 0.5f, 0}, -0.25f, 0.035f, false, 0.11f, JointKind::Cone, {0, -1, 0},
     {0, 0, 1}, 40, 90, 20},
    {"LeftLowerLeg", "LeftUpperLeg", {-kLegX, 0.25f, 0}, -0.25f, 0.033f, false, 0.07f, JointKind::Hinge, {1, 0, 0},
     {}, -5, 140},
    {"RightUpperLeg", "Pelvis", {kLegX, 0.5f, 0}, -0.25f, 0.035f, false, 0.11f, JointKind::Cone, {0, -1, 0},
     {0, 0, 1}, 40, 90, 20},
    {"RightLowerLeg", "RightUpperLeg", {kLegX, 0.25f, 0}, -0.25f, 0.033f, false, 0.07f, JointKind::Hinge, {1, 0, 0},
     {}, -5, 140},
};
// clang-format on

const char* const kExpressions[] = {"Normal", "Happy", "Sad", "Cranky", "Dead"};

const BoneSpec* spec(const std::string& name) {
  for (const BoneSpec& b : kBones)
    if (name == b.name) return &b;
  return nullptr;
}

// Girth thickens the radii and the hip bar but leaves limb lengths alone, so the colliders still
// span joint to joint.
void addCollider(Node& n, const BoneSpec& b, float h, float girth, int layer) {
  n.layer = layer;
  float r = b.radius * h * girth;
  if (b.sphere) {
    auto& s = n.addComponent<SphereCollider>();
    s.setRadius(r);
    s.setCenter({0, b.length * h, 0});
    return;
  }
  auto& c = n.addComponent<CapsuleCollider>();
  c.setRadius(r);
  if (b.length == 0) {  // the pelvis: a bar across the hips
    c.setDirection(0);
    c.setHeight(0.16f * h * girth);
    return;
  }
  c.setDirection(1);
  c.setHeight(std::fabs(b.length) * h);
  // Half the signed length puts the capsule's middle between the joints: an upper arm of -0.17 at
  // height 2 is 0.34 long and centred at y -0.17.
  c.setCenter({0, b.length * h * 0.5f, 0});
}

// Sets only what differs by kind; the caller fills in the axis and the connected body, which all
// kinds share.
Joint& addJoint(Node& n, const BoneSpec& b) {
  if (b.kind == JointKind::Fixed) return n.addComponent<FixedJoint>();
  if (b.kind == JointKind::Hinge) {
    auto& j = n.addComponent<HingeJoint>();
    j.useLimits = true;
    j.minAngle = b.limitA;
    j.maxAngle = b.limitB;
    return j;
  }
  auto& j = n.addComponent<ConeTwistJoint>();
  j.swingAxis = b.swingAxis;
  j.swing1Limit = b.limitA;
  j.swing2Limit = b.limitB;
  j.twistLimit = b.limitC;
  return j;
}

void buildSkeleton(Humanoid& out, float h) {
  for (const BoneSpec& b : kBones) {
    Node* parent = b.parent ? out.target(b.parent) : out.skeleton;
    // Nodes nest, so each takes its offset from the parent's joint: a lower arm at 0.63 under an
    // upper arm at 0.8 gets y -0.17 times the height.
    Vector3 parentJoint = b.parent ? spec(b.parent)->joint : Vector3{};
    parent->createChild(b.name).setLocalPosition((b.joint - parentJoint) * h);
  }
  // Hands have no table row and so no body; they only mark the end of the forearm, one forearm
  // length below the elbow.
  for (const char* side : {"Left", "Right"})
    out.target(std::string(side) + "LowerArm")
        ->createChild(std::string(side) + "Hand")
        .setLocalPosition({0, -0.17f * h, 0});
}

// The caller passes the head's physics body, so the face moves with the ragdoll rather than with
// the animated skeleton.
void buildFace(Humanoid& out, Node& head, float h) {
  Node& face = head.createChild("Face");
  face.setLocalPosition({0, 0.08f * h, 0.065f * h});  // on the front of the head sphere
  for (const char* e : kExpressions) {
    bool shown = std::string(e) == "Normal";  // the authored face is the normal one
    Node& eyes = face.createChild(std::string(e) + "Eyes", shown);
    eyes.setLocalPosition({0, 0.015f * h, 0});
    Node& mouth = face.createChild(std::string(e) + "Mouth", shown);
    mouth.setLocalPosition({0, -0.025f * h, 0});
    out.faces.push_back({e, &eyes, &mouth});
  }
}

// Only warns, and the build goes on; without a physics world there is no matrix to ask, so it
// stays silent.
void warnIfLayersCollide(Node& root, const HumanoidSettings& s) {
  auto* world = root.engine().findSubsystem<PhysicsWorld>();
  if (world && world->settings().layersCollide(s.rootLayer, s.muscleLayer))
    Log::warning(
        "HumanoidBuilder on \"" + root.path() + "\": rootLayer " + std::to_string(s.rootLayer) +
        " collides with muscleLayer " + std::to_string(s.muscleLayer) +
        "; the root's capsule will push the limbs it carries. Separate them in the collision matrix.");
}

}  // namespace

// Names come in table order, the same order in which buildHumanoid fills the puppet's muscle list.
const std::vector<std::string>& humanoidMuscleNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const BoneSpec& b : kBones) v.push_back(b.name);
    return v;
  }();
  return names;
}

// Usable during the build too, where it finds the muscles made so far; null before the ragdoll
// node exists.
Node* Humanoid::muscle(const std::string& bone) const { return ragdoll ? ragdoll->find(bone) : nullptr; }

Node* Humanoid::target(const std::string& bone) const {
  if (!skeleton) return nullptr;
  // Depth-first by name: the skeleton nests, so paths differ per bone.
  std::vector<Node*> open{skeleton};
  while (!open.empty()) {
    Node* n = open.back();
    open.pop_back();
    if (n->name == bone && n != skeleton) return n;
    // Pushed last to first so that the first child is popped first; the first match in that order
    // wins.
    for (int i = n->childCount() - 1; i >= 0; --i) open.push_back(n->child(i));
  }
  return nullptr;
}

Humanoid buildHumanoid(Node& root, const HumanoidSettings& s) {
  const float h = s.height;
  Humanoid out;
  out.root = &root;
  root.layer = s.rootLayer;
  out.rootBody = &root.addComponent<RigidBody>();
  out.rootBody->setMass(s.rootMass);
  out.rootBody->setConstraints(s.rootConstraints);
  // The root stands on the floor by a capsule around the whole body, like a character capsule.
  auto& rootShape = root.addComponent<CapsuleCollider>();
  rootShape.setRadius(0.11f * h * s.girth);
  rootShape.setHeight(h);
  rootShape.setCenter({0, 0.5f * h, 0});
  warnIfLayersCollide(root, s);

  // The skeleton has to be complete before the muscle loop, which looks up each muscle's target in
  // it.
  out.skeleton = &root.createChild("Skeleton");
  buildSkeleton(out, h);
  out.ragdoll = &root.createChild("Ragdoll");
  out.puppet = &out.ragdoll->addComponent<Puppet>();
  for (const BoneSpec& b : kBones) {
    // Muscles are siblings: each body writes its own world pose, none carries another.
    Node& n = out.ragdoll->createChild(b.name);
    // The full joint position, not an offset from the parent bone: at height 2 a lower arm sits at
    // y 1.26.
    n.setLocalPosition(b.joint * h);
    addCollider(n, b, h, s.girth, s.muscleLayer);
    auto& body = n.addComponent<RigidBody>();
    body.setMass(s.mass * b.massShare);
    body.setDrag(s.muscleDrag);
    body.setAngularDrag(s.muscleAngularDrag);
    Joint& j = addJoint(n, b);
    j.axis = b.axis;
    // The lookup result is used unchecked, which holds because the parent's row has already made
    // its muscle and body.
    j.connectedBody = b.parent ? out.muscle(b.parent)->getComponent<RigidBody>() : out.rootBody;
    Muscle m;
    m.name = b.name;
    m.node = n;
    m.target = out.target(b.name);
    m.joint = j;
    out.puppet->muscles.push_back(m);
  }
  buildFace(out, *out.muscle("Head"), h);
  // The animator sits on the skeleton, so it poses the muscles' targets and not the bodies
  // themselves.
  if (s.controller) {
    out.animator = &out.skeleton->addComponent<Animator>();
    out.animator->setController(s.controller);
  }
  return out;
}

// Settings are read as they stand at this call, so they must be filled in before it runs.
void HumanoidBuilder::onCreate() {
  humanoid_ = buildHumanoid(node(), settings);
}

}  // namespace ra
