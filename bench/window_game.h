// The game as the window runs it, drawn by SDL's software renderer into a picture in memory
// instead of a window: what a machine without a graphics device does every frame.
#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "platform/images.h"
#include "bench_game.h"
#include "platform/sdl/draw.h"
#include "support/doubles.h"

namespace bench {

// The pictures the build made, found from this program's own place.
inline std::string Pictures() { return content::AssetFolder("/proc/self/exe"); }

// A window surface's pixel layout (X11's 32-bit visual) and the software renderer drawing on it.
struct SoftwareScreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width, height;
    SoftwareScreen(int w, int h) : width(w), height(h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~SoftwareScreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    bool Write(const std::string& path) {
        SDL_RenderFlush(renderer);
        platform::Image img;
        img.width = width;
        img.height = height;
        img.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, img.rgba.data(), width * 4);
        for (size_t p = 3; p < img.rgba.size(); p += 4) img.rgba[p] = 255;
        return platform::WritePng(path, img);
    }
};

// The game as the window sets it up: the file store writing at once.
struct WindowGame : BenchGame {
    WindowGame(int scene, int w, int h) {
        Start(std::make_unique<engine::FileStoreBackend>(folder.path), engine::KeyValueStore::Writes::AtOnce, scene, w, h);
    }
    // As the window starts: the store written on its own thread, the sounds not made yet (they are
    // made after the first frame) and, unless it is the very first start, the consent given.
    struct Starting {};
    WindowGame(Starting, bool consentGiven, int w, int h) {
        if (consentGiven) {
            engine::KeyValueStore given(std::make_unique<engine::FileStoreBackend>(folder.path), &log,
                                        engine::KeyValueStore::Writes::AtOnce);
            given.SetInt("IsPrivacyAgree", 1);
        }
        Start(std::make_unique<engine::FileStoreBackend>(folder.path), engine::KeyValueStore::Writes::InBackground, 0,
              w, h, false);
    }
};

}  // namespace bench
