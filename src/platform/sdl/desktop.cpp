#include "platform/sdl/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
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

// One texture per picture, loaded on first use.
class Textures {
public:
    Textures(SDL_Renderer* r, ImageCache& images) : renderer_(r), images_(images) {}
    ~Textures() {
        for (auto& [name, t] : textures_)
            if (t.texture) SDL_DestroyTexture(t.texture);
    }
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    const Entry& Get(const std::string& name) {
        if (auto it = textures_.find(name); it != textures_.end()) return it->second;
        Entry e;
        if (const Image* img = images_.Get(name)) {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->width,
                                          img->height);
            if (e.texture) {
                SDL_UpdateTexture(e.texture, nullptr, img->rgba.data(), img->width * 4);
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                e.width = img->width;
                e.height = img->height;
            }
        }
        return textures_.emplace(name, e).first->second;
    }

private:
    SDL_Renderer* renderer_;
    ImageCache& images_;
    std::map<std::string, Entry> textures_;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Draw(SDL_Renderer* r, const engine::DrawList& list, int w, int h, Textures& textures) {
    const engine::Color bg = list.background;
    SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(r);
    for (const engine::DrawItem& item : list.items) {
        const engine::Sprite* s = item.sprite;
        if (!s || item.color.a <= 0) continue;
        const Textures::Entry& t = textures.Get(s->ImageName());
        SDL_Color c{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
        if (!t.texture) c = {255, 153, 255, Byte(item.color.a)};  // a missing picture: a light magenta box
        // The unit square, v up over the picture; picture rows run down.
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            float u = corners[i][0], vv = corners[i][1];
            engine::Vec3 wp = item.toWorld.Point({u, vv, 0});
            engine::Vec2 sp = list.WorldToScreen(wp.xy(), w, h);
            v[i].position = {sp.x, sp.y};
            v[i].color = c;
            if (t.texture) {
                v[i].tex_coord = {(s->x + u * s->width) / static_cast<float>(t.width),
                                  (s->y + (1 - vv) * s->height) / static_cast<float>(t.height)};
            } else {
                v[i].tex_coord = {0, 0};
            }
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, t.texture, v, 4, indices, 6);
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

int RunDesktop(const Options& o, const DesktopHost& host) {
    engine::World& world = *host.world;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is finger 0, not a synthetic touch
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fputs(NoDisplayMessage(std::string("the window system did not answer: ") + SDL_GetError()).c_str(),
                   stderr);
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Playroom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                          o.windowHeight, flags);
    if (!window) {
        std::fputs(NoDisplayMessage(std::string("no window could be made: ") + SDL_GetError()).c_str(), stderr);
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "playroom: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // Sound: the mixer's output is queued from this loop; no callback thread touches the game.
    SDL_AudioDeviceID audio = 0;
    int rate = 0;
    if (host.mixer && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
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
    ImageCache images(host.assetFolder, host.log);
    Textures textures(renderer, images);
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

        Draw(renderer, world.drawList(), pw, ph, textures);
        SDL_RenderPresent(renderer);

        // Without vsync (some virtual screens) keep to about 120 frames a second.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < 1.0 / 120) SDL_Delay(static_cast<Uint32>((1.0 / 120 - spent) * 1000));
    }
    }

    if (audio) SDL_CloseAudioDevice(audio);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace platform::sdl
