/*
 * Reads an input script and plays it into the world's input, frame by frame. ParseScript turns the
 * text into lines sorted by time, or stops at the first mistake with its file and line number.
 * ScriptDriver then walks those lines once: before a frame it first moves or lifts the presses
 * under way, then starts the lines that have come due. Object paths are looked up when a line
 * plays, not when it is parsed, so a wrong path ends the run at that moment. Calls to BeforeFrame
 * must come in order of game time, one a frame.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/render.h"
#include "engine/world.h"
#include "platform/headless/options.h"
#include "platform/headless/run_clock.h"

namespace platform {

namespace {

// One day in seconds, the limit for a line's time and for a hold.
constexpr double kMaxTime = 24 * 60 * 60;
// Limits typed touch and hold positions in pixels, on either side of zero. They may lie off the
// screen, unlike object paths, which must land on it.
constexpr double kMaxCoordinate = 1e6;

// Splits at any run of white space and knows no quotes, so a path with a space in it cannot be
// written in a script.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Compares with the engine's own phase names, so the script's spelling follows them. On false, out
// keeps its value.
bool PhaseFromName(const std::string& name, engine::TouchPhase& out) {
    using engine::TouchPhase;
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                         TouchPhase::Canceled}) {
        if (name == engine::TouchPhaseName(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

std::string Seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", t);
    return buf;
}

// "T resize WxH": the words after the time; "" or what is wrong.
std::string ParseResize(const std::vector<std::string>& w, ScriptLine& l) {
    if (w.size() != 3) return "write: T resize WIDTHxHEIGHT";
    l.kind = ScriptLine::Kind::Resize;
    std::string why = ParseScreenSize(w[2], l.width, l.height);
    return why.empty() ? "" : "resize: " + why;
}

}  // namespace

// The result holds either lines or an error, not both: fail drops the lines read so far, so a
// script with a mistake near its end does not play at all.
ScriptParse ParseScript(const std::string& text, const std::string& fileName) {
    ScriptParse out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& what) {
        out.lines.clear();
        out.error = fileName + ":" + std::to_string(number) + ": " + what;
        return out;
    };
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto w = Words(raw);
        // A # starts a comment just at the first word. After a command it counts as more words, so
        // "1 tap A # x" fails on its word count.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptLine l;
        l.line = number;
        auto t = ParseNumber(w[0]);
        if (!t) return fail("the time '" + Shown(w[0]) + "' is not a number of seconds");
        // The word can be shown as it is here, because it has already parsed as a plain number;
        // words that failed to parse go through Shown.
        if (*t < 0 || *t > kMaxTime) return fail("the time " + w[0] + " must be 0 to " + Seconds(kMaxTime));
        l.time = *t;
        if (w.size() < 2) return fail("a time but no command (tap, drag, touch, hold, resize or clock)");
        const std::string& cmd = w[1];
        if (cmd == "tap") {
            if (w.size() != 3) return fail("write: T tap PATH");
            l.kind = ScriptLine::Kind::Tap;
            l.from = w[2];
        } else if (cmd == "drag") {
            if (w.size() != 4 && w.size() != 5) return fail("write: T drag PATH PATH [SECONDS]");
            l.kind = ScriptLine::Kind::Drag;
            l.from = w[2];
            l.to = w[3];
            if (w.size() == 5) {
                auto s = ParseNumber(w[4]);
                if (!s) return fail("the drag time '" + Shown(w[4]) + "' is not a number of seconds");
                // Zero is refused because BeforeFrame divides by this time. Without the fifth
                // word, dragSeconds keeps the default of ScriptLine.
                if (*s <= 0 || *s > 60) return fail("the drag time must be above 0 and at most 60 s (got " + w[4] + ")");
                l.dragSeconds = *s;
            }
        } else if (cmd == "touch") {
            if (w.size() != 5) return fail("write: T touch PHASE X Y");
            l.kind = ScriptLine::Kind::Touch;
            if (!PhaseFromName(w[2], l.phase))
                return fail("unknown phase '" + Shown(w[2]) + "' (began, moved, stationary, ended or canceled)");
            auto x = ParseNumber(w[3]), y = ParseNumber(w[4]);
            if (!x || !y) return fail("the position '" + Shown(w[3]) + " " + Shown(w[4]) + "' is not two numbers of pixels");
            if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
                return fail("the position " + w[3] + " " + w[4] + " is far off the screen");
            l.position = {static_cast<float>(*x), static_cast<float>(*y)};
        } else if (cmd == "hold") {
            // The word count picks the form: five words are a position, four a path. For a
            // position, from stays empty, which is how BeforeFrame tells the two apart.
            if (w.size() != 4 && w.size() != 5) return fail("write: T hold X Y SECONDS or T hold PATH SECONDS");
            l.kind = ScriptLine::Kind::Hold;
            if (w.size() == 5) {
                auto x = ParseNumber(w[2]), y = ParseNumber(w[3]);
                if (!x || !y) return fail("the position '" + Shown(w[2]) + " " + Shown(w[3]) + "' is not two numbers of pixels");
                if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
                    return fail("the position " + w[2] + " " + w[3] + " is far off the screen");
                l.position = {static_cast<float>(*x), static_cast<float>(*y)};
            } else {
                l.from = w[2];
            }
            const std::string& held = w.back();
            auto s = ParseNumber(held);
            if (!s) return fail("the hold time '" + Shown(held) + "' is not a number of seconds");
            if (*s <= 0 || *s > kMaxTime) return fail("the hold time must be above 0 and at most " + Seconds(kMaxTime) + " (got " + held + ")");
            // A hold is played as a drag without movement, so it keeps its length in the same
            // field.
            l.dragSeconds = *s;
        } else if (cmd == "resize") {
            if (std::string why = ParseResize(w, l); !why.empty()) return fail(why);
        } else if (cmd == "clock") {
            if (w.size() != 3) return fail("write: T clock WHEN (seconds since 1970, or a date such as 2039-01-19)");
            auto when = ParseClockTime(w[2]);
            if (!when)
                return fail("the clock time '" + Shown(w[2]) +
                            "' is not seconds since 1970 nor a UTC date such as 2039-01-19T03:14:08 in the years 1 to 9999");
            l.kind = ScriptLine::Kind::Clock;
            l.clockTo = *when;
        } else {
            return fail("unknown command '" + Shown(cmd) + "' (tap, drag, touch, hold, resize or clock)");
        }
        out.lines.push_back(std::move(l));
    }
    // BeforeFrame stops at the first line not yet due, so the order must be ascending. The sort is
    // stable: lines with equal times keep their order in the file, so a resize written above a tap
    // at the same second still comes first.
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    return out;
}

bool ObjectScreenPoint(const engine::World& world, const engine::GameObject& obj, engine::Vec2& out) {
    engine::Camera* cam = world.MainCamera();
    if (!cam) return false;
    engine::Vec3 p = obj.Position();
    // With a box collider the aim is the collider's offset, taken through the object's world
    // matrix so that its scale and rotation count, rather than the object's origin.
    if (auto* c = obj.Get<engine::BoxCollider>()) p = obj.WorldMatrix().Point({c->offset.x, c->offset.y, 0});
    out = cam->WorldToScreen(p);
    return true;
}

bool OnScreen(const engine::World& world, engine::Vec2 p) {
    // The far edges are outside: on a 1280 pixel wide screen 1279.9 is on it and 1280 is not.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(world.screenWidth()) &&
           p.y < static_cast<float>(world.screenHeight());
}

std::string OffScreenError(const engine::World& world, const std::string& path, engine::Vec2 p) {
    if (OnScreen(world, p)) return "";
    char buf[160];
    std::snprintf(buf, sizeof buf, " is off the screen at (%.0f, %.0f) on a %dx%d screen", p.x, p.y, world.screenWidth(),
                  world.screenHeight());
    // The path is joined outside the fixed buffer, so its length cannot cut off the coordinates.
    return Shown(path) + buf;
}

ScriptDriver::ScriptDriver(std::vector<ScriptLine> lines, std::string fileName, RunClock* clock)
    : lines_(std::move(lines)), file_(std::move(fileName)), clock_(clock) {}

// Fingers are freed without a PointerUp, and the list must be emptied, or the next frame would go
// on moving and lifting presses that have ended. This includes presses begun by earlier lines of
// the same frame.
void ScriptDriver::Resize(engine::World& world, const ScriptLine& l) {
    // The world cancels the touches under way; the script's own presses end with them.
    world.SetScreenSize(l.width, l.height);
    for (const Active& a : active_) FreeFinger(a.finger);
    active_.clear();
}

int ScriptDriver::TakeFinger() {
    // Returned ids are used up before a new one is made, so the ids stay as few as the most
    // presses held at one time.
    if (freeIds_.empty()) return unusedId_++;
    int id = freeIds_.top();
    freeIds_.pop();
    return id;
}

// Returns "" or an error text, after which the runner gives up. An error leaves the lines before
// it in effect, including their fingers still down.
std::string ScriptDriver::BeforeFrame(engine::World& world, double frameTime) {
    // Frame times are multiples of a rounded 1/fps and may fall a hair short of the time written
    // in the script; without this margin such a line would play a frame late.
    constexpr double kEps = 1e-9;
    engine::Input& input = world.input();

    // Presses already under way: taps lift one frame after they pressed, drags slide and lift,
    // holds stay where they are until their time is up. Finished ones are squeezed out in one pass.
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Active& a = active_[i];
        // Must come before the division below, as a tap has 0 seconds. It lifts where it pressed,
        // even if the object has moved since.
        if (a.isTap) {
            input.PointerUp(a.finger, a.from);
            FreeFinger(a.finger);
            continue;
        }
        // The share of the way done: a 0.5 s drag begun at 2.0 is at 0.5, halfway, on the frame at
        // 2.25.
        double f = (frameTime - a.start) / a.seconds;
        if (f + kEps >= 1) {
            // The last move goes to the exact end, since the frame times rarely hit it. A drag
            // shorter than a frame thus still arrives before it lifts.
            input.PointerMove(a.finger, a.to);
            input.PointerUp(a.finger, a.to);
            FreeFinger(a.finger);
            continue;
        }
        float k = static_cast<float>(std::max(0.0, f));
        input.PointerMove(a.finger, a.from + (a.to - a.from) * k);
        // kept is at most i, so copying down overwrites no press still to be handled.
        if (kept != i) active_[kept] = a;
        ++kept;
    }
    active_.resize(kept);

    std::vector<engine::Touch> scripted;
    // Finds the screen point of an object as it stands now. The error carries the script's file
    // and line and says which step failed: the object, the camera or the screen edge.
    auto where = [&](const ScriptLine& l, const std::string& path, engine::Vec2& out) -> std::string {
        const engine::GameObject* obj = world.Find(path);
        std::string at = file_ + ":" + std::to_string(l.line) + ": ";
        if (!obj) return at + "no object " + Shown(path) + " at " + Seconds(frameTime);
        if (!ObjectScreenPoint(world, *obj, out)) return at + "no camera to aim at " + Shown(path) + " through";
        if (std::string off = OffScreenError(world, path, out); !off.empty()) return at + off + " at " + Seconds(frameTime);
        return "";
    };
    // Plays everything due by this frame, which can be several lines: at 60 fps, lines at 1.001
    // and 1.016 both play on frame 61, at about 1.0167.
    while (next_ < lines_.size() && lines_[next_].time <= frameTime + kEps) {
        const ScriptLine& l = lines_[next_++];
        switch (l.kind) {
            case ScriptLine::Kind::Tap: {
                Active a{-1, frameTime, 0, {}, {}, true};
                // The target is resolved before a finger is taken, so a failed line takes no id.
                if (auto err = where(l, l.from, a.from); !err.empty()) return err;
                a.finger = TakeFinger();
                input.PointerDown(a.finger, a.from);
                // Added after the pass over the presses under way, so the finger stays down for
                // this frame and lifts on the next.
                active_.push_back(a);
                break;
            }
            case ScriptLine::Kind::Drag: {
                Active a{-1, frameTime, l.dragSeconds, {}, {}, false};
                if (auto err = where(l, l.from, a.from); !err.empty()) return err;
                // Both ends are fixed when the drag starts; an object that moves meanwhile is not
                // followed.
                if (auto err = where(l, l.to, a.to); !err.empty()) return err;
                a.finger = TakeFinger();
                input.PointerDown(a.finger, a.from);
                active_.push_back(a);
                break;
            }
            case ScriptLine::Kind::Hold: {
                // A finger pressed and held still: a drag that goes nowhere.
                Active a{-1, frameTime, l.dragSeconds, l.position, l.position, false};
                if (!l.from.empty())
                    if (auto err = where(l, l.from, a.from); !err.empty()) return err;
                // Copied after the path is resolved. With equal ends the slide formula gives the
                // same point on each frame, so a hold needs no case of its own.
                a.to = a.from;
                a.finger = TakeFinger();
                input.PointerDown(a.finger, a.from);
                active_.push_back(a);
                break;
            }
            case ScriptLine::Kind::Touch:
                // The id is the touch's place among this frame's touch lines. A script that moves
                // two fingers over several frames must therefore list them in the same order each
                // time.
                scripted.push_back({static_cast<int>(scripted.size()), l.phase, l.position});
                break;
            case ScriptLine::Kind::Resize:
                Resize(world, l);
                break;
            case ScriptLine::Kind::Clock:
                if (!clock_) return file_ + ":" + std::to_string(l.line) + ": this run has no clock to set";
                // Set from the frame's time rather than the line's, so that on this frame the
                // clock reads exactly the time asked for.
                clock_->Set(l.clockTo, frameTime);
                break;
        }
    }
    // All touch lines of a frame are handed over in one list; a frame without them leaves the
    // input alone.
    if (!scripted.empty()) input.ScriptNextFrame(std::move(scripted));
    return "";
}

}  // namespace platform
