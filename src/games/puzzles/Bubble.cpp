/*
 * Makes one request per run of SetObject: OnStart launches the first, and SearchObj launches
 * another after each correct tap.
 */
#include "games/puzzles/Bubble.h"

#include <algorithm>
#include <string>

#include "engine/services.h"
#include "games/puzzles/SearchObj.h"

namespace {
constexpr float kFirstAsk = 2;

// A null entry counts as found, so an empty slot is not asked for and does not keep the search
// going.
bool Found(const SearchObj* o) { return !o || o->IsCollected; }
}  // namespace

void Bubble::OnCreate() { _bubbleAnim = gameObject().Get<engine::Animator>(); }

void Bubble::OnStart() { StartRoutine(SetObject(kFirstAsk)); }

engine::Routine Bubble::SetObject(float delay) {
    co_await engine::Wait{delay};
    // An empty list also ends here, before the draw below would get an empty range.
    if (std::all_of(_objects.begin(), _objects.end(), Found)) co_return;

    const int a = world().random().Range(0, static_cast<int>(_objects.size()));
    world().log().Line(std::to_string(a));
    if (a < 0 || static_cast<size_t>(a) >= _objects.size() || Found(_objects[a])) {
        // A fresh draw over all objects next frame.
        StartRoutine(SetObject(0));
        co_return;
    }
    SearchObj* wanted = _objects[a];
    wanted->IsCurrent = true;
    if (_objSprite && wanted->Sprite) _objSprite->sprite = wanted->Sprite->sprite;
    if (_bubbleAnim) _bubbleAnim->SetTrigger("On");
}
