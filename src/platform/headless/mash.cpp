// A toddler on the screen: up to five fingers at once, taps, wild drags, fingers that vanish
// without lifting, the system cancelling touches and touch lists no well-behaved phone would send.
#include <algorithm>
#include <vector>

#include "engine/input.h"
#include "engine/services.h"
#include "engine/world.h"
#include "platform/headless/player.h"

namespace platform {

namespace {

constexpr int kMaxFingers = 5;

class Masher final : public Player {
public:
    Masher(double seconds, uint64_t seed) : until_(seconds), rng_(seed ^ 0x6d617368ull) {}

    void BeforeFrame(engine::World& world) override {
        engine::Input& input = world.input();
        if (done_) return;
        if (world.time().time >= until_) {
            // Time is up: every finger leaves the screen, and the game is left alone from now on.
            for (auto& f : fingers_) input.PointerUp(f.id, f.pos);
            fingers_.clear();
            done_ = true;
            return;
        }
        w_ = static_cast<float>(world.screenWidth());
        h_ = static_cast<float>(world.screenHeight());

        int roll = rng_.Range(0, 1000);
        if (roll < 15) {
            // The tablet loses every touch at once (a notification, the app switcher).
            input.LoseAll();
            fingers_.clear();
            return;
        }
        if (roll < 45) {
            ScriptGarbage(input);
            return;
        }

        for (auto it = fingers_.begin(); it != fingers_.end();) {
            Finger& f = *it;
            int what = rng_.Range(0, 100);
            if (--f.life <= 0 || what < 3) {
                input.PointerUp(f.id, f.pos);
                it = fingers_.erase(it);
                continue;
            }
            if (what < 5) {
                input.PointerCancel(f.id);
                it = fingers_.erase(it);
                continue;
            }
            if (what < 12) {
                f.pos = RandomPoint();  // a wild jump across the screen
            } else if (what < 80) {
                f.vel = f.vel + engine::Vec2{rng_.Range(-8.0f, 8.0f), rng_.Range(-8.0f, 8.0f)};
                f.pos = Clamp(f.pos + f.vel);
            }  // otherwise the finger rests where it is
            input.PointerMove(f.id, f.pos);
            ++it;
        }

        int fresh = rng_.Range(0, 100) < 20 ? 1 : 0;
        if (fresh && rng_.Range(0, 100) < 15) fresh = rng_.Range(2, kMaxFingers + 1);  // a whole hand
        for (int i = 0; i < fresh && static_cast<int>(fingers_.size()) < kMaxFingers; ++i) {
            Finger f;
            f.id = FreeId();
            f.pos = RandomPoint();
            f.vel = {rng_.Range(-40.0f, 40.0f), rng_.Range(-40.0f, 40.0f)};
            // A third are taps, the rest drags of up to two seconds.
            f.life = rng_.Range(0, 3) == 0 ? rng_.Range(1, 3) : rng_.Range(3, 120);
            input.PointerDown(f.id, f.pos);
            fingers_.push_back(f);
        }
    }

private:
    struct Finger {
        int id = 0;
        engine::Vec2 pos, vel;
        int life = 0;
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

    double until_;
    engine::SeededRandom rng_;
    std::vector<Finger> fingers_;
    float w_ = 1920, h_ = 1080;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<Player> MakeMasher(engine::World&, double seconds, uint64_t seed) {
    return std::make_unique<Masher>(seconds, seed);
}

}  // namespace platform
