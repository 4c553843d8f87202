// A small level built from primitives (ground, props, capsule characters in palette colours) for
// benchmarks and look checks of the renderer; no game code involved.
#pragma once
#include <vector>

#include "platform/core/Color.h"

namespace ra {

class Engine;
class Node;

struct SampleScene {
  Node* camera = nullptr;
  Node* ground = nullptr;
  std::vector<Node*> characters;
  std::vector<Node*> props;
};

/// The bright casual palette the sample uses (also handy for tests).
const std::vector<Color>& samplePalette();

/// Builds a camera (tagged main), a sun, a ground and `characters` capsule people with a few props.
SampleScene buildSampleScene(Engine& engine, int characters);

/// Adds a confetti burst over the characters and a rope arm on the first character.
void addSampleEffects(Engine& engine, SampleScene& scene);

/// A rope arm from the character's right hand to a point up and to its right, drawn as a tube.
Node& addSampleRope(Engine& engine, Node& character);

/// Adds a screen canvas with a level title, an enemy counter and a progress bar.
void addSampleHud(Engine& engine);

/// One capsule person (body, head, eyes, arms, legs: 8 mesh renderers) under a new root node.
Node& buildCapsulePerson(Engine& engine, const char* name, Color body, Color skin);

}  // namespace ra
