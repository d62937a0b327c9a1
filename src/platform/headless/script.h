// Scripted touches for the headless runner, one per line:
//   T tap PATH                     press at the object's screen position, lift on the next frame
//   T drag PATH PATH [SECONDS]     press on the first object, slide to the second, lift (default 0.5 s)
//   T touch PHASE X Y              exactly this touch list entry for that frame (screen pixels)
//   T hold X Y SECONDS             a finger pressed there (screen pixels) and held still, then lifted
//   T hold PATH SECONDS            the same at the object's screen position (taken when T comes)
//   T resize WxH                   the screen changes size (a device turned), in pixels
//   T clock WHEN                   the device's clock is set to WHEN (as --clock takes it)
// A tap or drag on an object whose centre lies off the screen is an error: a finger cannot reach it.
// T is game time in seconds; PATH a scene object path such as Food/Pieces/Apple, looked up when T
// comes. Blank lines and lines starting with # are skipped.
#pragma once

#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace platform {

class RunClock;

struct ScriptLine {
    enum class Kind { Tap, Drag, Touch, Hold, Resize, Clock };
    int line = 0;
    double time = 0;
    Kind kind = Kind::Tap;
    std::string from, to;  // object paths
    double dragSeconds = 0.5;  // also how long a hold lasts
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 position{};   // touch lines, and holds given as X Y (then `from` is empty)
    int width = 0, height = 0;  // resize
    double clockTo = 0;         // clock: seconds since 1970 (UTC)
};

struct ScriptParse {
    std::vector<ScriptLine> lines;  // in time order; lines with the same time keep their order
    std::string error;              // "FILE:LINE: what is wrong"
};

ScriptParse ParseScript(const std::string& text, const std::string& fileName);

// Plays a parsed script into a world's input, one frame at a time.
class ScriptDriver {
public:
    // `clock` is the run's clock that clock lines set; none: a clock line is an error when it comes.
    ScriptDriver(std::vector<ScriptLine> lines, std::string fileName, RunClock* clock = nullptr);
    // Called before the frame whose game time will be `frameTime`. Returns "" or an error such as
    // "input.txt:4: no object Food/Pieces/Apple at 2.5 s".
    std::string BeforeFrame(engine::World& world, double frameTime);
    bool finished() const { return next_ >= lines_.size() && active_.empty(); }

private:
    struct Active {
        int finger;
        double start, seconds;
        engine::Vec2 from, to;
        bool isTap;
        bool pressed = false;
    };
    // The lowest finger id no press of the script is using. Ids that come free wait in a heap,
    // so that a thousand fingers at one instant cost a thousand small steps, not a rescan each.
    int TakeFinger();
    void FreeFinger(int id) { freeIds_.push(id); }
    void Resize(engine::World& world, const ScriptLine& l);

    std::vector<ScriptLine> lines_;
    std::string file_;
    RunClock* clock_ = nullptr;
    size_t next_ = 0;
    std::vector<Active> active_;
    std::priority_queue<int, std::vector<int>, std::greater<int>> freeIds_;
    int unusedId_ = 0;  // every id from here up has never been used
};

// Where a tap on this object lands: the centre of its collider if it has one, else its position.
// False when there is no camera to aim through.
bool ObjectScreenPoint(const engine::World& world, const engine::GameObject& obj, engine::Vec2& out);

// Whether a finger can touch this screen point (pixels, y down).
bool OnScreen(const engine::World& world, engine::Vec2 point);

// The error for a tap or drag aimed at an object whose centre is off the screen, or "".
std::string OffScreenError(const engine::World& world, const std::string& path, engine::Vec2 point);

}  // namespace platform
