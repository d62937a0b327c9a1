// playroom in the browser: the game's world set up with the page's services. The page's script
// (platform/web/host.js) drives it: it calls playroom_frame on every animation frame, paints the
// commands that come back, feeds pointer events in and pulls the sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/game_world.h"
#include "app/seed.h"
#include "content/content.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/web/web_bindings.h"
#include "platform/web/web_host.h"

namespace {

namespace web = platform::web;

struct WebSession {
    web::PageLog log;
    web::LocalStorage storage;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Mixer> mixer;
    engine::SystemClock clock;
    web::BrowserOpener opener{web::OpenInNewTab, &log};
    engine::SeededRandom random;
    engine::SpriteCatalog sprites;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<web::ImageTable> images;
    std::unique_ptr<web::AudioPump> audio;
    std::vector<float> frame;
    std::vector<std::string> texts;  // the lines of text of the last frame
    web::CanvasTextMeter meter;
    std::string text;  // the last JSON handed to the page
};

WebSession* session = nullptr;

}  // namespace

int main() {
    static WebSession s;
    s.store = std::make_unique<engine::KeyValueStore>(std::make_unique<web::WebStoreBackend>(s.storage, "playroom.store"),
                                                      &s.log);
    s.mixer = content::MakeMixer();
    s.random.Seed(app::SeedFromClock(s.clock.UtcNow()));

    engine::Platform p;
    p.log = &s.log;
    p.store = s.store.get();
    p.mixer = s.mixer.get();
    p.clock = &s.clock;
    p.opener = &s.opener;
    p.random = &s.random;
    engine::UseTextMeter(&s.meter);
    s.world = app::MakeGameWorld(p, s.sprites);
    s.images = std::make_unique<web::ImageTable>(s.sprites);
    s.audio = std::make_unique<web::AudioPump>(*s.mixer);
    s.world->LoadScene(0);
    session = &s;
    // The runtime stays alive after main returns: the page's animation frames drive the game.
    return 0;
}

extern "C" {

// The picture names, as a JSON array; index i is picture i of the draw commands.
EMSCRIPTEN_KEEPALIVE const char* playroom_images() {
    if (!session) return "[]";
    session->text = session->images->NamesJson();
    return session->text.c_str();
}

EMSCRIPTEN_KEEPALIVE void playroom_resize(int width, int height) {
    if (!session || width <= 0 || height <= 0) return;
    session->world->SetScreenSize(width, height);
}

// Canvas pixels per CSS pixel, and the edges a notch or rounded corners cover, in canvas pixels.
EMSCRIPTEN_KEEPALIVE void playroom_screen(float pixelsPerPoint, float left, float top, float right, float bottom) {
    if (!session) return;
    engine::ScreenMetrics m;
    m.pixelsPerPoint = pixelsPerPoint;
    m.safe = {left, top, right, bottom};
    session->world->SetScreenMetrics(m);
}

// One frame of `seconds`; returns the frame's draw commands (see web_host.h for the layout).
EMSCRIPTEN_KEEPALIVE const float* playroom_frame(float seconds) {
    if (!session) return nullptr;
    engine::World& w = *session->world;
    w.Tick(seconds);
    web::WriteFrame(w.drawList(), w.screenWidth(), w.screenHeight(), *session->images, session->frame,
                    &session->texts);
    return session->frame.data();
}

// The lines of text of the last frame, as a JSON array (text commands refer to them by index).
EMSCRIPTEN_KEEPALIVE const char* playroom_texts() {
    if (!session) return "[]";
    session->text = web::TextsJson(session->texts);
    return session->text.c_str();
}

// Before the first frame: the text of settings.txt beside index.html (found 0: there is none)
// and the browser's languages, best first, comma-separated.
EMSCRIPTEN_KEEPALIVE void playroom_settings(const char* text, int found, const char* languages) {
    if (!session) return;
    web::ApplyPageSettings(text ? text : "", found != 0, languages ? languages : "", session->log);
}

// kind: 0 down, 1 move, 2 up, 3 cancel; position in canvas pixels.
EMSCRIPTEN_KEEPALIVE void playroom_pointer(int kind, int finger, float x, float y) {
    if (!session) return;
    engine::Input& in = session->world->input();
    switch (kind) {
        case 0: in.PointerDown(finger, {x, y}); break;
        case 1: in.PointerMove(finger, {x, y}); break;
        case 2: in.PointerUp(finger, {x, y}); break;
        case 3: in.PointerCancel(finger); break;
        default: break;
    }
}

// The page lost the fingers (hidden, blurred, closed): the touch list empties at once.
EMSCRIPTEN_KEEPALIVE void playroom_lose_touches() {
    if (session) session->world->input().LoseAll();
}

// `frames` interleaved stereo frames at `rate`.
EMSCRIPTEN_KEEPALIVE const float* playroom_audio(int frames, int rate) {
    if (!session) return nullptr;
    return session->audio->Render(frames, rate);
}

EMSCRIPTEN_KEEPALIVE const char* playroom_state() {
    if (!session) return "null";
    session->text = web::StateJson(*session->world);
    return session->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* playroom_object(const char* path) {
    if (!session || !path) return "null";
    session->text = web::ObjectJson(*session->world, path);
    return session->text.c_str();
}

}  // extern "C"
