// Impact sounds: loudness by relative speed, and a rattle of contacts makes one sound.
#include <gtest/gtest.h>

#include "effects/ImpactSound.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Contact.h"

namespace ra {
namespace {

TEST(ImpactSound, LoudnessRisesWithTheRelativeSpeedAndRattlesAreDropped) {
  Engine engine;
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  audio.startCapture();
  auto& impact = engine.createNode("Crate").addComponent<ImpactSound>();
  impact.Clip = "sounds/impact.wav";
  impact.MinRelativeSpeed = 3;
  impact.FullVolumeSpeed = 12;
  impact.MinInterval = 0.1f;
  struct Case {
    float speed, loudness;
  };
  for (Case c : std::vector<Case>{{2.9f, 0}, {3, 0.25f}, {6, 0.5f}, {12, 1}, {40, 1}})
    EXPECT_FLOAT_EQ(impact.loudness(c.speed), c.loudness) << c.speed;

  auto hit = [&](float speed) {
    ContactInfo contact;
    contact.relativeVelocity = Vector3{0, -speed, 0};
    impact.onContactBegin(contact);
  };
  engine.frame(0.2f);
  hit(2);  // too soft
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
  hit(8);
  hit(8);  // the same instant: a rattle
  EXPECT_EQ(audio.mixer().voiceCount(), 1u);
  engine.frame(0.15f);
  hit(8);
  EXPECT_EQ(audio.mixer().voiceCount(), 2u);
}

}  // namespace
}  // namespace ra
