#include "games/puzzles/Puzzle.h"

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "engine/math.h"
#include "games/puzzles/PuzzlePiece.h"

namespace {
constexpr float kSplitScale = 1.3f;
constexpr float kSplitSeconds = 1.5f;
}  // namespace

void Puzzle::OnStart() {
    static const engine::Template none;
    LoadPuzzle(_catSprites, _solidPrefabs.empty() ? none : _solidPrefabs[0]);
}

void Puzzle::LoadPuzzle(const SpriteSet& array, const engine::Template& GO) {
    for (size_t i = 0; i < _pieces.size(); ++i) {
        if (!_pieces[i]) continue;
        if (auto* r = _pieces[i]->Get<engine::SpriteRenderer>()) {
            r->enabled = true;
            if (i < array.size()) r->sprite = array[i];
        }
    }
    if (_cantralPiece) {
        if (auto* r = _cantralPiece->Get<engine::SpriteRenderer>()) {
            if (array.size() > 8) r->sprite = array[8];
            r->enabled = true;
        }
    }
    _puzzleSolidPrefab = GO;
    StartRoutine(SplitPuzzle(0));
}

engine::Routine Puzzle::SplitPuzzle(float delay) {
    co_await engine::Wait{delay};
    if (_puzzleAnim) _puzzleAnim->SetTrigger("Show");
    co_await engine::Wait{2};

    // The pieces draw apart together; the centre keeps its size.
    for (engine::Easing ease(kSplitSeconds); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        for (engine::GameObject* p : _pieces) {
            if (!p) continue;
            p->localScale.x = engine::Approach(p->localScale.x, kSplitScale, f);
            p->localScale.y = engine::Approach(p->localScale.y, kSplitScale, f);
        }
        co_await engine::NextFrame();
    }

    for (engine::GameObject* p : _pieces)
        if (auto* piece = p ? p->Get<PuzzlePiece>() : nullptr) piece->StartRoutine(piece->Rotate(0, true));
}

engine::Routine Puzzle::HidePuzzle() {
    // Held across the pause as a Ref: the whole picture is the one object this scene destroys
    // while it plays, so nothing may keep a plain pointer to it.
    engine::Ref<engine::GameObject> solid;
    if (_puzzleSolidPrefab) solid = &world().Instantiate(_puzzleSolidPrefab);

    switch (MiniGameController::Score) {
        case 8: PlaySoundIfPresent(SoundNames::laugh03); break;
        case 16: PlaySoundIfPresent(SoundNames::laugh01); break;
        case 24: PlaySoundIfPresent(SoundNames::laugh02); break;
        case 32: PlaySoundIfPresent(SoundNames::laugh03); break;
        default: break;  // the last picture ends without a laugh
    }

    if (solid && _puzzleSolidParent) solid->SetParent(_puzzleSolidParent, true);
    for (engine::GameObject* p : _pieces)
        if (auto* r = p ? p->Get<engine::SpriteRenderer>() : nullptr) r->enabled = false;
    if (auto* r = _cantralPiece ? _cantralPiece->Get<engine::SpriteRenderer>() : nullptr) r->enabled = false;

    co_await engine::Wait{5};
    // The last picture is the finished work the win shows off: it stays in its frame.
    const int32_t score = MiniGameController::Score;
    if (score != 8 && score != 16 && score != 24 && score != 32) co_return;
    if (_puzzleAnim) _puzzleAnim->SetTrigger("Hide");
    co_await engine::Wait{1};
    if (solid) world().Destroy(*solid);

    auto next = [this](size_t i) -> const engine::Template& {
        static const engine::Template none;
        return i < _solidPrefabs.size() ? _solidPrefabs[i] : none;
    };
    switch (MiniGameController::Score) {
        case 8: LoadPuzzle(_coonSprites, next(1)); break;
        case 16: LoadPuzzle(_hareSprites, next(4)); break;
        case 24: LoadPuzzle(_squirrelSprites, next(3)); break;
        case 32: LoadPuzzle(_cat2Sprites, next(2)); break;
        default: break;  // after the fifth picture nothing more comes
    }
}
