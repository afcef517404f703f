#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace tv {

class MeshRenderer;

// How a board model wears a board: the parts that share the deck's material at load (deck,
// nose, tail) take board k's material, index = board number - 1.
namespace board_paint {

std::vector<Ref<MeshRenderer>> deckParts(GameObject& model, const Material& deck);
// Board k outside the list leaves the parts as they are.
void paint(const std::vector<Ref<MeshRenderer>>& parts, const std::vector<Material>& boards, int k);

}  // namespace board_paint

// On a rider: its board model wears the chosen board ("Board") from the moment it is made.
class BoardLook : public Component {
 public:
  ObjectHandle BoardModel;  // the model whose deck parts are painted
  ObjectHandle Deck;        // the part whose material marks the deck
  std::vector<Material> Boards;
  int Board = 0;

  void Awake() override;
};

}  // namespace tv
