// A toddler mashing the menu for hours: which outside pages open, and which control opened them.
// Every page waits for the grown-ups' gate, and a child's random taps should never get through it
// (nor accept the consent card, which wants a grown-up's long, still press).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "platform/headless/player.h"
#include "support/harness.h"

namespace {

constexpr int kFps = 60;
constexpr int kHours = 8;

// Remembers, for each page, the object the press that opened it began on.
class CensusOpener final : public engine::Opener {
public:
    explicit CensusOpener(const std::string* lastPress) : lastPress_(lastPress) {}
    void Open(const std::string& address) override { ++opened[{address, *lastPress_}]; }
    std::map<std::pair<std::string, std::string>, int> opened;

private:
    const std::string* lastPress_;
};

// The control that opened a page; the gate's ten keys count as one.
std::string Control(const std::string& path) {
    if (path.empty()) return "(no press)";
    if (path.rfind("ParentControl/", 0) == 0) return "ParentControl (the gate's keys)";
    return path;
}

struct Hour {
    std::map<std::pair<std::string, std::string>, int> opened;  // (address, control) -> count
    double menuSeconds = 0;
    int gameStarts = 0;
    int errors = 0;
    bool accepted = false;  // the mashing accepted the policy
};

// One hour of mashing, as a family would have it after the first play: the child has scored
// once, so the rate prompt is due; from a first start (the consent card in front) or with the
// policy accepted. Whenever the mashing starts a game, the menu comes straight back, as if the game
// had been left.
Hour MashTheMenu(uint64_t seed, bool accepted) {
    testsupport::TempDir dir;
    testsupport::CaptureLog log;
    engine::KeyValueStore store(std::make_unique<engine::FileStoreBackend>(dir.path()), &log);
    store.SetInt("FirstPlay", 1);
    if (accepted) store.SetInt("IsPrivacyAgree", 1);
    testsupport::RecordingMixer mixer;
    engine::SystemClock clock;
    std::string lastPress;
    CensusOpener opener(&lastPress);
    engine::SeededRandom random(seed);
    engine::SpriteCatalog sprites;
    content::AddSprites(sprites);
    engine::Platform p{&log, &store, &mixer, &clock, &opener, &random, &sprites};
    engine::World world(p);
    content::RegisterScenes(world);
    world.SetScreenSize(1920, 1080);
    world.LoadScene(0);
    auto masher = platform::MakeMasher(world, 3600, seed);

    Hour h;
    for (int frame = 0; frame < 3600 * kFps; ++frame) {
        if (world.sceneIndex() > 0 && world.pendingScene() < 0) {
            ++h.gameStarts;
            store.SetInt("fromGame", 1);
            world.LoadScene(0);
        }
        masher->BeforeFrame(world);
        world.Tick(1.0f / kFps);
        if (world.sceneIndex() == 0) h.menuSeconds += 1.0 / kFps;
        // A press that ends in the next frame began here.
        if (engine::GameObject* pressed = world.pressedObject()) lastPress = pressed->Path();
    }
    for (auto& [key, n] : opener.opened) h.opened[{key.first, Control(key.second)}] += n;
    h.errors = static_cast<int>(log.errors.size());
    h.accepted = store.GetInt("IsPrivacyAgree") == 1 && !accepted;
    for (auto& e : log.errors) ADD_FAILURE() << "error line while mashing: " << e;
    return h;
}

}  // namespace

TEST(PageCensus, MashingTheMenuOpensNoPageAndAcceptsNothing) {
    std::map<std::pair<std::string, std::string>, int> total;
    double menuHours = 0;
    int gameStarts = 0, accepted = 0;
    for (int k = 0; k < kHours; ++k) {
        Hour h = MashTheMenu(1000 + static_cast<uint64_t>(k), k % 2 == 1);
        for (auto& [key, n] : h.opened) total[key] += n;
        menuHours += h.menuSeconds / 3600;
        gameStarts += h.gameStarts;
        accepted += h.accepted ? 1 : 0;
    }

    std::printf("%d hours of mashing, half from a first start (%.2f of them in the menu, %d games started):\n",
                kHours, menuHours, gameStarts);
    for (auto& [key, n] : total)
        std::printf("  %6.2f per hour  %-45s by %s\n", n / menuHours, key.first.c_str(), key.second.c_str());
    if (total.empty()) std::printf("  no page opened\n");
    EXPECT_TRUE(total.empty());
    EXPECT_EQ(accepted, 0) << "hours of mashing from a first start that accepted the policy";
}
