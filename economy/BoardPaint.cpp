/*
 * Repaints a rider's board by swapping materials on its mesh renderers. BoardLook::Awake reads the
 * saved board number, collects the renderers that match the deck's material and hands them to
 * paint.
 */
#include "economy/BoardPaint.h"

#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

namespace board_paint {

// Parts are recognised by their current material, so collect them before painting; once painted
// with another material they no longer match.
std::vector<Ref<MeshRenderer>> deckParts(GameObject& model, const Material& deck) {
  std::vector<Ref<MeshRenderer>> parts;
  for (MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>(true))
    if (r->material == deck) parts.emplace_back(r);
  return parts;
}

void paint(const std::vector<Ref<MeshRenderer>>& parts, const std::vector<Material>& boards,
           int k) {
  if (k < 0 || k >= static_cast<int>(boards.size())) return;
  for (const Ref<MeshRenderer>& r : parts)
    if (MeshRenderer* m = r.get()) m->material = boards[k];
}

}  // namespace board_paint

void BoardLook::Awake() {
  Board = world().store().getInt(keys::Board);
  GameObject* model = BoardModel.get();
  GameObject* deck = Deck.get();
  const MeshRenderer* own = deck ? deck->getComponent<MeshRenderer>() : nullptr;
  if (!model || !own) return;
  // Saved board 3 takes Boards[2]; a saved 0 becomes index -1, which paint ignores.
  board_paint::paint(board_paint::deckParts(*model, own->material), Boards, Board - 1);
}

TV_COMPONENT(BoardLook) {
  t.field("BoardModel", &BoardLook::BoardModel);
  t.field("Deck", &BoardLook::Deck);
  t.field("Boards", &BoardLook::Boards);
  t.field("Board", &BoardLook::Board);
}

}  // namespace tv
