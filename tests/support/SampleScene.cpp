/*
 * Builds a small showcase world in code: a camera, a sun, a ground plane, capsule people and
 * crates, with confetti, a rope and a HUD as additions. Control starts in buildSampleScene, which
 * hands the created nodes back in a SampleScene. addSampleEffects reads that scene to hang a rope
 * on its first character, so it comes after the build, while addSampleHud needs only the engine.
 * People and confetti draw their colours from one shared palette. Each call creates new nodes and
 * does not look for earlier ones.
 */
#include "support/SampleScene.h"

#include <cmath>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeBlueprint.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"
#include "platform/ropesim/RopeSolver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {

// Position and scale are local to the parent, so a whole figure moves and turns with its root. The
// renderer is returned so that the caller can still adjust the part, as the arms do for their
// tilt.
MeshRenderer& part(Node& parent, const char* name, PrimitiveMesh mesh, Vector3 pos, Vector3 scale,
                   MaterialRef m) {
  Node& n = parent.createChild(name);
  n.setLocalPosition(pos);
  n.setLocalScale(scale);
  auto& r = n.addComponent<MeshRenderer>();
  r.mesh = mesh;
  r.setSharedMaterial(std::move(m));
  return r;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so references to it stay
// valid. addSampleEffects divides by its size minus one, so it must keep at least two colours.
const std::vector<Color>& samplePalette() {
  static const std::vector<Color> palette{
      {0.98f, 0.36f, 0.36f, 1}, {0.30f, 0.70f, 0.98f, 1}, {1.0f, 0.78f, 0.22f, 1},  {0.42f, 0.85f, 0.45f, 1},
      {0.72f, 0.48f, 0.95f, 1}, {1.0f, 0.55f, 0.25f, 1},  {0.28f, 0.85f, 0.82f, 1}, {0.98f, 0.50f, 0.75f, 1}};
  return palette;
}

// The root sits at ground level with the parts above it, so placing it at y = 0 stands the person
// on the ground. The eyes are at negative z, which makes -z the side the face looks to. Parts of
// one colour share a material, so changing that material recolours them together.
Node& buildCapsulePerson(Engine& engine, const char* name, Color body, Color skin) {
  Node& root = engine.createNode(name);
  auto bodyMat = Material::make(ShaderKind::ToonLit, body, std::string(name) + " body");
  auto skinMat = Material::make(ShaderKind::ToonLit, skin, "skin");
  auto eyeMat = Material::make(ShaderKind::Unlit, {0.12f, 0.12f, 0.16f, 1}, "eyes");
  part(root, "Body", PrimitiveMesh::Capsule, {0, 1.25f, 0}, {0.7f, 0.45f, 0.55f}, bodyMat);
  part(root, "Head", PrimitiveMesh::Sphere, {0, 2.05f, 0}, {0.62f, 0.62f, 0.62f}, skinMat);
  part(root, "EyeL", PrimitiveMesh::Sphere, {-0.12f, 2.1f, -0.27f}, {0.09f, 0.12f, 0.06f}, eyeMat);
  part(root, "EyeR", PrimitiveMesh::Sphere, {0.12f, 2.1f, -0.27f}, {0.09f, 0.12f, 0.06f}, eyeMat);
  auto& armL = part(root, "ArmL", PrimitiveMesh::Capsule, {-0.45f, 1.3f, 0}, {0.18f, 0.32f, 0.18f}, bodyMat);
  // The two arms get opposite rolls, so their lower ends spread away from the body symmetrically.
  armL.node().setLocalEulerAngles({0, 0, -20});
  auto& armR = part(root, "ArmR", PrimitiveMesh::Capsule, {0.45f, 1.3f, 0}, {0.18f, 0.32f, 0.18f}, bodyMat);
  armR.node().setLocalEulerAngles({0, 0, 20});
  part(root, "LegL", PrimitiveMesh::Capsule, {-0.17f, 0.38f, 0}, {0.22f, 0.34f, 0.22f}, skinMat);
  part(root, "LegR", PrimitiveMesh::Capsule, {0.17f, 0.38f, 0}, {0.22f, 0.34f, 0.22f}, skinMat);
  return root;
}

SampleScene buildSampleScene(Engine& engine, int characters) {
  SampleScene s;
  Node& cam = engine.createNode("Main Camera");
  cam.tag = Camera::kMainTag;
  cam.setPosition({0, 7.5f, -16});
  // From height 7.5 a pitch of 20 degrees meets the ground 7.5 / tan 20 = 20.6 units ahead, near z
  // = 4.6, just behind the second row of characters.
  cam.setEulerAngles({20, 0, 0});
  cam.addComponent<Camera>().fieldOfView = 50;
  s.camera = &cam;

  Node& sun = engine.createNode("Sun");
  sun.setRotation(Quaternion::lookRotation(Vector3{0.45f, -0.8f, 0.55f}.normalized()));
  sun.addComponent<DirectionalLight>();

  Node& ground = engine.createNode("Ground");
  ground.setLocalScale({3, 1, 3});
  auto& g = ground.addComponent<MeshRenderer>();
  g.mesh = PrimitiveMesh::Plane;
  g.setSharedMaterial(Material::make(ShaderKind::ToonLit, {0.55f, 0.86f, 0.52f, 1}, "ground"));
  g.castShadows = false;
  s.ground = &ground;

  const auto& pal = samplePalette();
  Color skin{1.0f, 0.84f, 0.70f, 1};
  for (int i = 0; i < characters; ++i) {
    std::string name = "Character" + std::to_string(i);
    // Colours repeat once the palette is used up: with eight entries, character 8 gets the colour
    // of character 0.
    Node& c = buildCapsulePerson(engine, name.c_str(), pal[size_t(i) % pal.size()], skin);
    // Rows of five, centred on x = 0 and running away from the camera. Character 7 is third in the
    // second row: x = 2 * 2.2 - 4.4 = 0, z = 2.6.
    float x = float(i % 5) * 2.2f - 4.4f, z = float(i / 5) * 2.6f;
    c.setPosition({x, 0, z});
    // A repeatable scatter of headings from -30 to 29 degrees: characters 0, 1 and 2 get -30, 7
    // and -16.
    c.setEulerAngles({0, float(i * 37 % 60) - 30, 0});
    s.characters.push_back(&c);
  }
  auto crateMat = Material::make(ShaderKind::ToonLit, {0.96f, 0.66f, 0.38f, 1}, "crate");
  for (int i = 0; i < 3; ++i) {
    Node& p = engine.createNode("Crate" + std::to_string(i));
    p.setPosition({-5.5f + float(i) * 5.5f, 0.5f, -2.5f});
    p.setEulerAngles({0, float(i) * 25, 0});
    auto& r = p.addComponent<MeshRenderer>();
    r.setSharedMaterial(crateMat);
    s.props.push_back(&p);
  }
  return s;
}

}  // namespace ra

namespace ra {

void addSampleEffects(Engine& engine, SampleScene& scene) {
  // The node starts inactive and is switched on only after the particle system and its renderer
  // are fully set up, so the effect does not start with default settings.
  Node& fx = engine.createNode("Confetti", nullptr, false);
  fx.setPosition({0, 3.5f, 1});
  // Turns the node's forward axis straight up. The up hint has to be another axis, since one
  // parallel to the view direction would leave the roll undefined.
  fx.setRotation(Quaternion::lookRotation(Vector3::up(), Vector3::forward()));
  auto& ps = fx.addComponent<ParticleSystem>();
  ps.main.looping = false;
  ps.main.duration = 1;
  ps.main.startLifetime = MinMaxCurve(1.0f, 1.6f);
  ps.main.startSpeed = MinMaxCurve(4.0f, 7.0f);
  ps.main.startSize = MinMaxCurve(0.15f, 0.3f);
  ps.main.gravityModifier = 0.6f;
  ps.main.simulationSpace = SimulationSpace::World;
  ps.main.startColor.mode = MinMaxGradient::Mode::RandomColor;
  std::vector<Gradient::ColorKey> keys;
  const auto& pal = samplePalette();
  // Spreads the colours evenly over 0 to 1: with eight, the keys lie at 0, 1/7, 2/7 and so on up
  // to 1.
  for (size_t i = 0; i < pal.size(); ++i) keys.push_back({pal[i], float(i) / float(pal.size() - 1)});
  ps.main.startColor.gradient = Gradient(keys, {});
  ps.shape.angle = 40;
  ps.shape.radius = 0.3f;
  // No steady stream: the burst below is the only source of particles.
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {ParticleBurst{0, 60}};
  auto& pr = fx.addComponent<ParticleSystemRenderer>();
  pr.setSharedMaterial(Material::make(ShaderKind::Particle, Color::white(), "confetti"));
  fx.setActive(true);

  // A scene built with no characters gets the confetti but no rope.
  if (!scene.characters.empty()) addSampleRope(engine, *scene.characters.front());
}

}  // namespace ra

namespace ra {

namespace {

// Both anchors are the same point, so the size delta is the element's actual size and the position
// is an offset from that point of the parent.
Node& uiNode(Node& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos) {
  Node& n = parent.createChild(name);
  auto& r = n.addComponent<UIRect>();
  r.setAnchorMin(anchor);
  r.setAnchorMax(anchor);
  r.setSizeDelta(size);
  r.setAnchoredPosition(pos);
  return n;
}

TextElement& label(Node& n, const char* text, float size, Color color, std::shared_ptr<FontAsset> font) {
  auto& t = n.addComponent<TextElement>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.font = std::move(font);
  return t;
}

}  // namespace

void addSampleHud(Engine& engine) {
  auto bold = std::make_shared<FontAsset>();
  bold->file = "DejaVuSans-Bold.ttf";
  Node& root = engine.createNode("HUD");
  root.addComponent<Canvas>().sortOrder = 10;
  Node& title = uiNode(root, "Level", {0.5f, 1}, {900, 140}, {0, -150});
  label(title, "LEVEL 3", 110, Color::white(), bold);
  Node& shadow = uiNode(root, "LevelShadow", {0.5f, 1}, {900, 140}, {6, -158});
  label(shadow, "LEVEL 3", 110, {0.15f, 0.25f, 0.45f, 0.35f}, bold);
  // The shadow is created after the title, so it is moved to the front of the sibling list to be
  // drawn behind it.
  shadow.setSiblingIndex(0);
  Node& barBack = uiNode(root, "BarBack", {0.5f, 1}, {620, 44}, {0, -260});
  barBack.addComponent<Image>().color = {1, 1, 1, 0.55f};
  // Shares the anchor and position of the backing but is 20 narrower and 16 lower, which leaves a
  // rim of 10 at the sides and 8 above and below.
  Node& bar = uiNode(root, "Bar", {0.5f, 1}, {600, 28}, {0, -260});
  auto& fill = bar.addComponent<Image>();
  fill.color = {1.0f, 0.78f, 0.22f, 1};
  fill.imageType = Image::ImageType::Filled;
  fill.setFillAmount(0.6f);
  Node& enemies = uiNode(root, "Enemies", {0.5f, 0}, {900, 120}, {0, 220});
  label(enemies, "Enemies left: 10", 72, Color::white(), bold);
}

}  // namespace ra

namespace ra {

namespace {

// The tangents are opposite and equally long; dir must be a unit vector for them to measure 0.3.
RopeControlPoint ropePoint(const char* name, Vector3 p, Vector3 dir) {
  RopeControlPoint c;
  c.name = name;
  c.position = p;
  c.inTangent = dir * 0.3f;
  c.outTangent = dir * -0.3f;
  return c;
}

}  // namespace

// The hand point is read from the character's transform once, so place the character first: the
// rope does not follow it afterwards. The offset to the tip is in world axes, whatever way the
// character faces, and gives a span of about 3.53 units.
Node& addSampleRope(Engine& engine, Node& character) {
  Vector3 hand = character.transformPoint({0.55f, 1.25f, 0});
  Vector3 tip = hand + Vector3{3.2f, 1.4f, -0.5f};
  Node& solverNode = engine.createNode("RopeSolver");
  solverNode.addComponent<RopeSolver>();
  Node& ropeNode = solverNode.createChild("RopeArm");
  auto bp = std::make_shared<RopeBlueprint>();
  bp->resolution = 0.5f;
  bp->thickness = 0.12f;
  bp->clearPath();
  Vector3 d = (tip - hand).normalized();
  // These are world positions. They fit the blueprint because the solver and rope nodes are left
  // without a transform of their own.
  bp->insertControlPoint(0, ropePoint("Hook start", hand, d));
  bp->insertControlPoint(1, ropePoint("Hook end", tip, -d));
  bp->flushEvents();
  // Generation comes after the points and settings are in place, and before the rope receives the
  // blueprint.
  bp->generate();
  ropeNode.addComponent<Rope>().setBlueprint(bp);
  Node* ends[2] = {&engine.createNode("Shoulder"), &engine.createNode("Tip")};
  ends[0]->setPosition(hand);
  ends[1]->setPosition(tip);
  for (int i = 0; i < 2; ++i) {
    // One attachment for each end: the first particle group is tied to the Shoulder node and the
    // last to the Tip node, so moving those nodes is the way to move the rope's ends.
    auto& a = ropeNode.addComponent<ParticleAttachment>();
    a.target = ends[i];
    a.particleGroup =
        i == 0 ? ParticleAttachment::ParticleGroup::First : ParticleAttachment::ParticleGroup::Last;
  }
  ropeNode.addComponent<RopeExtrudedRenderer>().sides = 10;
  auto& mr = ropeNode.addComponent<MeshRenderer>();
  mr.mesh = PrimitiveMesh::Custom;
  mr.setSharedMaterial(Material::make(ShaderKind::ToonLit, {1.0f, 0.84f, 0.70f, 1}, "rope"));
  return ropeNode;
}

}  // namespace ra
