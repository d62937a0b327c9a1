// Pictures of every scene as the window draws them with SDL's software renderer, frame after frame
// from the start, at a fixed frame time and with the built-in player: the same run gives the same
// pictures, so two builds can be compared pixel by pixel.
//
//   playroom_window_shots DIR [WxH] [SECONDS]
//
// Writes DIR/scene_N.png for the games and DIR/menu_consent.png, DIR/menu.png for the menu
// (first start with the consent card; consent given).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../window_game.h"
#include "platform/headless/player.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: playroom_window_shots DIR [WxH] [SECONDS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    int w = 1920, h = 1080;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 6.0;
    std::filesystem::create_directories(dir);
    const std::string pictures = bench::Pictures();

    struct Shot {
        int scene;
        bool agreed;
        std::string name;
    };
    std::vector<Shot> shots = {{0, false, "menu_consent"}, {0, true, "menu"}};
    for (int s = 1; s <= 15; ++s) shots.push_back({s, true, "scene_" + std::to_string(s)});

    for (const Shot& shot : shots) {
        bench::WindowGame g(shot.scene, w, h);
        if (shot.agreed) g.store->SetInt("IsPrivacyAgree", 1);
        bench::SoftwareScreen screen(w, h);
        platform::sdl::Textures textures(screen.renderer, pictures, &g.log, true);
        platform::sdl::Painter painter(screen.renderer, textures, true, screen.surface);
        auto player = shot.scene > 0 ? platform::MakeAutoplayer(*g.world, 0, 7) : nullptr;
        const int frames = static_cast<int>(seconds / bench::kFrame);
        for (int f = 0; f < frames; ++f) {
            if (player) player->BeforeFrame(*g.world);
            g.world->Tick(bench::kFrame);
            painter.Paint(g.world->drawList(), w, h);
        }
        const std::string path = dir + "/" + shot.name + ".png";
        if (!screen.Write(path)) {
            std::fprintf(stderr, "window_shots: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
