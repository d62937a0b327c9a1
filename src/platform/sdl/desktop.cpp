#include "platform/sdl/desktop.h"

#include <SDL.h>

#include <time.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/world.h"
#include "platform/images.h"

namespace platform::sdl {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;  // a stall must not make routines jump
constexpr double kAudioLowSeconds = 0.06, kAudioHighSeconds = 0.1;
constexpr int kMouseFinger = 0;
constexpr float kSnapPixels = 1.5f;
constexpr int kOwnMappingBytes = 4 << 20;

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

// Pictures come and go with the scenes, megabytes at a time, and the C library keeps much of what
// is freed for later. Where it can, it is told to hand the free pages back to the system.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Full-size pictures being decoded get mappings of their own, which go back to the system as soon
// as they are freed. By default the C library raises this threshold after the first such free,
// and the next decodes, on several threads, would each keep a heap of their own.
void KeepBigBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

bool ReportStartup() {
    const char* v = std::getenv("PLAYROOM_REPORT_STARTUP");
    return v && std::string(v) == "1";
}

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

// Pictures are drawn for a full-HD screen. A smaller window needs fewer of their pixels, so a
// picture is kept at the screen's own scale: averaged down over whole areas, with premultiplied
// alpha so that see-through edges do not darken. `scale` is at most 1.
Image Shrink(Image src, float scale) {
    const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(src.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(src.height) * scale)));
    if (w >= src.width && h >= src.height) return src;
    // For each target column (row): the source columns it covers and how much of each.
    struct Tap {
        int index;
        float weight;
    };
    auto taps = [](int from, int to) {
        std::vector<std::vector<Tap>> out(static_cast<size_t>(to));
        const double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const double a = i * step, b = (i + 1) * step;
            for (int k = static_cast<int>(a); k < from && k < b; ++k) {
                double cover = std::min<double>(b, k + 1) - std::max<double>(a, k);
                if (cover > 1e-9) out[static_cast<size_t>(i)].push_back({k, static_cast<float>(cover / step)});
            }
        }
        return out;
    };
    const auto cols = taps(src.width, w), rows = taps(src.height, h);

    // One target row at a time, from the source rows it covers narrowed to the target width:
    // a single row of floats is held, whatever the picture's size.
    std::vector<float> acc(static_cast<size_t>(w) * 4);
    Image dst;
    dst.width = w;
    dst.height = h;
    dst.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (const Tap& r : rows[static_cast<size_t>(y)]) {
            const uint8_t* in = src.rgba.data() + static_cast<size_t>(r.index) * static_cast<size_t>(src.width) * 4;
            for (int x = 0; x < w; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (const Tap& c : cols[static_cast<size_t>(x)]) {
                    const uint8_t* px = in + static_cast<size_t>(c.index) * 4;
                    const float a = px[3] * c.weight;
                    sum[0] += px[0] * a;
                    sum[1] += px[1] * a;
                    sum[2] += px[2] * a;
                    sum[3] += a;
                }
                float* out = acc.data() + static_cast<size_t>(x) * 4;
                for (int k = 0; k < 4; ++k) out[k] += sum[k] * r.weight;
            }
        }
        uint8_t* out = dst.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            const float* px = acc.data() + static_cast<size_t>(x) * 4;
            const float a = px[3];
            for (int k = 0; k < 3; ++k)
                out[k] = a > 0 ? static_cast<uint8_t>(std::clamp(px[k] / a, 0.0f, 255.0f) + 0.5f) : 0;
            out[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 255.0f) + 0.5f);
        }
    }
    return dst;
}

// One texture per picture, made the first time the picture is on screen and dropped when the
// scene changes, so that only the pictures of the scene being played are held. The new pictures
// of a frame are decoded side by side on a few threads; the textures are made on this one.
class Textures {
public:
    // `blueFirst`: textures in blue-green-red byte order, the order of most window surfaces, which
    // the software renderer blends without converting each pixel.
    Textures(SDL_Renderer* r, std::string folder, engine::LogSink* log, bool blueFirst)
        : renderer_(r), folder_(std::move(folder)), log_(log), blueFirst_(blueFirst) {}
    ~Textures() { Clear(); }
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null: the picture is missing
        int width = 0, height = 0;       // of the picture itself, for the sprites' rectangles
        int textureWidth = 0, textureHeight = 0;
        bool opaque = false;             // no see-through pixel: at full strength it needs no blending
        float scale = 0;                 // texture pixels per picture pixel
    };

    struct Want {
        std::string name;
        float scale;  // screen pixels per picture pixel where it is drawn now, at most 1
    };

    // Makes every picture in `wanted` ready at the finest scale asked for it.
    void Prepare(const std::vector<Want>& wanted) {
        struct Job {
            std::string name;
            float scale;
            std::optional<Image> image;
            int width = 0, height = 0;  // before shrinking
            bool opaque = false;
            std::string why;
        };
        std::vector<Job> jobs;
        for (const Want& want : wanted) {
            auto it = entries_.find(want.name);
            // Drawn finer than it was made (a bigger window, a closer camera): made again.
            if (it != entries_.end() && (!it->second.texture || want.scale <= it->second.scale * kRemakeAbove)) continue;
            auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == want.name; });
            if (job == jobs.end())
                jobs.push_back({want.name, want.scale, std::nullopt, 0, 0, false, {}});
            else
                job->scale = std::max(job->scale, want.scale);
        }
        if (jobs.empty()) return;

        // The biggest files first, so that the longest decode does not start last; each worker
        // takes the next job left and touches nothing else.
        std::vector<std::pair<uintmax_t, size_t>> order;
        for (size_t i = 0; i < jobs.size(); ++i) {
            std::error_code ec;
            const uintmax_t bytes = std::filesystem::file_size(Path(jobs[i].name), ec);
            order.push_back({ec ? 0 : bytes, i});
        }
        std::sort(order.begin(), order.end(), std::greater<>());
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t k; (k = next.fetch_add(1)) < order.size();) {
                Job& j = jobs[order[k].second];
                j.image = LoadPng(Path(j.name), &j.why);
                if (!j.image) continue;
                j.width = j.image->width;
                j.height = j.image->height;
                if (j.scale < 1) j.image = Shrink(std::move(*j.image), j.scale);
                std::vector<uint8_t>& px = j.image->rgba;
                j.opaque = true;
                for (size_t p = 0; p + 3 < px.size(); p += 4) {
                    if (blueFirst_) std::swap(px[p], px[p + 2]);
                    j.opaque = j.opaque && px[p + 3] == 255;
                }
            }
        };
        const size_t threads =
            std::min(jobs.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads));
        std::vector<std::thread> pool;
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();

        for (Job& j : jobs) {
            Entry& e = entries_[j.name];
            if (e.texture) SDL_DestroyTexture(e.texture);
            e = Entry{};
            if (!j.image) {
                if (log_) log_->Error("missing picture " + j.name + ": " + Path(j.name) + " (" + j.why + ")");
                continue;
            }
            const Image& img = *j.image;
            e.texture = SDL_CreateTexture(renderer_, blueFirst_ ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, img.width, img.height);
            if (!e.texture) continue;
            SDL_UpdateTexture(e.texture, nullptr, img.rgba.data(), img.width * 4);
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            // The software renderer scales smoothly only through a scaled copy of the whole
            // rectangle, made and blended again on every draw; picked pixels it scales as it
            // blends. The pictures are already at the screen's scale, so it is seldom seen.
            if (blueFirst_) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
            e.width = j.width;
            e.height = j.height;
            e.textureWidth = img.width;
            e.textureHeight = img.height;
            e.opaque = j.opaque;
            e.scale = j.scale;
        }
        GiveBackFreedMemory();  // the full-size decodes are gone
    }

    // Null until Prepare has seen the picture.
    const Entry* Find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

    void Clear() {
        if (entries_.empty()) return;
        for (auto& [name, e] : entries_)
            if (e.texture) SDL_DestroyTexture(e.texture);
        entries_.clear();
        GiveBackFreedMemory();
    }

private:
    static constexpr size_t kMaxThreads = 4;
    static constexpr float kRemakeAbove = 1.1f;

    std::string Path(const std::string& name) const { return folder_ + "/" + name + ".png"; }

    SDL_Renderer* renderer_;
    std::string folder_;
    engine::LogSink* log_;
    bool blueFirst_;
    std::map<std::string, Entry> entries_;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Quad {
    const engine::DrawItem* item;
    engine::Vec2 corners[4];  // screen pixels of the unit square's (0,0), (1,0), (1,1), (0,1)
};

// The software renderer fills triangles pixel by pixel, several times slower than it copies
// rectangles; with it each quad is drawn as a rectangle, turned and mirrored as the quad is.
// The game's quads are rectangles (a skew would need a parent squashed across a turned child).
void DrawRectangle(SDL_Renderer* r, const Quad& q, const engine::Sprite& s, const Textures::Entry* t, SDL_Color c,
                   int screenW, int screenH) {
    const engine::Vec2 c0 = q.corners[0], c1 = q.corners[1], c3 = q.corners[3];
    const engine::Vec2 across{c1.x - c0.x, c1.y - c0.y}, up{c3.x - c0.x, c3.y - c0.y};
    const float width = std::hypot(across.x, across.y), height = std::hypot(up.x, up.y);
    if (width < 0.01f || height < 0.01f) return;
    // The picture's top runs along `up` turned a quarter to the left in screen space (y down);
    // when it runs the other way the quad is mirrored, drawn as a vertical flip.
    const bool mirrored = across.x * up.y - across.y * up.x > 0;
    const double degrees = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    const engine::Vec2 centre{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
    SDL_FRect dst{centre.x - width / 2, centre.y - height / 2, width, height};
    if (!t || !t->texture) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);  // missing pictures are rare enough to be drawn unturned
        return;
    }
    const float kx = static_cast<float>(t->textureWidth) / static_cast<float>(t->width);
    const float ky = static_cast<float>(t->textureHeight) / static_cast<float>(t->height);
    SDL_Rect src{static_cast<int>(s.x * kx), static_cast<int>(s.y * ky),
                       std::max(1, static_cast<int>(std::lround(s.width * kx))),
                       std::max(1, static_cast<int>(std::lround(s.height * ky)))};
    // Within a pixel or so of the texture's own size: copied unscaled, which the software renderer
    // does without a scaled copy in between. Pictures are kept at the screen's scale, so this is
    // most of them.
    const bool turned = mirrored || std::abs(degrees) >= 0.01;
    if (std::abs(dst.w - static_cast<float>(src.w)) <= kSnapPixels && std::abs(dst.h - static_cast<float>(src.h)) <= kSnapPixels) {
        dst = {std::round(centre.x - static_cast<float>(src.w) / 2), std::round(centre.y - static_cast<float>(src.h) / 2),
               static_cast<float>(src.w), static_cast<float>(src.h)};
    } else if (!turned) {
        // A scaled copy reaching past the screen's edge is scaled whole into a scratch picture
        // first, on every draw; cut to what shows, it is scaled straight onto the screen. The cut
        // falls on whole texture pixels, within half a pixel of the true edge.
        const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
        const float x1 = std::min(dst.x + dst.w, static_cast<float>(screenW));
        const float y1 = std::min(dst.y + dst.h, static_cast<float>(screenH));
        if (x1 <= x0 || y1 <= y0) return;
        if (x0 > dst.x || y0 > dst.y || x1 < dst.x + dst.w || y1 < dst.y + dst.h) {
            const float perX = static_cast<float>(src.w) / dst.w, perY = static_cast<float>(src.h) / dst.h;
            const int u0 = src.x + static_cast<int>(std::lround((x0 - dst.x) * perX));
            const int u1 = src.x + static_cast<int>(std::lround((x1 - dst.x) * perX));
            const int v0 = src.y + static_cast<int>(std::lround((y0 - dst.y) * perY));
            const int v1 = src.y + static_cast<int>(std::lround((y1 - dst.y) * perY));
            if (u1 <= u0 || v1 <= v0) return;
            src = {u0, v0, u1 - u0, v1 - v0};
            dst = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    SDL_SetTextureBlendMode(t->texture, t->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    if (!turned)
        SDL_RenderCopyF(r, t->texture, &src, &dst);
    else
        SDL_RenderCopyExF(r, t->texture, &src, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Draw(SDL_Renderer* r, const engine::DrawList& list, int w, int h, Textures& textures, std::vector<Quad>& quads,
          std::vector<Textures::Want>& wanted, bool rectangles) {
    // What is on screen: its pictures are made ready before anything is drawn.
    quads.clear();
    wanted.clear();
    const float screenPerUnit = list.orthoSize > 0 ? static_cast<float>(h) / (2 * list.orthoSize) : 1;
    for (const engine::DrawItem& item : list.items) {
        const engine::Sprite* s = item.sprite;
        if (!s || item.color.a <= 0) continue;
        Quad q{&item, {}};
        const float unit[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = list.WorldToScreen(item.toWorld.Point({unit[i][0], unit[i][1], 0}).xy(), w, h);
            minX = std::min(minX, q.corners[i].x);
            maxX = std::max(maxX, q.corners[i].x);
            minY = std::min(minY, q.corners[i].y);
            maxY = std::max(maxY, q.corners[i].y);
        }
        if (maxX < 0 || maxY < 0 || minX > static_cast<float>(w) || minY > static_cast<float>(h)) continue;
        quads.push_back(q);
        // Scaled objects are not counted: a picture is kept as fine as its sprite at full size.
        const float scale = s->pixelsPerUnit > 0 ? std::min(1.0f, screenPerUnit / s->pixelsPerUnit) : 1.0f;
        wanted.push_back({s->ImageName(), scale});
    }
    textures.Prepare(wanted);

    const engine::Color bg = list.background;
    SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads) {
        const engine::DrawItem& item = *q.item;
        const engine::Sprite* s = item.sprite;
        const Textures::Entry* t = textures.Find(s->ImageName());
        SDL_Texture* texture = t ? t->texture : nullptr;
        SDL_Color c{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
        if (!texture) c = {255, 153, 255, Byte(item.color.a)};  // a missing picture: a light magenta box
        if (rectangles) {
            DrawRectangle(r, q, *s, t, c, w, h);
            continue;
        }
        // The unit square, v up over the picture; picture rows run down.
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            float u = corners[i][0], vv = corners[i][1];
            v[i].position = {q.corners[i].x, q.corners[i].y};
            v[i].color = c;
            if (texture) {
                v[i].tex_coord = {(s->x + u * s->width) / static_cast<float>(t->width),
                                  (s->y + (1 - vv) * s->height) / static_cast<float>(t->height)};
            } else {
                v[i].tex_coord = {0, 0};
            }
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, texture, v, 4, indices, 6);
    }
}

}  // namespace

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

struct Desktop {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool drawRectangles = false;  // the software renderer: quads as rectangles
    bool audioSystem = false;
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
    SDL_SetRenderDrawBlendMode(d->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    d->drawRectangles = SDL_GetRendererInfo(d->renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    d->audioSystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;  // the device itself opens with the mixer's rate
    return d;
}

int RunDesktop(Desktop& desktop, const Options& o, const DesktopHost& host) {
    engine::World& world = *host.world;
    SDL_Window* window = desktop.window;
    SDL_Renderer* renderer = desktop.renderer;
    const bool drawRectangles = desktop.drawRectangles;

    // Sound: the mixer's output is queued from this loop; no callback thread touches the game.
    SDL_AudioDeviceID audio = 0;
    int rate = 0;
    if (host.mixer && desktop.audioSystem) {
        SDL_AudioSpec want{}, have{};
        want.freq = host.mixer->SampleRate();
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
        if (audio) {
            rate = want.freq;
            SDL_PauseAudioDevice(audio, 0);
        }
    }
    if (!audio && host.log) host.log->Error(std::string("no sound device, playing silently: ") + SDL_GetError());

    {  // the textures go before the renderer does
    Textures textures(renderer, host.assetFolder, host.log, drawRectangles);
    std::vector<Quad> quads;
    std::vector<Textures::Want> wantedPictures;
    int shownScene = -1;
    FingerIds fingers;
    engine::Input& input = world.input();
    bool mouseDown = false;
    std::vector<float> sound;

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

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool reportStartup = ReportStartup();
    bool running = true;
    while (running) {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        loseAll();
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
        world.SetScreenSize(pw, ph);
        if (o.trace && world.pendingScene() >= 0) {
            // Read by whoever started the game while it plays: sent at once, with the lines before it.
            std::printf("trace: scene %d\n", world.pendingScene());
            std::fflush(stdout);
        }
        world.Tick(std::min(dt, kMaxFrameSeconds));

        if (audio) {
            double queued = static_cast<double>(SDL_GetQueuedAudioSize(audio)) / (2 * sizeof(float)) / rate;
            if (queued < kAudioLowSeconds) {
                int frames = static_cast<int>((kAudioHighSeconds - queued) * rate);
                sound.resize(static_cast<size_t>(frames) * 2);
                host.mixer->Render(sound.data(), frames);
                SDL_QueueAudio(audio, sound.data(), static_cast<Uint32>(sound.size() * sizeof(float)));
            }
        }

        if (world.sceneIndex() != shownScene) {
            // Only the scene being played keeps its pictures; the next one makes its own.
            textures.Clear();
            shownScene = world.sceneIndex();
        }
        Draw(renderer, world.drawList(), pw, ph, textures, quads, wantedPictures, drawRectangles);
        SDL_RenderPresent(renderer);
        if (reportStartup && world.sceneIndex() >= 0) {
            std::fprintf(stderr, "startup: first frame after %.0f ms\n", MillisecondsSinceStart());
            reportStartup = false;
        }

        // Without vsync (some virtual screens) keep to about 120 frames a second.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < 1.0 / 120) SDL_Delay(static_cast<Uint32>((1.0 / 120 - spent) * 1000));
    }
    }

    if (audio) SDL_CloseAudioDevice(audio);
    return 0;
}

}  // namespace platform::sdl
