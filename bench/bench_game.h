// What the benchmarks share: a quiet log, a scratch folder for the store, and the game set up as a
// front-end sets it up (the store in that folder, the real mixer, every sprite and scene).
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/audio.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "support/doubles.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;

class QuietLog final : public engine::LogSink {
public:
    void Line(std::string_view) override {}
    void Error(std::string_view) override {}
};

// A folder for the store, removed again at the end.
struct Folder {
    std::string path;
    Folder() {
        path = (std::filesystem::temp_directory_path() /
                ("playroom-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                   .string();
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct BenchGame {
    Folder folder;
    QuietLog log;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Mixer> mixer;
    engine::SystemClock clock;
    testsupport::RecordingOpener opener;
    engine::SeededRandom random{20261222};
    engine::SpriteCatalog sprites;
    std::unique_ptr<engine::World> world;

    // The store over `backend` (made for this game's folder), then the world at `scene`. Without
    // `sounds` the mixer only records: the window makes its sounds after the first frame.
    void Start(std::unique_ptr<engine::StoreBackend> backend, engine::KeyValueStore::Writes writes, int scene, int w,
               int h, bool sounds = true) {
        store = std::make_unique<engine::KeyValueStore>(std::move(backend), &log, writes);
        if (sounds)
            mixer = content::MakeMixer();
        else
            mixer = std::make_unique<testsupport::RecordingMixer>();
        content::AddSprites(sprites);
        engine::Platform p{&log, store.get(), mixer.get(), &clock, &opener, &random, &sprites};
        world = std::make_unique<engine::World>(p);
        content::RegisterScenes(*world);
        world->SetScreenSize(w, h);
        world->LoadScene(scene);
    }
};

}  // namespace bench
