#include "app/setup.h"

#include <cstdlib>
#include <filesystem>
#include <future>

#include "app/game_world.h"
#include "app/seed.h"
#include "content/content.h"
#include "content/settings.h"
#include "platform/headless/runner.h"

namespace app {

namespace fs = std::filesystem;

std::string DefaultDataDir() {
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return (fs::path(x) / "playroom").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/playroom").string();
    return "";
}

std::unique_ptr<engine::KeyValueStore> OpenStore(const std::string& dir, engine::LogSink& log,
                                                 engine::KeyValueStore::Writes writes) {
    return std::make_unique<engine::KeyValueStore>(std::make_unique<engine::FileStoreBackend>(dir), &log, writes);
}

namespace {

// As the store's own escaping, and every other control byte (a zero byte among them) as \xHH,
// so that what is printed is what a terminal shows and a script reads.
std::string PrintableText(const std::string& s) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (char ch : engine::KeyValueStore::EscapeText(s)) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string FormatPrefs(const engine::KeyValueStore& store) {
    std::string out;
    for (const auto& [key, value] : store.entries()) {  // a std::map: already sorted
        out += PrintableText(key);
        out += '\t';
        out += engine::KeyValueStore::TypeName(value);
        out += '\t';
        out += PrintableText(engine::KeyValueStore::ValueText(value));
        out += '\n';
    }
    return out;
}

std::unique_ptr<Session> Setup(const platform::Options& o, std::unique_ptr<engine::Opener> opener,
                               std::string* error) {
    auto s = std::make_unique<Session>();
    s->dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    if (s->dataDir.empty()) {
        *error = "no folder for the settings: HOME is not set; give --data-dir DIR";
        return nullptr;
    }
    std::error_code ec;
    fs::create_directories(s->dataDir, ec);
    if (ec || !fs::is_directory(s->dataDir)) {
        *error = "--data-dir " + s->dataDir + ": cannot make the folder (" + (ec ? ec.message() : "not a folder") + ")";
        return nullptr;
    }
    // The disk work of every set happens on the store's writer thread, off the frame.
    s->store = OpenStore(s->dataDir, s->log, engine::KeyValueStore::Writes::InBackground);
    // Outside addresses, the store identifier and the gate's limits: defaults unless settings.txt says otherwise.
    content::SetCurrentSettings(content::LoadSettings(s->dataDir, s->log));

    if (o.headless) {
        s->gameMixer = content::MakeMixer();
    } else {
        // The window shows its first frame before the sounds are made (StartSounds).
        s->makeSounds = std::packaged_task<std::unique_ptr<engine::Mixer>()>([] { return content::MakeMixer(); });
        auto late = std::make_unique<LateMixer>(s->makeSounds.get_future());
        s->lateMixer = late.get();
        s->gameMixer = std::move(late);
    }
    // The window's sound device pulls on a thread of its own: one lock in front of the mixer.
    if (!o.headless) s->lockedMixer = std::make_unique<engine::LockedMixer>(*s->gameMixer);
    engine::Mixer& played = s->lockedMixer ? static_cast<engine::Mixer&>(*s->lockedMixer) : *s->gameMixer;
    if (o.trace)
        s->tracingMixer = std::make_unique<engine::TracingMixer>(played,
                                                                 [](const std::string& t) { platform::PrintTrace(t); });
    s->opener = std::move(opener);
    if (o.clock) s->clock.Set(*o.clock, 0);
    s->seed = o.seed ? *o.seed : SeedFromClock(s->clock.UtcNow());
    s->random.Seed(s->seed);

    engine::Platform p;
    p.log = &s->log;
    p.store = s->store.get();
    p.mixer = &s->mixer();
    p.clock = &s->clock;
    p.opener = s->opener.get();
    p.random = &s->random;
    s->world = MakeGameWorld(p, s->sprites);
    if (o.trace) s->world->SetMomentListener([](std::string_view t) { platform::PrintTrace(t); });
    if (!s->world->HasScene(o.scene)) {
        *error = "--scene " + std::to_string(o.scene) + ": the game has no such scene";
        return nullptr;
    }
    if (o.headless)
        s->world->SetScreenSize(o.width, o.height);
    else
        s->world->SetScreenSize(o.windowWidth, o.windowHeight);
    s->world->LoadScene(o.scene);
    return s;
}

}  // namespace app
