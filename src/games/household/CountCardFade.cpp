/*
 * Copies the card's alpha to its companions every frame, leaving their own colours alone.
 */
#include "games/household/CountCardFade.h"

void CountCardFade::OnFrame() {
    if (!_card) return;
    for (auto* r : _companions)
        if (r) r->color.a = _card->color.a;
}
