/*
 * Brings a group of pieces into play through a chain of routines: Show fades the pictures in, Jump
 * moves the group to its playing height, and SetTargets spreads the pieces over their slots and
 * makes them pickable. Each routine starts the next as its last act, so a caller needs only Show.
 * Groups without IsFirst wait for such a call, which PickbleSizes::NextStep makes.
 */
#include "games/puzzles/SizesController.h"

#include "core/MasterAudioMiniController.h"
#include "engine/services.h"
#include "framework/Pickable.h"
#include "games/household/RandomizeTargerts.h"
#include "games/household/Randomizer.h"
#include "engine/math.h"

namespace {
constexpr float kFadeSeconds = 1;
constexpr float kJumpSeconds = 1;
constexpr float kPlayingHeight = -5;
constexpr float kGlideSeconds = 1;
constexpr float kGlideShare = 0.4f;  // of the remaining way, every frame
}  // namespace

void SizesController::OnStart() {
    if (IsFirst) StartRoutine(Show());
}

engine::Routine SizesController::Show() {
    if (_shapes) _shapes->SetActive(true);
    // The pictures fade one after another, so three take about three seconds. A null entry still
    // plays its sound and takes its second.
    for (engine::SpriteRenderer* r : _objRenders) {
        PlaySoundIfPresent(SoundNames::bubbleeffectcreate);
        float elapsed = 0;
        for (;;) {
            elapsed += world().time().deltaTime;
            // The cap matters on the last pass: an elapsed of 1.02 gives an alpha of exactly 1
            // before the loop ends.
            if (r) r->color.a = std::min(1.0f, elapsed);
            if (elapsed >= kFadeSeconds) break;
            co_await engine::EndOfFrame();
        }
    }
    // The move up is always the group's own, whoever ran the appearance.
    StartRoutine(Jump());
}

engine::Routine SizesController::Jump() {
    PlaySoundIfPresent(SoundNames::magic_puzzle_02);
    engine::GameObject& self = gameObject();
    for (engine::Easing ease(kJumpSeconds); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        engine::Vec3 p = self.Position();
        // Only the height changes, so the group keeps its x and z.
        p.y = engine::Approach(p.y, kPlayingHeight, f);
        self.SetPosition(p);
        co_await engine::EndOfFrame();
    }
    StartRoutine(SetTargets());
}

engine::Routine SizesController::SetTargets() {
    // Piece i glides to Targets[i], so the order must be settled before the loop; a later shuffle
    // would send pieces to other slots midway.
    ShuffleObjects();
    float elapsed = world().time().deltaTime;
    co_await engine::EndOfFrame();
    for (;;) {
        for (size_t i = 0; i < _objects.size(); ++i) {
            engine::GameObject* obj = _objects[i];
            if (!obj) continue;
            // Looked up on every pass because a piece can be collected while the others are still
            // gliding.
            auto* piece = obj->Get<Pickable>();
            // A piece already dropped on its place stays there and stays out of play.
            if (piece && piece->IsCollected) continue;
            if (_randomizer && i < _randomizer->Targets.size() && _randomizer->Targets[i]) {
                engine::Vec3 p = obj->Position();
                const engine::Vec3 slot = _randomizer->Targets[i]->Position();
                // A gap of 10 shrinks to 6, then 3.6, then 2.16. The share is per frame and not
                // scaled by deltaTime, so the frame rate sets the pace.
                p.x += (slot.x - p.x) * kGlideShare;
                p.y += (slot.y - p.y) * kGlideShare;
                obj->SetPosition(p);
            }
            // Colliders and IsSet are switched on from the first pass, even for a piece without a
            // slot, so play does not wait for the glide to end.
            if (auto* c = obj->Get<engine::BoxCollider>()) c->enabled = true;
            if (piece) piece->IsSet = true;
        }
        if (elapsed >= kGlideSeconds) break;
        elapsed += world().time().deltaTime;
        co_await engine::EndOfFrame();
    }
}

void SizesController::ShuffleObjects() { Randomizer::Shuffle(world().random(), _objects, _tempGO, _posX, _posY); }
