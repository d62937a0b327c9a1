/*
 * Each frame the ghost is enabled only while its piece is set and uncollected, with alpha scaled
 * from the piece's.
 */
#include "games/puzzles/BirdsFishesGhost.h"

void BirdsFishesGhost::OnFrame() {
    if (!_piece || !_ghost) return;
    const engine::SpriteRenderer* animal = _piece->renderer();
    const bool waiting = _piece->IsSet && !_piece->IsCollected;
    _ghost->enabled = waiting;
    if (waiting && animal) _ghost->color.a = _strength * animal->color.a;
}
