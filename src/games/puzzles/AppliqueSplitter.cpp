/*
 * An animation event starts a timed routine that moves all pieces together, one step per frame,
 * and unlocks them along the way. Pieces and spots are matched by index.
 */
#include "games/puzzles/AppliqueSplitter.h"

#include "engine/render.h"
#include "framework/Pickable.h"
#include "engine/math.h"

namespace {
constexpr float kSplitSeconds = 1.5f;
}  // namespace

AppliqueSplitter::AppliqueSplitter() {
    // Called by an event of the picture's split animation.
    DefineOperation("Split", [this] { StartRoutine(Split()); });
}

engine::Routine AppliqueSplitter::Split() {
    // Lengthened up front, because the loop writes _pos by piece index.
    if (_pos.size() < _parts.size()) _pos.resize(_parts.size());
    for (engine::Easing ease(kSplitSeconds); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        for (size_t i = 0; i < _parts.size(); ++i) {
            engine::GameObject* part = _parts[i];
            if (!part) continue;
            // Each step starts from where the piece stands now, so _pos carries nothing over
            // between frames.
            _pos[i] = part->Position();
            // A piece without a spot stays where it is but is still unlocked below.
            if (i < _places.size() && _places[i]) _pos[i] = engine::ApproachXY(_pos[i], _places[i]->Position(), f);
            part->SetPosition(_pos[i]);
            // AppliquePiece::OnCreate turned its collider off, and this lets the piece be taken.
            if (auto* c = part->Get<engine::BoxCollider>()) c->enabled = true;
            if (auto* piece = part->Get<Pickable>()) piece->IsSet = true;
        }
        co_await engine::NextFrame();
    }
}
