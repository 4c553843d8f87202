#include "rope/RopeBrain.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "rope/RopeSettings.h"

namespace ra {

namespace {
/// Units per second of the keys and the retraction.
constexpr float kLengthSpeed = 2;
/// Length change of one strain step, units.
constexpr float kStrainStep = 0.25f;
}  // namespace

void RopeBrain::onCreate() {
  // The tint goes to the rope renderer's own instance when that renderer draws with the given
  // material (or none is given), so other users of a shared material keep their colour.
  RopeSettings* settings = getComponent<RopeSettings>();
  Rope* r = settings ? settings->rope.get() : nullptr;
  if (!r) return;
  if (auto* mr = r->node().getComponent<MeshRenderer>())
    if (!RopeMaterial || mr->sharedMaterial() == RopeMaterial) RopeMaterial = mr->materialInstance();
}

void RopeBrain::InitializeCursor() {
  rs = getComponent<RopeSettings>();
  rope = rs ? rs->rope.get() : nullptr;
  cursor = rope ? rope->node().getComponent<RopeCursor>() : nullptr;
  if (!cursor) return;
  cursor->cursorMu = CursorMu;
  cursor->sourceMu = SourceMu;
  cursor->direction = Direction;
}

void RopeBrain::changeBy(float delta) {
  Rope* r = rope.get();
  if (r->restLength() > 0 && cursor) cursor->ChangeLength(r->restLength() + delta);
}

void RopeBrain::onFrame() {
  if (!rope) return;
  const float step = kLengthSpeed * time().deltaTime;
  if (AutoRetractRope) changeBy(-step);
  const Input& in = engine().subsystem<InputSystem>().input();
  if (in.key("e")) {
    changeBy(step);
    Log::log("E");
  }
  if (in.key("q")) {
    changeBy(-step);
    Log::log("Q");
  }
  HandStrainColor();
}

void RopeBrain::HandStrainColor() {
  const float t = std::clamp(Strain, 0.0f, 1.0f);
  CurrentColor = NormalColor + (StrainedColor - NormalColor) * t;
  if (RopeMaterial) RopeMaterial->setColor(Material::kBaseColor, CurrentColor);
}

void RopeBrain::onPhysicsStep() {
  if (!AutoRetractRope) AutoChangelength();
}

void RopeBrain::AutoChangelength() {
  Rope* r = rope.get();
  if (!r) return;
  // A rope without length (not loaded yet, or retracted to nothing) has no strain to measure;
  // dividing by it would poison the smoothed strain for good.
  const float rest = r->restLength();
  if (rest > 0) Strain = r->currentLength() / rest - 1;
  const float s = std::clamp(time().deltaTime * 99.0f, 0.0f, 1.0f);
  LerpedStrain = LerpedStrain + (Strain - LerpedStrain) * s;
  if (!AutoExtendRope) return;
  if (LerpedStrain > MaxStrain)
    startSequence(AlterLength(true));
  else if (LerpedStrain < MinStrain)
    startSequence(AlterLength(false));
}

Sequence RopeBrain::AlterLength(bool increase) {
  co_await NextFrame{};
  Rope* r = rope.get();
  if (!r || !cursor) co_return;
  cursor->ChangeLength(r->currentLength() + (increase ? kStrainStep : -kStrainStep));
}

void RopeBrain::SuckRope() {
  AutoExtendRope = false;
  AutoRetractRope = true;
}

}  // namespace ra
