#include "games/puzzles/RandomCharClick.h"

#include "games/puzzles/RandomChar.h"

void RandomCharClick::OnPressEnd(bool over) {
    if (!over || !_charParent) return;
    _charParent->StartRoutineOn(gameObject(), _charParent->HideChar());
}
