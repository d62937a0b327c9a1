// Everything a front-end needs, built from the command line: log, store, mixer, clock, opener,
// random numbers, sprites and the world with the game's scenes, the first one on its way.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "app/late_mixer.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "platform/headless/options.h"
#include "platform/headless/run_clock.h"

namespace app {

struct Session {
    engine::StdLog log;  // game lines to standard output, error lines to standard error
    std::string dataDir;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Mixer> gameMixer;
    std::unique_ptr<engine::LockedMixer> lockedMixer;    // in front of it in the window: its sound device pulls on a thread of its own
    std::unique_ptr<engine::TracingMixer> tracingMixer;  // in front of those with --trace
    platform::RunClock clock;  // the system's, unless a headless run sets it (--clock)
    std::unique_ptr<engine::Opener> opener;
    uint64_t seed = 0;
    engine::SeededRandom random;
    engine::SpriteCatalog sprites;
    std::unique_ptr<engine::World> world;

    // The window's gameMixer while its sounds are made after the first frame; null when they were
    // made with the rest.
    LateMixer* lateMixer = nullptr;
    // Makes the window's sounds once StartSounds is called.
    std::packaged_task<std::unique_ptr<engine::Mixer>()> makeSounds;
    std::thread soundMaker;

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        if (soundMaker.joinable()) soundMaker.join();
    }

    // The mixer the world plays through.
    engine::Mixer& mixer() {
        if (tracingMixer) return *tracingMixer;
        return lockedMixer ? static_cast<engine::Mixer&>(*lockedMixer) : *gameMixer;
    }
    // True once the sounds are made.
    bool SoundsReady() { return !lateMixer || lateMixer->Ready(); }
    // The window calls this once its first frame is on screen: making the sounds takes a core for
    // a while, and nothing of the first frame needs them.
    void StartSounds() {
        if (makeSounds.valid() && !soundMaker.joinable()) soundMaker = std::thread(std::move(makeSounds));
    }
};

// $XDG_DATA_HOME/playroom, or ~/.local/share/playroom; empty when neither can be found.
std::string DefaultDataDir();

// The store in `dir`. With Writes::Never it is only looked at: nothing is created, moved or written.
std::unique_ptr<engine::KeyValueStore> OpenStore(const std::string& dir, engine::LogSink& log,
                                                 engine::KeyValueStore::Writes writes);

// The stored keys, sorted, one per line: KEY<TAB>TYPE<TAB>VALUE. Tabs, line breaks and
// backslashes inside keys and strings are written as \t, \n, \r and \\, other control bytes as
// \xHH, so that a line stays a line and nothing unprintable reaches the terminal.
std::string FormatPrefs(const engine::KeyValueStore& store);

// Builds the session; on failure returns null and sets `error`. The world's first frame loads
// the options' scene.
std::unique_ptr<Session> Setup(const platform::Options& options, std::unique_ptr<engine::Opener> opener,
                               std::string* error);

}  // namespace app
