// A presenter: owns a list of waiting pieces and brings one into play, growing it to a scale or
// sliding it in while it fades in. It marks the piece as presented (IsSet) and never decides the
// game's rules. Every operation returns a routine the caller starts; the redraws and shows the
// presenter starts itself run on its own object and go through the virtual slots, so overrides in
// a subclass apply to them too.
//
// A subclass that overrides one overload of SetObject or ShowPickable should add
// `using PickableController::SetObject;` (or ShowPickable) so the other overload stays visible.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world.h"

class Pickable;

class PickableController : public engine::Component {
public:
    // ---- scene data
    std::vector<Pickable*> _objects;  // the pieces, addressed by index
    bool _rndScale = false;           // grow a drawn piece to its own resting scale, not the caller's

    int32_t MaxPatchNum = 0;   // number of pieces, set when the scene starts
    int32_t NextPatchNum = 0;  // the next piece for callers that present pieces in order

    void OnStart() override;

    // After `delay` seconds draw a random piece and grow it to `posY` (a scale, despite the name);
    // an already placed piece is drawn again one frame later.
    virtual engine::Routine SetObject(float delay, float posY);
    // Grow piece `Num` to `endScale` over 1.5 s.
    virtual engine::Routine ShowPickable(float endScale, int Num);
    // Slide piece `Num` to world (posX, posY) over 1 s while it fades in.
    virtual engine::Routine ShowPickableFromSides(float posX, float posY, int Num);
    // After `delay` seconds show piece `index` at column `x` (a placed piece: a random redraw).
    virtual engine::Routine SetObject(float delay, float posY, int index, int x);
    // Raise piece `Num` at local column `x` to local height `posY` over 1.5 s.
    virtual engine::Routine ShowPickable(float posY, int Num, int x);

    // Read access for tests.
    int32_t counter() const { return _counter; }
    int32_t rnd() const { return _rnd; }

protected:
    int32_t _counter = 0;  // redraws so far; past 256 both SetObject operations stay silent
    int32_t _rnd = 0;      // the index drawn last
};
