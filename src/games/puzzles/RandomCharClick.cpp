#include "games/puzzles/RandomCharClick.h"

#include "games/puzzles/RandomChar.h"

void RandomCharClick::OnPressEnd(bool over) {
    // A press that began on the friend ends it wherever the finger lifts: a small child's tap
    // slides.
    (void)over;
    if (!_charParent) return;
    _charParent->StartRoutineOn(gameObject(), _charParent->HideChar());
}
