// A toddler on the screen: up to five fingers at once, taps, wild drags, a palm resting for seconds,
// the same spot hammered again and again, fingers that vanish without lifting, the system
// cancelling touches and touch lists no well-behaved phone would send.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/services.h"
#include "engine/world.h"
#include "platform/headless/player.h"
#include "platform/headless/runner.h"

namespace platform {

namespace {

constexpr int kMaxFingers = 5;

class Masher final : public Player {
public:
    Masher(double seconds, uint64_t seed, bool trace) : until_(seconds), rng_(seed ^ 0x6d617368ull), trace_(trace) {}

    void BeforeFrame(engine::World& world) override {
        engine::Input& input = world.input();
        if (done_) return;
        if (world.time().time >= until_) {
            // Time is up: every finger leaves the screen, and the game is left alone from now on.
            for (auto& f : fingers_) input.PointerUp(f.id, f.pos);
            touches_ += static_cast<long long>(fingers_.size());
            fingers_.clear();
            done_ = true;
            // Tells a reader of the trace how much touching there was, and where the mashing ends
            // and the game is on its own.
            if (trace_) PrintTrace("mash touches " + std::to_string(touches_));
            if (trace_) PrintTrace("mash over");
            return;
        }
        w_ = static_cast<float>(world.screenWidth());
        h_ = static_cast<float>(world.screenHeight());
        if (--moodLeft_ <= 0) {
            // A child's mood changes every few seconds: both hands at once, one finger poking at
            // one thing after another, or a pause. The lone finger is what reaches the buttons: a
            // press begins only when the first touch of the list comes down.
            int m = rng_.Range(0, 100);
            mood_ = m < 45 ? Mood::Hands : m < 85 ? Mood::Poke : Mood::Still;
            moodLeft_ = rng_.Range(120, 480);
        }

        int roll = rng_.Range(0, 1000);
        if (mood_ != Mood::Hands) roll += 100;  // the system's mishaps come with the whole hands
        if (roll < 3) {
            // The tablet loses every touch at once (a notification, the app switcher): every few
            // seconds of whole-hand mashing, so that long drags and resting palms happen in between.
            input.LoseAll();
            ++touches_;
            fingers_.clear();
            return;
        }
        if (roll < 18) {
            ScriptGarbage(input);
            return;
        }

        for (auto it = fingers_.begin(); it != fingers_.end();) {
            Finger& f = *it;
            int what = rng_.Range(0, 100);
            const bool calm = f.resting || f.steady;
            if (--f.life <= 0 || (what < 3 && !calm)) {
                input.PointerUp(f.id, f.pos);
                ++touches_;
                it = fingers_.erase(it);
                continue;
            }
            if (what < 5 && !calm) {
                input.PointerCancel(f.id);
                ++touches_;
                it = fingers_.erase(it);
                continue;
            }
            if (f.resting) {
                if (what < 20) f.pos = Clamp(f.pos + engine::Vec2{rng_.Range(-2.0f, 2.0f), rng_.Range(-2.0f, 2.0f)});
            } else if (what < 12 && !f.steady) {
                f.pos = RandomPoint();  // a wild jump across the screen
            } else if (what < 80) {
                f.vel = f.vel + engine::Vec2{rng_.Range(-8.0f, 8.0f), rng_.Range(-8.0f, 8.0f)};
                f.pos = Clamp(f.pos + f.vel);
            }  // otherwise the finger rests where it is
            input.PointerMove(f.id, f.pos);
            ++touches_;
            ++it;
        }

        int fresh = 0;
        if (mood_ == Mood::Hands) {
            fresh = rng_.Range(0, 100) < 20 ? 1 : 0;
            if (fresh && rng_.Range(0, 100) < 15) fresh = rng_.Range(2, kMaxFingers + 1);  // a whole hand
        } else if (mood_ == Mood::Poke && fingers_.empty()) {
            fresh = rng_.Range(0, 100) < 8 ? 1 : 0;
        }
        for (int i = 0; i < fresh && static_cast<int>(fingers_.size()) < kMaxFingers; ++i) {
            Finger f;
            f.id = FreeId();
            f.pos = RandomPoint();
            f.vel = {rng_.Range(-40.0f, 40.0f), rng_.Range(-40.0f, 40.0f)};
            int kind = rng_.Range(0, 100);
            if (mood_ == Mood::Poke) {
                kind = kind < 60 ? 0 : 50;  // taps and drags, no resting palm
                f.vel = f.vel * 0.25f;
                f.steady = true;
            }
            if (kind < 33) {
                // A tap; now and then on the very spot of the last one, as a child hammers a button.
                if (hasLastTap_ && rng_.Range(0, 3) == 0) f.pos = lastTap_;
                lastTap_ = f.pos;
                hasLastTap_ = true;
                f.life = rng_.Range(1, 3);
            } else if (kind < 36) {
                // A palm resting on the screen for up to fifteen seconds, hardly moving.
                f.vel = {};
                f.resting = true;
                f.life = rng_.Range(120, 900);
            } else {
                f.life = rng_.Range(3, 120);  // a drag of up to two seconds
            }
            input.PointerDown(f.id, f.pos);
            ++touches_;
            fingers_.push_back(f);
        }
    }

private:
    struct Finger {
        int id = 0;
        engine::Vec2 pos, vel;
        int life = 0;  // frames left
        bool resting = false;
        bool steady = false;  // a poking finger: no jumps, lifts at the end of its life
    };

    // One frame of touches in any phase, ids repeated or fresh, positions a little off the edges.
    void ScriptGarbage(engine::Input& input) {
        std::vector<engine::Touch> list;
        int n = rng_.Range(1, kMaxFingers + 1);
        for (int i = 0; i < n; ++i) {
            engine::Touch t;
            t.fingerId = rng_.Range(0, 8);
            t.phase = static_cast<engine::TouchPhase>(rng_.Range(0, 5));
            t.position = {rng_.Range(-0.1f * w_, 1.1f * w_), rng_.Range(-0.1f * h_, 1.1f * h_)};
            list.push_back(t);
        }
        touches_ += static_cast<long long>(list.size());
        input.ScriptNextFrame(std::move(list));
    }

    engine::Vec2 RandomPoint() {
        // Mostly on the screen, now and then just past an edge.
        float m = rng_.Range(0, 10) == 0 ? 0.05f : 0.0f;
        return {rng_.Range(-m * w_, (1 + m) * w_), rng_.Range(-m * h_, (1 + m) * h_)};
    }
    engine::Vec2 Clamp(engine::Vec2 p) const {
        return {std::clamp(p.x, -0.05f * w_, 1.05f * w_), std::clamp(p.y, -0.05f * h_, 1.05f * h_)};
    }
    int FreeId() const {
        for (int id = 0;; ++id)
            if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) return id;
    }

    enum class Mood { Hands, Poke, Still };

    double until_;
    Mood mood_ = Mood::Hands;
    int moodLeft_ = 0;
    engine::SeededRandom rng_;
    std::vector<Finger> fingers_;
    float w_ = 1920, h_ = 1080;
    engine::Vec2 lastTap_{};
    bool hasLastTap_ = false;
    bool trace_;
    bool done_ = false;
    long long touches_ = 0;  // touch events sent: downs, moves, ups, cancels, lost lists, odd lists
};

}  // namespace

std::unique_ptr<Player> MakeMasher(engine::World&, double seconds, uint64_t seed, bool trace) {
    return std::make_unique<Masher>(seconds, seed, trace);
}

}  // namespace platform
