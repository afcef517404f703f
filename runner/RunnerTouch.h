#pragma once

namespace tv {
class Text;
class World;
}  // namespace tv

// What the stage runner and the endless runner read alike: the score kept in a label, and
// the hold that times a ramp jump.
namespace tv::runner {

// The label's whole text as a number; anything else counts 0 and writes a debug line.
int scoreLabel(World& world, const Text* label);

// A held pointer that did not start on a button, Space, Up or the pad's A.
bool jumpHeld(World& world, bool pointerOnUi);

}  // namespace tv::runner
