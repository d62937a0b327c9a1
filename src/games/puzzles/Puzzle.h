// The jigsaw: a picture cut into eight turnable pieces around a fixed centre. A picture comes up,
// splits apart and its pieces turn away from upright; the child taps them back. Five pictures
// follow one another; the piece that completes a picture shows it whole with a laugh and, after a
// pause, brings the next one.
#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/render.h"
#include "engine/world.h"

class Puzzle : public engine::Component {
public:
    using SpriteSet = std::vector<const engine::Sprite*>;

    // ---- scene data
    std::vector<engine::GameObject*> _pieces;          // the eight turnable pieces, in sprite order
    engine::GameObject* _cantralPiece = nullptr;       // the fixed centre; takes sprite 8
    engine::GameObject* _puzzleSolidParent = nullptr;  // holds the whole picture while it shows
    engine::Animator* _puzzleAnim = nullptr;           // "Show" and "Hide"
    SpriteSet _catSprites, _coonSprites, _squirrelSprites, _cat2Sprites, _hareSprites;
    std::vector<engine::Template> _solidPrefabs;        // the whole pictures, at least five

    void OnStart() override;

    // Puts a picture set on the pieces and splits it; orientation and scale are left as they are.
    void LoadPuzzle(const SpriteSet& array, const engine::Template& GO);
    // The whole picture, a laugh, a pause and the next picture; run by the piece that completed it.
    engine::Routine HidePuzzle();

    // Read access for tests.
    const engine::Template& solidPrefab() const { return _puzzleSolidPrefab; }

private:
    engine::Routine SplitPuzzle(float delay);

    engine::Template _puzzleSolidPrefab;  // the whole picture of the picture in play
};
