// The touch list, kept the way a phone reports it. Front-ends feed pointer events between frames;
// at the start of every frame the list is rebuilt with one phase per finger. A mouse is finger 0.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase p);

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};  // screen pixels, y down
};

class Input {
public:
    // ---- host side, between frames
    void PointerDown(int id, Vec2 pos);
    void PointerMove(int id, Vec2 pos);
    void PointerUp(int id, Vec2 pos);
    void PointerCancel(int id);
    // Every finger on the screen is cancelled (the screen turned under it).
    void CancelAll();
    // While suspended (the game waits behind a full-screen picture) the touch list reports only
    // the cancelling of fingers that were down; new fingers are forgotten until they lift.
    void SetSuspended(bool on);
    bool suspended() const { return suspended_; }
    // The touch list empties without any end phase (focus lost, for example).
    void LoseAll();
    // Replaces the touch list of the next frame exactly (scripted input); later frames go back
    // to the pointer events.
    void ScriptNextFrame(std::vector<Touch> touches);

    // ---- game side
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Called by the world at the start of a frame.
    void Update();

private:
    enum class Ev { Down, Up, Cancel };
    struct Finger {
        int id;
        Vec2 pos, reported;
        bool down = false;      // reported as down at least once
        bool finished = false;  // its end was reported last frame
        std::deque<std::pair<Ev, Vec2>> queue;
    };
    Finger* FindFinger(int id);
    void UpdateTouches();

    std::vector<Finger> fingers_;
    // Where each id's newest finger sits in fingers_, so that a hand full of fingers costs no
    // more per event than one finger does.
    std::unordered_map<int, size_t> newest_;
    std::vector<Touch> touches_;
    bool scripted_ = false;
    bool suspended_ = false;
    std::vector<Touch> script_;
};

}  // namespace engine
