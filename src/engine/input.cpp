/*
 * Turns pointer events that arrive between frames into the touch list the game reads. The Pointer
 * methods only queue events or move a finger's position; Update then takes at most one queued
 * event from each finger, so a down and an up in the same gap come out in separate frames. A
 * finished finger stays in fingers_ until a later UpdateTouches drops it and rebuilds newest_,
 * whose indexes the erasing has shifted. During a scripted frame the queues wait.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

const char* TouchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

Input::Finger* Input::FindFinger(int id) {
    // The newest finger with this id, while it has not yet finished. An older one with the same
    // id has always had its end queued (a new down cancels the old touch).
    auto at = newest_.find(id);
    if (at == newest_.end()) return nullptr;
    Finger& f = fingers_[at->second];
    // A finger whose queue ends in Up or Cancel counts as gone even before that end is reported,
    // so later moves and ups for its id are ignored.
    if (f.finished || (!f.queue.empty() && f.queue.back().first != Ev::Down)) return nullptr;
    return &f;
}

void Input::PointerDown(int id, Vec2 pos) {
    if (Finger* f = FindFinger(id)) {
        // A second down without an up: treat the old touch as cancelled.
        f->queue.emplace_back(Ev::Cancel, f->pos);
    }
    Finger nf{id, pos, pos, false, false, {}};
    nf.queue.emplace_back(Ev::Down, pos);
    // Taken before the push, so it is the new finger's index.
    newest_[id] = fingers_.size();
    fingers_.push_back(nf);
}

void Input::PointerMove(int id, Vec2 pos) {
    if (Finger* f = FindFinger(id)) f->pos = pos;
}

void Input::PointerUp(int id, Vec2 pos) {
    if (Finger* f = FindFinger(id)) {
        f->pos = pos;
        f->queue.emplace_back(Ev::Up, pos);
    }
}

void Input::PointerCancel(int id) {
    if (Finger* f = FindFinger(id)) f->queue.emplace_back(Ev::Cancel, f->pos);
}

void Input::CancelAll() {
    for (Finger& f : fingers_)
        if (!f.finished && (f.queue.empty() || f.queue.back().first == Ev::Down)) f.queue.emplace_back(Ev::Cancel, f.pos);
}

void Input::SetSuspended(bool on) {
    if (on && !suspended_) CancelAll();
    suspended_ = on;
}

void Input::LoseAll() {
    // touches_ keeps the last frame's list until the next Update.
    fingers_.clear();
    newest_.clear();
    scripted_ = false;
}

void Input::ScriptNextFrame(std::vector<Touch> touches) {
    scripted_ = true;
    script_ = std::move(touches);
}

void Input::Update() {
    UpdateTouches();
    if (!suspended_) return;
    std::vector<Touch> kept;
    for (const Touch& t : touches_) {
        if (t.phase == TouchPhase::Canceled) {
            kept.push_back(t);
        } else {
            // A finger pressed while suspended is finished at its first report, so its later moves
            // and up find no live finger, even once the suspension is over.
            for (Finger& f : fingers_)
                if (f.id == t.fingerId && !f.finished) f.finished = true;
        }
    }
    touches_ = std::move(kept);
}

void Input::UpdateTouches() {
    touches_.clear();
    if (scripted_) {
        touches_ = std::move(script_);
        script_.clear();
        scripted_ = false;
        return;
    }
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.finished; }),
                   fingers_.end());
    newest_.clear();
    // Later fingers overwrite earlier ones, so an id shared by a cancelled touch and its successor
    // leads to the successor.
    for (size_t i = 0; i < fingers_.size(); ++i) newest_[fingers_[i].id] = i;
    for (auto& f : fingers_) {
        Touch t{f.id, TouchPhase::Stationary, f.pos};
        if (!f.queue.empty()) {
            auto [ev, at] = f.queue.front();
            f.queue.pop_front();
            switch (ev) {
                case Ev::Down:
                    t.phase = TouchPhase::Began;
                    t.position = at;
                    f.down = true;
                    break;
                case Ev::Up:
                    t.phase = TouchPhase::Ended;
                    t.position = at;
                    f.finished = true;
                    break;
                case Ev::Cancel:
                    t.phase = TouchPhase::Canceled;
                    // A cancel stays where the game last saw the finger, so it never shows an
                    // unreported move.
                    t.position = f.reported;
                    f.finished = true;
                    break;
            }
            // A move queued behind the down shows up in the next frame.
        } else if (!(f.pos == f.reported)) {
            t.phase = TouchPhase::Moved;
        }
        // A finger last reported at (10, 10) and lifted at (30, 10) is Moved to (30, 10) in this
        // frame; the Up goes back to the front and, with both positions now equal, gives Ended in
        // the next.
        if (t.phase == TouchPhase::Ended && !(t.position == f.reported)) {
            // The finger moved and lifted between two frames: report the move first.
            f.finished = false;
            f.queue.emplace_front(Ev::Up, t.position);
            t.phase = TouchPhase::Moved;
        }
        f.reported = t.position;
        touches_.push_back(t);
    }
}

}  // namespace engine
