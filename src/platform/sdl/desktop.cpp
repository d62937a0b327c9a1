#include "platform/sdl/desktop.h"
#include "platform/sdl/text_lines.h"

#include <SDL.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/world.h"
#include "platform/headless/player.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/draw.h"
#include "platform/sdl/textures.h"
#include "platform/startup_marks.h"

namespace platform::sdl {

namespace {

constexpr int kMouseFinger = 0;
constexpr int kDefaultFramesPerSecond = 60, kMostFramesPerSecond = 240;
// The longest a quiet window sleeps between frames: well under the world's longest frame
// (Time::maxDeltaTime), so that no game time is lost to the sleep.
constexpr double kLongestSleepSeconds = 0.08;

// Taken while the program's statics are set up, just before main: the fallback for the start-up
// figure where /proc cannot tell when the process began.
const auto kProgramEntered = std::chrono::steady_clock::now();

// Milliseconds since the process began (the kernel's start time in /proc/self/stat, against the
// same boot clock), or since the program's statics were set up where that cannot be read.
double MillisecondsSinceStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // Field 2, the program name in parentheses, may hold spaces: count the fields after its ')'.
    if (size_t close = stat.rfind(')'); close != std::string::npos) {
        std::istringstream rest(stat.substr(close + 1));
        std::string field;
        unsigned long long startTicks = 0;
        for (int n = 3; n <= 22 && rest >> field; ++n)
            if (n == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
        const long ticksPerSecond = sysconf(_SC_CLK_TCK);
        timespec now{};
        if (startTicks > 0 && ticksPerSecond > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
            double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
            double startMs = static_cast<double>(startTicks) * 1e3 / static_cast<double>(ticksPerSecond);
            if (nowMs >= startMs) return nowMs - startMs;
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramEntered).count();
}

// Without a graphics device (a virtual screen, most remote desktops) OpenGL is drawn by the CPU
// anyway, through a shader compiler that costs about 70 MB and a tenth of a second to start; SDL's
// own software renderer draws the game's few quads without either.
bool HasGraphicsDevice() {
#ifndef __linux__
    return true;  // elsewhere the system's own drivers are always there
#endif
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}


// The display's refresh rate, or 60 where it does not say.
double FramesPerSecond(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return std::min(mode.refresh_rate, kMostFramesPerSecond);
    return kDefaultFramesPerSecond;
}

// Puts the frame on screen. The software renderer draws into the window's own surface, and only
// the rectangles that changed are sent to the window system.
void Show(SDL_Window* window, SDL_Renderer* renderer, bool software, const std::vector<SDL_Rect>& changed) {
    if (!software) {
        SDL_RenderPresent(renderer);
        return;
    }
    SDL_RenderFlush(renderer);
    SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
}

// PLAYROOM_REPORT_STARTUP: "1" reports the first frame and the frames, "stages" also each stage
// of the start (platform/startup_marks.h), "exit" reports the stages and the first frame and then
// closes the game, for measuring the start again and again.
bool ReportStartup() {
    const char* v = std::getenv("PLAYROOM_REPORT_STARTUP");
    return v && (std::string(v) == "1" || std::string(v) == "stages" || std::string(v) == "exit");
}

bool ExitAfterFirstFrame() {
    const char* v = std::getenv("PLAYROOM_REPORT_STARTUP");
    return v && std::string(v) == "exit";
}

// PLAYROOM_REPORT_SOUND=1: when the sound of a frame that handled a press or a release is heard
// (scripts/measure-sound.sh reads it).
bool ReportSound() {
    const char* v = std::getenv("PLAYROOM_REPORT_SOUND");
    return v && std::string(v) == "1";
}

// Processor time of the whole process so far (every thread, user and system), in milliseconds.
double ProcessCpuMilliseconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Frames run and shown from a moment on, and the processor time they took.
struct FrameTally {
    long run = 0, shown = 0;
    double cpuAt = -1;
    Uint64 at = 0;

    bool started() const { return cpuAt >= 0; }
    void Start() {
        cpuAt = ProcessCpuMilliseconds();
        at = SDL_GetPerformanceCounter();
    }
    void Count(bool frameShown) {
        ++run;
        shown += frameShown ? 1 : 0;
    }
    double SecondsSince(Uint64 now, double freq) const { return static_cast<double>(now - at) / freq; }
    void Report(const char* what, double cpu, Uint64 end, double freq) const {
        if (run <= 0) return;
        const double seconds = SecondsSince(end, freq);
        std::fprintf(stderr, "%s: %ld run, %ld shown, %.3f ms of processor time each, %.1f ms a second\n", what, run,
                     shown, (cpu - cpuAt) / static_cast<double>(run), seconds > 0 ? (cpu - cpuAt) / seconds : 0.0);
    }
};

// Touch-screen fingers get engine ids from 1 up; the mouse is finger 0.
class FingerIds {
public:
    int Get(SDL_TouchID touch, SDL_FingerID finger, bool create) {
        auto key = std::make_pair(touch, finger);
        if (auto it = ids_.find(key); it != ids_.end()) return it->second;
        if (!create) return -1;
        int id = 1;
        while (std::any_of(ids_.begin(), ids_.end(), [&](auto& kv) { return kv.second == id; })) ++id;
        ids_[key] = id;
        return id;
    }
    void Forget(SDL_TouchID touch, SDL_FingerID finger) { ids_.erase(std::make_pair(touch, finger)); }
    void Clear() { ids_.clear(); }

private:
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> ids_;
};


}  // namespace

namespace {
constexpr const char* kComposeFile = "XCOMPOSEFILE";
std::optional<std::string> g_composeFile;  // what the user had, while it is replaced
bool g_composeSkipped = false;
}  // namespace

void SkipComposeTable() {
    if (g_composeSkipped) return;
    if (const char* v = std::getenv(kComposeFile)) g_composeFile = v;
    g_composeSkipped = setenv(kComposeFile, "/dev/null", 1) == 0;
}

void RestoreComposeTable() {
    if (!g_composeSkipped) return;
    if (g_composeFile)
        setenv(kComposeFile, g_composeFile->c_str(), 1);
    else
        unsetenv(kComposeFile);
    g_composeFile.reset();
    g_composeSkipped = false;
}

bool DisplayAvailable(std::string* why) {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wl && *wl)) return true;
    if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

std::string NoDisplayMessage(const std::string& why) {
    return "playroom: there is no screen here to open a window on (" + why +
           ").\n"
           "  To run the game without a window, use: playroom --headless (see playroom --help).\n"
           "  To play on a tablet or in a browser, use the browser build.\n";
}

struct FirstFrame {
    bool ticked = false;
    int width = 0, height = 0;  // the screen it was run for
};

std::shared_ptr<FirstFrame> PrepareFirstFrame(engine::World& world, const Options& o) {
    // The built-in player touches the screen before every frame, the first one too.
    if (o.autoplay) return nullptr;
    auto first = std::make_shared<FirstFrame>();
    first->width = o.windowWidth;
    first->height = o.windowHeight;
    world.SetScreenSize(first->width, first->height);
    if (o.trace && world.pendingScene() >= 0) {
        std::printf("trace: scene %d\n", world.pendingScene());
        std::fflush(stdout);
    }
    // As the window's first frame would, a moment after its loop begins. The words of the first
    // start's card are measured in it, and the font libraries opened for them.
    world.Tick(0);
    first->ticked = true;
    StartupMark("ticked while the window opens");
    return first;
}

struct Desktop {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool drawRectangles = false;  // the software renderer: quads as rectangles
    int audioSystem = -1;  // -1: not started yet (it starts with the sounds, after the first frame)
};

void DesktopDeleter::operator()(Desktop* d) const {
    if (d->renderer) SDL_DestroyRenderer(d->renderer);
    if (d->window) SDL_DestroyWindow(d->window);
    SDL_Quit();
    delete d;
}

DesktopPtr OpenDesktop(const Options& o) {
    KeepBigBlocksApart();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is finger 0, not a synthetic touch
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fputs(NoDisplayMessage(std::string("the window system did not answer: ") + SDL_GetError()).c_str(),
                   stderr);
        return nullptr;
    }
    DesktopPtr d(new Desktop);
    // SDL_RENDER_DRIVER, when set, still chooses (SDL reads it before these hints).
    const bool software = !HasGraphicsDevice();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d->window = SDL_CreateWindow("Playroom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                 o.windowHeight, flags);
    if (!d->window) {
        std::fputs(NoDisplayMessage(std::string("no window could be made: ") + SDL_GetError()).c_str(), stderr);
        return nullptr;
    }
    if (software) d->renderer = SDL_CreateRenderer(d->window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer)
        d->renderer = SDL_CreateRenderer(d->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!d->renderer) d->renderer = SDL_CreateRenderer(d->window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer) {
        std::fprintf(stderr, "playroom: cannot draw in the window: %s\n", SDL_GetError());
        return nullptr;
    }
    StartupMark("window open");
    SDL_SetRenderDrawBlendMode(d->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    d->drawRectangles = SDL_GetRendererInfo(d->renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    return d;
}

int RunDesktop(Desktop& desktop, const Options& o, const DesktopHost& host) {
    engine::World& world = *host.world;
    SDL_Window* window = desktop.window;
    SDL_Renderer* renderer = desktop.renderer;
    const bool drawRectangles = desktop.drawRectangles;

    // The window's surface is shared with the window system, and each of its pages costs a trip
    // into the kernel when first drawn on. Drawn by the software renderer, its pages are set up
    // on another thread while the first frame's pictures are read.
    std::thread readySurface;
#ifdef MADV_POPULATE_WRITE
    if (SDL_Surface* surface = drawRectangles ? SDL_GetWindowSurface(window) : nullptr; surface && surface->pixels) {
        const long page = sysconf(_SC_PAGESIZE);
        const auto begin = reinterpret_cast<uintptr_t>(surface->pixels);
        const uintptr_t end = begin + static_cast<uintptr_t>(surface->pitch) * static_cast<uintptr_t>(surface->h);
        if (page > 0) {
            // Whole pages only: the first and the last may be shared with something else.
            const uintptr_t from = (begin + static_cast<uintptr_t>(page) - 1) / static_cast<uintptr_t>(page) * static_cast<uintptr_t>(page);
            const uintptr_t to = end / static_cast<uintptr_t>(page) * static_cast<uintptr_t>(page);
            if (to > from)
                readySurface = std::thread([from, to] { madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE); });
        }
    }
#endif

    // The sound device opens once the sounds are made, which may be after the first frame.
    std::optional<AudioDevice> audio;
    auto openSound = [&] {
        if (audio || (host.soundsReady && !host.soundsReady())) return;
        // The device itself opens with the mixer's rate.
        if (desktop.audioSystem < 0) desktop.audioSystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? 1 : 0;
        audio.emplace(host.mixer, desktop.audioSystem == 1, host.log);
    };

    std::shared_ptr<FirstFrame> first = host.firstFrame;
    {  // the textures go before the renderer does
    Textures textures(renderer, host.assetFolder, host.log, drawRectangles);
    Painter painter(renderer, textures, drawRectangles);
    const double frameSeconds = 1.0 / FramesPerSecond(window);
    int shownScene = -1;
    FingerIds fingers;
    engine::Input& input = world.input();
    bool mouseDown = false;

    auto toPixels = [&](float wx, float wy) {
        // Mouse positions come in window points; the renderer may have more pixels (high DPI).
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return engine::Vec2{wx * static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
                            wy * static_cast<float>(ph) / static_cast<float>(std::max(1, wh))};
    };
    auto loseAll = [&] {
        input.LoseAll();
        fingers.Clear();
        mouseDown = false;
    };

    // Plays by itself with --autoplay, through the same touch list as the mouse.
    std::unique_ptr<Player> player =
        o.autoplay ? MakeAutoplayer(world, o.autoplayMistakes, o.seed ? *o.seed : 1) : nullptr;
    // From the first frame on: frames run, frames shown and the processor time they took; and
    // the same from the moment the sounds are made (which takes a core for a while after the first
    // frame), and from a few seconds later, when the sounds made after the first frame are all done:
    // what a window left alone costs for as long as it stays open.
    FrameTally fromFirstFrame, withSound, settled;
    constexpr double kSettleSeconds = 3;
    // Frames in a row that changed nothing on screen. The built-in player acts frame by frame,
    // so its frames keep the display's pace.
    long quietFrames = 0;
    const bool sleepWhenQuiet = !player && host.calmBeat > 0;

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool reportStartup = ReportStartup();
    const bool reportSound = ReportSound();
    bool running = true;
    while (running) {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        SDL_Event e;
        bool touched = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERDOWN ||
                e.type == SDL_FINGERUP)
                touched = true;
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        loseAll();
                    // Uncovered, restored or resized: what the window shows is no longer what was drawn.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        painter.Invalidate();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    input.PointerDown(kMouseFinger, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    mouseDown = true;
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                    input.PointerMove(kMouseFinger, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                    input.PointerUp(kMouseFinger, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    mouseDown = false;
                    break;
                case SDL_FINGERDOWN: {
                    int id = fingers.Get(e.tfinger.touchId, e.tfinger.fingerId, true);
                    input.PointerDown(id, {e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)});
                    break;
                }
                case SDL_FINGERMOTION: {
                    int id = fingers.Get(e.tfinger.touchId, e.tfinger.fingerId, false);
                    if (id >= 0)
                        input.PointerMove(id, {e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)});
                    break;
                }
                case SDL_FINGERUP: {
                    int id = fingers.Get(e.tfinger.touchId, e.tfinger.fingerId, false);
                    if (id >= 0)
                        input.PointerUp(id, {e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph)});
                    fingers.Forget(e.tfinger.touchId, e.tfinger.fingerId);
                    break;
                }
                default: break;
            }
        }
        if (!running) break;

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        // The first frame was run while the window opened, for a window of this size.
        const bool firstRun = first && first->ticked && first->width == pw && first->height == ph;
        first.reset();
        world.SetScreenSize(pw, ph);
        if (o.trace && world.pendingScene() >= 0) {
            // Read by whoever started the game while it plays: sent at once, with the lines before it.
            std::printf("trace: scene %d\n", world.pendingScene());
            std::fflush(stdout);
        }
        if (player) player->BeforeFrame(world);
        const bool marking = !fromFirstFrame.started();
        if (!firstRun) world.Tick(dt);
        if (marking) StartupMark("ticked");

        if (fromFirstFrame.started()) openSound();
        if (audio && reportSound && touched) audio->MarkTouchFrame();
        if (audio) audio->Pump();

        if (world.sceneIndex() != shownScene) {
            // Only the scene being played keeps its pictures; the next one makes its own.
            textures.Clear();
            shownScene = world.sceneIndex();
        }
        const std::vector<SDL_Rect>& changed = painter.Paint(world.drawList(), pw, ph);
        if (marking) StartupMark("painted");
        EndTextFrame();
        if (!changed.empty()) Show(window, renderer, drawRectangles, changed);
        if (marking) StartupMark("shown");
        if (readySurface.joinable()) readySurface.join();
        const bool shown = !changed.empty();
        if (settled.started()) {
            settled.Count(shown);
        } else if (withSound.started() && withSound.SecondsSince(SDL_GetPerformanceCounter(), freq) >= kSettleSeconds) {
            settled.Start();
        }
        if (withSound.started()) {
            withSound.Count(shown);
        } else if (audio) {
            withSound.Start();
        }
        if (fromFirstFrame.started()) {
            fromFirstFrame.Count(shown);
        } else if (world.sceneIndex() >= 0) {
            fromFirstFrame.Start();
            if (host.afterFirstFrame) host.afterFirstFrame();
        }
        if (reportStartup && world.sceneIndex() >= 0) {
            std::fprintf(stderr, "startup: first frame after %.0f ms, %.0f ms of processor time\n",
                         MillisecondsSinceStart(), ProcessCpuMilliseconds());
            reportStartup = false;
            if (ExitAfterFirstFrame()) break;
        }

        // One frame per refresh of the display, never more. A frame that changed nothing costs
        // the game's update only, and the rest of it is slept.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
        // Nothing changed on screen: what changes next without a touch steps on the calm beat,
        // so the window sleeps until just past it, or until the next input comes.
        quietFrames = changed.empty() ? quietFrames + 1 : 0;
        const engine::Time& clock = world.time();
        if (sleepWhenQuiet && quietFrames > 0 && clock.timeScale > 0) {
            const double toBeat = clock.UntilBeat(host.calmBeat) / clock.timeScale + 0.001;
            const double slept = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            const double rest = std::min(toBeat, kLongestSleepSeconds) - slept;
            if (rest > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(rest * 1000)));
        }
    }
    if (ReportStartup() && fromFirstFrame.run > 0) {
        const double cpu = ProcessCpuMilliseconds();
        const Uint64 end = SDL_GetPerformanceCounter();
        fromFirstFrame.Report("frames", cpu, end, freq);
        withSound.Report("frames once the sounds were made", cpu, end, freq);
        settled.Report("frames once settled", cpu, end, freq);
    }
    }

    return 0;
}

}  // namespace platform::sdl
