#include "platform/headless/runner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/world.h"
#include "framework/MiniGameController.h"
#include "platform/headless/change_report.h"
#include "platform/headless/player.h"
#include "platform/headless/raster.h"
#include "platform/headless/run_clock.h"
#include "platform/headless/script.h"
#include "platform/headless/wav.h"
#include "platform/images.h"

namespace platform {

namespace {

void Fail(const std::string& text) { std::fprintf(stderr, "playroom: %s\n", text.c_str()); }

std::string Vec(double x, double y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
    return buf;
}

void DumpObject(const engine::World& world, const engine::GameObject& obj, int depth, std::string& out) {
    if (obj.destroyed()) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += obj.Path();
    if (!obj.activeSelf())
        out += "  active=off";
    else if (!obj.activeInHierarchy())
        out += "  active=on (parent off)";
    else
        out += "  active=on";
    engine::Vec3 p = obj.Position();
    char buf[96];
    std::snprintf(buf, sizeof buf, "  world=(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    out += buf;
    if (engine::Camera* cam = world.MainCamera()) {
        engine::Vec2 s = cam->WorldToScreen(p);
        out += "  screen=" + Vec(s.x, s.y);
    } else {
        out += "  screen=-";
    }
    // The words a grown-ups' box shows, on one line, so that a test can read what a page says.
    if (const auto* box = obj.Get<engine::TextBox>()) {
        out += "  text=\"";
        for (char c : box->text()) out += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
        out += '"';
    }
    out += '\n';
    for (const engine::GameObject* c : obj.children()) DumpObject(world, *c, depth + 1, out);
}

// Whether a picture can be written to `path`, tried before the run so that a wrong path fails at
// once rather than when the picture is due. A file made for the try is removed again.
bool CanWrite(const std::string& path, std::string* why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *why = "is a folder";
        return false;
    }
    bool existed = std::filesystem::exists(path, ec);
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), existed ? "ab" : "wbx");
    if (!f) {
        *why = std::string("cannot be written (") + std::strerror(errno ? errno : EACCES) + ")";
        return false;
    }
    std::fclose(f);
    if (!existed) std::remove(path.c_str());
    return true;
}

}  // namespace

void PrintTrace(std::string_view text) {
    std::fwrite("trace: ", 1, 7, stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

std::string DumpScene(const engine::World& world) {
    std::string out;
    for (const engine::GameObject* r : world.roots()) DumpObject(world, *r, 0, out);
    return out;
}

int RunHeadless(const Options& o, const HeadlessHost& host) {
    engine::World& world = *host.world;
    world.SetScreenSize(o.width, o.height);
    // Every frame here is exactly 1/fps of game time, however slow the frames asked for.
    world.time().maxDeltaTime = 0;

    for (const Screenshot& shot : o.screenshots) {
        if (std::string why; !CanWrite(shot.file, &why)) {
            Fail("--screenshot " + shot.file + ": " + why);
            return 2;
        }
    }

    std::unique_ptr<ScriptDriver> script;
    if (!o.inputFile.empty()) {
        std::ifstream in(o.inputFile, std::ios::binary);
        // A folder opens like a file here and reads as nothing, which would play without a script.
        std::error_code ec;
        if (!in || std::filesystem::is_directory(o.inputFile, ec)) {
            Fail("--input " + o.inputFile + ": cannot be read");
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScriptParse parsed = ParseScript(text.str(), o.inputFile);
        if (!parsed.error.empty()) {
            Fail(parsed.error);
            return 2;
        }
        script = std::make_unique<ScriptDriver>(std::move(parsed.lines), o.inputFile, host.clock);
    }

    const uint64_t seed = host.seed;
    std::vector<std::unique_ptr<Player>> players;
    if (o.mashSeconds > 0) players.push_back(MakeMasher(world, o.mashSeconds, seed, o.trace));
    // The player waits for the masher to let go of the screen, then plays on from what is left.
    if (o.autoplay) players.push_back(MakeAutoplayer(world, o.autoplayMistakes, seed, o.mashSeconds));

    std::unique_ptr<ImageCache> images;
    std::vector<Screenshot> shots = o.screenshots;
    if (!shots.empty()) images = std::make_unique<ImageCache>(host.assetFolder, host.log);

    // The mixer moves on a frame's worth after every frame, so that delayed and finished voices
    // move on as in a real run; with --record-audio the sound is really mixed, into a WAV file.
    std::vector<float> sound;
    double soundOwed = 0;
    WavWriter wav;
    if (!o.recordAudio.empty()) {
        std::string why;
        if (!host.mixer) {
            Fail("--record-audio " + o.recordAudio + ": this run has no mixer");
            return 2;
        }
        if (!wav.Open(o.recordAudio, host.mixer->SampleRate(), 2, &why)) {
            Fail("--record-audio " + o.recordAudio + ": " + why);
            return 2;
        }
    }

    // Each play's win is reported once, on the frame it happens; a new play (no controller, or one
    // not yet won) clears the mark.
    bool winReported = false;

    std::unique_ptr<ChangeReport> changes;
    if (ChangeReport::Wanted()) changes = std::make_unique<ChangeReport>();

    const double dt = 1.0 / o.fps;
    // Enough frames to reach the last second asked for, so that a picture due then is taken.
    const long long frames = std::max(1LL, static_cast<long long>(std::ceil(o.seconds * o.fps - 1e-6)));
    for (long long k = 1; k <= frames; ++k) {
        const double frameTime = static_cast<double>(k) * dt;
        if (host.clock) host.clock->Advance(frameTime);
        if (script) {
            if (std::string err = script->BeforeFrame(world, frameTime); !err.empty()) {
                Fail(err);
                return 2;
            }
        }
        for (auto& p : players) p->BeforeFrame(world);
        if (o.trace && world.pendingScene() >= 0) PrintTrace("scene " + std::to_string(world.pendingScene()));

        world.Tick(static_cast<float>(dt));
        if (o.trace) {
            auto* controller = world.FindComponent<MiniGameController>();
            if (!controller || !controller->isWin()) {
                winReported = false;
            } else if (!winReported) {
                winReported = true;
                char buf[48];
                std::snprintf(buf, sizeof buf, "win %.2f", frameTime);
                PrintTrace(buf);
            }
        }

        if (changes) changes->Frame(world.drawList(), world.screenWidth(), world.screenHeight());

        if (host.mixer) {
            soundOwed += host.mixer->SampleRate() * dt;
            int n = static_cast<int>(soundOwed);
            soundOwed -= n;
            if (n > 0 && o.recordAudio.empty()) {
                host.mixer->Advance(n);  // nobody listens: only the mixer's clock moves
            } else if (n > 0) {
                sound.resize(static_cast<size_t>(n) * 2);
                host.mixer->Render(sound.data(), n);
                wav.Write(sound.data(), n);
            }
        }
        for (auto it = shots.begin(); it != shots.end();) {
            if (it->seconds > frameTime + 1e-9) {
                ++it;
                continue;
            }
            Image pic = Rasterize(world.drawList(), world.screenWidth(), world.screenHeight(), *images, host.fonts);
            std::string why;
            if (!WritePng(it->file, pic, &why)) {
                Fail("--screenshot " + it->file + ": " + why);
                return 2;
            }
            it = shots.erase(it);
        }
    }
    if (changes) changes->Print();
    if (!wav.Close()) {
        Fail("--record-audio " + o.recordAudio + ": the file could not be written whole");
        return 2;
    }
    std::fflush(stdout);
    if (o.dumpScene) {
        std::string tree = DumpScene(world);
        std::fwrite(tree.data(), 1, tree.size(), stdout);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace platform
