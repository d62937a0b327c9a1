/*
 * Brings waiting pieces into play through short routines that wait, pick a piece and animate it.
 * The SetObject overloads choose the piece, at random or by index, and start the matching
 * ShowPickable; ShowPickableFromSides is given its piece directly. Setting IsSet is what lets a
 * piece's own hint loop begin to offer it. _counter is shared by both SetObject overloads and
 * limits how often a placed piece may lead to another draw.
 */
#include "framework/PickableController.h"

#include <algorithm>

#include "core/MasterAudioMiniController.h"
#include "engine/render.h"
#include "engine/services.h"
#include "framework/Pickable.h"

using engine::Vec3;

namespace {
// Past this many redraws a presenter stops drawing for the rest of the scene.
constexpr int32_t kRedrawLimit = 256;

bool InRange(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }
}  // namespace

using engine::Approach;

void PickableController::OnStart() {
    _counter = 0;
    NextPatchNum = 0;
    // Taken once here; pieces added to the list later do not change it.
    MaxPatchNum = static_cast<int32_t>(_objects.size());
}

engine::Routine PickableController::SetObject(float delay, float posY) {
    co_await engine::Wait{delay};
    if (_counter > kRedrawLimit) co_return;
    if (_objects.empty()) co_return;
    _rnd = world().random().Range(0, static_cast<int>(_objects.size()));
    // A null slot ends the call without another draw.
    if (!InRange(_rnd, _objects.size()) || !_objects[_rnd]) co_return;
    Pickable* piece = _objects[_rnd];
    if (piece->IsCollected) {
        // No list of free pieces is kept: a placed piece is simply drawn again next frame.
        StartRoutine(SetObject(0, posY));
        // Once all pieces are placed, every draw hits a collected one, and only this count ends
        // the chain. A count of 256 still draws; 257 stops.
        _counter += 1;
        co_return;
    }
    float endScale = _rndScale ? piece->startScaleX() : posY;
    StartRoutine(ShowPickable(endScale, _rnd));
    // Marked at once, without waiting for the growth to finish.
    piece->IsSet = true;
}

engine::Routine PickableController::ShowPickable(float endScale, int Num) {
    PlaySoundIfPresent(SoundNames::bubbleeffectcreate);
    co_await engine::NextFrame();
    const int count = static_cast<int>(_objects.size());
    // With 5 pieces, 0 to 4 show that piece, 5 shows nothing, and 6 or more show piece 0.
    if (Num > count) Num = 0;
    if (Num == count || !InRange(Num, _objects.size()) || !_objects[Num]) {
        co_await engine::Wait{5};
        co_return;
    }
    Pickable* piece = _objects[Num];
    engine::GameObject& obj = piece->gameObject();
    Vec3 scale = obj.localScale;
    for (engine::Easing ease(1.5f); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        scale.x = Approach(scale.x, endScale, f);
        scale.y = Approach(scale.y, endScale, f);
        // The scale is kept in a local copy and written whole, so changes made to it elsewhere
        // during the show are overwritten.
        obj.localScale = scale;
        piece->IsSet = true;
        co_await engine::NextFrame();
    }
    co_await engine::Wait{5};
}

// The move starts from wherever the piece stands and from its current alpha, half a second after
// the sound. A piece without a sprite renderer still slides, just without the fade.
engine::Routine PickableController::ShowPickableFromSides(float posX, float posY, int Num) {
    PlaySoundIfPresent(SoundNames::appearance);
    co_await engine::Wait{0.5f};
    const int count = static_cast<int>(_objects.size());
    if (Num > count) Num = 0;
    if (Num == count || !InRange(Num, _objects.size()) || !_objects[Num]) {
        co_await engine::NextFrame();
        co_return;
    }
    Pickable* piece = _objects[Num];
    engine::GameObject& obj = piece->gameObject();
    engine::SpriteRenderer* renderer = obj.Get<engine::SpriteRenderer>();
    Vec3 pos = obj.Position();
    engine::Color color = renderer ? renderer->color : engine::Color{};
    for (engine::Easing ease(1); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        pos.x = Approach(pos.x, posX, f);
        pos.y = Approach(pos.y, posY, f);
        color.a = Approach(color.a, 1, f);
        if (renderer) renderer->color = color;
        obj.SetPosition(pos);
        piece->IsSet = true;
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

engine::Routine PickableController::SetObject(float delay, float posY, int index, int x) {
    co_await engine::Wait{delay};
    // A bad index, an empty slot or a spent redraw limit shows nothing, but the routine still
    // lasts through the closing wait.
    if (_counter <= kRedrawLimit && InRange(index, _objects.size()) && _objects[index]) {
        Pickable* piece = _objects[index];
        if (piece->IsCollected) {
            StartRoutine(SetObject(0, posY));
            _counter += 1;
        } else {
            StartRoutine(ShowPickable(posY, index, x));
            piece->IsSet = true;
        }
    }
    co_await engine::Wait{5};
}

// Works in the parent's space, unlike the slide from the sides, which uses world positions. An
// index outside the list ends the routine rather than falling back to piece 0.
engine::Routine PickableController::ShowPickable(float posY, int Num, int x) {
    PlaySoundIfPresent(SoundNames::bubbleeffectcreate);
    co_await engine::Wait{0.5f};
    if (!InRange(Num, _objects.size()) || !_objects[Num]) co_return;
    Pickable* piece = _objects[Num];
    engine::GameObject& obj = piece->gameObject();
    Vec3 pos = obj.localPosition;
    // The column is set outright and only the height is eased, so the piece rises straight up.
    pos.x = static_cast<float>(x);
    for (engine::Easing ease(1.5f); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        pos.y = Approach(pos.y, posY, f);
        obj.localPosition = pos;
        piece->IsSet = true;
        co_await engine::NextFrame();
    }
    co_await engine::Wait{5};
}
