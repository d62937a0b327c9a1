// The effects, one recipe each.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/sounds_parts.h"

namespace content::synth {

namespace {

Buffer Clothing(Ctx c) {
    float len = std::array{0.38f, 0.45f, 0.32f}[c.v];
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {900 * c.p, 2200 * c.p, 1100 * c.p, len * 0.45f}, 0.9f, 1, Hump(len), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Band, {2600 * c.p}, 1.0f, 0.6f, Hump(len, 0.35f), 320, 0.004f, c.seed + 1});
    Finish(b, 0.4f);
    return b;
}

Buffer MagicDown(Ctx c) {  // a rising sparkle
    static const std::array<std::array<float, 6>, 3> runs{{{84, 88, 91, 96, 100, 103},
                                                           {86, 90, 93, 98, 102, 105},
                                                           {79, 81, 84, 86, 88, 91}}};
    float len = 1.1f;
    Buffer b = Make(len);
    for (int i = 0; i < 6; ++i) AddStrike({b}, 0.065f * static_cast<float>(i), Midi(runs[c.v][i]), 0.32f, 0.8f, kBell);
    AddHiss({b}, 0.05f, 0.9f, {Pass::High, {6500, 9000}, 0.7f, 0.07f, {0.25f, 0.25f, 0, 0.3f, true}, 0, 0, c.seed});
    Finish(b, 0.45f);
    return b;
}

Buffer Paper(Ctx c) {
    float len = std::array{0.32f, 0.4f, 0.28f}[c.v];
    Buffer b = Make(len);
    Env env{0.01f, len * 0.9f, 0, 0.02f, false};
    AddHiss({b}, 0, len, {Pass::Band, {3000 * c.p}, 0.8f, 1, env, 170, 0.004f, c.seed});
    AddHiss({b}, 0, len, {Pass::High, {5000 * c.p}, 0.7f, 0.4f, env, 380, 0.002f, c.seed + 7});
    Finish(b, 0.35f);
    return b;
}

Buffer Appearance(Ctx c) {  // a soft rising "whoop"
    float len = std::array{0.4f, 0.45f, 0.36f}[c.v];
    Buffer b = Make(len);
    Glide g{420 * c.p, 1250 * c.p, 0, len * 0.8f};
    AddTone({b}, 0, len, {Wave::Sine, g, 7, 0.01f, 1, Hump(len, 0.3f)});
    AddTone({b}, 0, len, {Wave::Triangle, {g.f0 / 2, g.f1 / 2, 0, g.sweep}, 7, 0.01f, 0.2f, Hump(len, 0.3f)});
    Finish(b, 0.4f);
    return b;
}

Buffer Bubble(Ctx c) {  // a round pop
    float len = 0.17f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {260 * c.p, 900 * c.p, 0, 0.05f}, 0, 0, 1, Perc(0.035f, 0.003f)});
    AddTone({b}, 0.01f, 0.05f, {Wave::Sine, {2400 * c.p}, 0, 0, 0.12f, Perc(0.006f)});
    Finish(b, 0.45f);
    return b;
}

Buffer Correctly(Ctx c) {  // "ding-ding"
    static const std::array<std::array<float, 2>, 3> notes{{{84, 88}, {86, 91}, {83, 88}}};
    float len = 0.85f;
    Buffer b = Make(len);
    AddStrike({b}, 0, Midi(notes[c.v][0]), 0.28f, 0.8f, kChime);
    AddStrike({b}, 0.13f, Midi(notes[c.v][1]), 0.34f, 1, kChime);
    Finish(b, 0.5f);
    return b;
}

Buffer ButtonClick(Ctx c) {
    float len = 0.07f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {1400 * c.p, 900 * c.p, 0, 0.01f}, 0, 0, 1, Perc(0.006f, 0.0005f)});
    AddHiss({b}, 0, 0.03f, {Pass::Band, {3500 * c.p}, 1.2f, 0.6f, Perc(0.003f, 0.0005f), 0, 0, c.seed});
    Finish(b, 0.35f);
    return b;
}

Buffer Bounce(Ctx c) {  // a rubber-ball boing
    float len = std::array{0.45f, 0.5f, 0.4f}[c.v];
    Buffer b = Make(len);
    Glide g{520 * c.p, 180 * c.p, 0, 0.3f};
    AddTone({b}, 0, len, {Wave::Sine, g, 22, 0.1f, 1, Perc(0.15f, 0.004f)});
    AddTone({b}, 0, len, {Wave::Triangle, g, 22, 0.1f, 0.25f, Perc(0.1f, 0.004f)});
    Finish(b, 0.45f);
    return b;
}

Buffer Shimmer(Ctx c, bool up) {  // magic shimmer, up or down
    static const std::array<float, 5> scale{0, 2, 4, 7, 9};
    float len = 1.0f, base = std::array{76.0f, 78.0f, 74.0f}[c.v];
    Buffer b = Make(len);
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        int step = up ? i : kSteps - 1 - i;
        float note = base + 12 * static_cast<float>(step / 5) + scale[step % 5];
        float at = 0.055f * static_cast<float>(i) + c.rng.Range(0, 0.015f);
        AddStrike({b}, at, Midi(note), 0.2f, c.rng.Range(0.45f, 0.7f), kBell);
    }
    Glide sweep = up ? Glide{2000, 8000} : Glide{8000, 2000};
    AddHiss({b}, 0, len, {Pass::Band, sweep, 2, 0.12f, Hump(len, 0.5f), 0, 0, c.seed});
    Finish(b, 0.42f);
    return b;
}
Buffer ShimmerUp(Ctx c) { return Shimmer(c, true); }
Buffer ShimmerDown(Ctx c) { return Shimmer(c, false); }

Buffer Box(Ctx c) {  // cardboard thump
    float len = 0.3f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {130 * c.p, 55 * c.p, 0, 0.08f}, 0, 0, 1, Perc(0.07f)});
    AddHiss({b}, 0, len, {Pass::Low, {700 * c.p, 300}, 0.7f, 0.7f, Perc(0.03f), 0, 0, c.seed});
    AddHiss({b}, 0, 0.08f, {Pass::Band, {1800 * c.p}, 1, 0.3f, Perc(0.012f), 0, 0, c.seed + 3});
    Finish(b, 0.5f);
    return b;
}

Buffer Click(Ctx c) {  // a light wooden click
    float len = 0.08f;
    Buffer b = Make(len);
    AddStrike({b}, 0, 1500 * c.p, 0.014f, 1, kWood, 0.0005f);
    AddHiss({b}, 0, 0.03f, {Pass::Band, {4000 * c.p}, 1.5f, 0.4f, Perc(0.003f, 0.0005f), 0, 0, c.seed});
    Finish(b, 0.38f);
    return b;
}

Buffer CollectItem(Ctx c) {  // a happy "bling"
    static const std::array<std::array<float, 2>, 3> notes{{{83, 88}, {84, 91}, {81, 88}}};
    float len = 0.55f;
    Buffer b = Make(len);
    float f1 = Midi(notes[c.v][0]), f2 = Midi(notes[c.v][1]);
    AddStrike({b}, 0, f1, 0.05f, 0.8f, kChime);
    AddStrike({b}, 0.07f, f2, 0.2f, 1, kChime);
    AddStrike({b}, 0.07f, f2 * 2, 0.18f, 0.25f, kBell);
    Finish(b, 0.42f);
    return b;
}

Buffer Pyramid(Ctx c) {  // wooden blocks clack
    int hits = c.v == 2 ? 3 : 2;
    float len = 0.34f;
    Buffer b = Make(len);
    static const std::array<float, 3> pitch{780, 620, 700};
    for (int i = 0; i < hits; ++i) {
        float at = 0.085f * static_cast<float>(i) + c.rng.Range(0, 0.01f);
        float f = pitch[(i + c.v) % 3] * c.p;
        AddStrike({b}, at, f, 0.035f, i == 0 ? 1 : 0.75f, kWood, 0.0005f);
        AddHiss({b}, at, 0.03f, {Pass::Band, {f * 3}, 2, 0.3f, Perc(0.005f, 0.0005f), 0, 0, c.seed + i});
    }
    Finish(b, 0.45f);
    return b;
}

void Droplets(Buffer& b, Ctx c, int count, float from, float to, float gain) {
    for (int i = 0; i < count; ++i) {
        float at = c.rng.Range(from, to), f = c.rng.Range(600, 1000) * c.p;
        AddTone({b}, at, 0.09f, {Wave::Sine, {f, f * 2.2f, 0, 0.025f}, 0, 0, gain * c.rng.Range(0.6f, 1), Perc(0.035f)});
    }
}

Buffer DestroyPool(Ctx c) {  // a splashy whoosh
    float len = 0.75f;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {2800 * c.p, 700 * c.p}, 0.7f, 1, Hump(len, 0.12f), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Low, {900 * c.p}, 0.7f, 0.5f, Hump(len, 0.2f), 120, 0.01f, c.seed + 1});
    Droplets(b, c, 3, 0.15f, 0.55f, 0.35f);
    Finish(b, 0.42f);
    return b;
}

Buffer Eat(Ctx c) {  // two crunchy bites
    float len = 0.45f, second = std::array{0.2f, 0.18f, 0.22f}[c.v];
    Buffer b = Make(len);
    for (float at : {0.0f, second}) {
        AddHiss({b}, at, 0.16f, {Pass::Band, {1800 * c.p}, 0.9f, 1, Perc(0.06f, 0.005f), 900, 0.003f, c.seed});
        AddHiss({b}, at, 0.12f, {Pass::Low, {500 * c.p}, 0.7f, 0.5f, Perc(0.04f, 0.003f), 0, 0, c.seed + 5});
        c.seed += 11;
    }
    Finish(b, 0.45f);
    return b;
}

Buffer Error(Ctx c) {  // a gentle low "bonk-bonk"
    float len = 0.5f;
    Buffer b = Make(len);
    float f1 = 330 * c.p, f2 = 262 * c.p;
    for (auto [at, f] : {std::pair{0.0f, f1}, std::pair{0.2f, f2}}) {
        AddTone({b}, at, 0.25f, {Wave::Triangle, {f * 1.1f, f, 0, 0.04f}, 0, 0, 1, Perc(0.09f, 0.004f)});
        AddTone({b}, at, 0.25f, {Wave::Sine, {f / 2}, 0, 0, 0.5f, Perc(0.1f, 0.004f)});
    }
    Finish(b, 0.42f);
    return b;
}

void Pop(Buffer& b, Ctx c, float at, float gain) {  // a soft, rounded firework pop and its crackle
    AddHiss({b}, at, 0.4f, {Pass::Low, {1200, 300}, 0.7f, gain, Perc(0.08f), 0, 0, c.seed++});
    AddTone({b}, at, 0.3f, {Wave::Sine, {90, 45}, 0, 0, gain * 0.6f, Perc(0.1f)});
    float tail = std::min(1.5f, static_cast<float>(b.size()) / kRateF - at - 0.1f);
    AddHiss({b}, at + 0.1f, tail, {Pass::Band, {2500}, 0.8f, gain * 0.8f, {0.05f, 0.4f, 0, 0.1f, true}, 260, 0.002f, c.seed++});
}

Buffer Fireworks(Ctx c) {  // whistle up, pop, crackle
    float len = 2.6f;
    Buffer b = Make(len);
    static const std::array<std::array<float, 2>, 3> pops{{{0.5f, 1.1f}, {0.45f, 0.9f}, {0.55f, 1.3f}}};
    AddTone({b}, 0, 0.5f, {Wave::Sine, {600 * c.p, 1700 * c.p}, 0, 0, 0.22f, {0.05f, 0.45f, 0.2f, 0.05f, false}});
    Pop(b, c, pops[c.v][0], 1);
    Pop(b, c, pops[c.v][1], 0.7f);
    Finish(b, 0.45f);
    return b;
}

Buffer BoxClose(Ctx c) {  // a lid closing thud
    float len = 0.35f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {110 * c.p, 50 * c.p, 0, 0.1f}, 0, 0, 1, Perc(0.08f)});
    AddHiss({b}, 0, len, {Pass::Low, {500 * c.p}, 0.7f, 0.8f, Perc(0.04f), 0, 0, c.seed});
    AddTone({b}, 0.07f, 0.12f, {Wave::Sine, {160 * c.p}, 0, 0, 0.3f, Perc(0.03f)});
    Finish(b, 0.5f);
    return b;
}

Buffer BoxOpen(Ctx c) {  // a little creak, then a pop
    float len = 0.5f, creak = 0.28f;
    Buffer b = Make(len);
    Env soft{0.06f, 0.2f, 0, 0.05f, false};
    AddTone({b}, 0, creak, {Wave::Triangle, {70 * c.p, 95 * c.p}, 9, 0.1f, 0.5f, soft});
    AddTone({b}, 0, creak, {Wave::Sine, {210 * c.p, 285 * c.p}, 9, 0.1f, 0.25f, soft});
    AddTone({b}, creak, len - creak, {Wave::Sine, {300 * c.p, 800 * c.p, 0, 0.04f}, 0, 0, 1, Perc(0.04f, 0.002f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Jump(Ctx c) {  // a springy "boing" upward
    float len = std::array{0.4f, 0.45f, 0.36f}[c.v];
    Buffer b = Make(len);
    Glide g{220 * c.p, 880 * c.p, 0, 0.25f};
    AddTone({b}, 0, len, {Wave::Sine, g, 16, 0.06f, 1, Perc(0.14f, 0.004f)});
    AddTone({b}, 0, len, {Wave::Triangle, g, 16, 0.06f, 0.25f, Perc(0.1f, 0.004f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Water(Ctx c) {  // a splash with droplets
    float len = 0.85f;
    Buffer b = Make(len);
    AddHiss({b}, 0, 0.5f, {Pass::Low, {2500 * c.p, 700 * c.p}, 0.7f, 1, Perc(0.15f, 0.01f), 0, 0, c.seed});
    AddHiss({b}, 0, 0.5f, {Pass::Band, {1200 * c.p}, 0.8f, 0.4f, Perc(0.25f, 0.01f), 200, 0.006f, c.seed + 1});
    Droplets(b, c, 5, 0.1f, 0.65f, 0.45f);
    Finish(b, 0.42f);
    return b;
}

Buffer Book(Ctx c) {  // pages flapping
    int flaps = c.v == 1 ? 4 : 3;
    float len = 0.45f;
    Buffer b = Make(len);
    for (int i = 0; i < flaps; ++i) {
        float at = 0.085f * static_cast<float>(i) + c.rng.Range(0, 0.01f);
        AddHiss({b}, at, 0.08f, {Pass::Band, {1500 * c.p, 2500 * c.p}, 0.8f, c.rng.Range(0.7f, 1), {0.015f, 0.06f, 0, 0.005f, false}, 0, 0, c.seed + i});
    }
    AddTone({b}, 0.085f * static_cast<float>(flaps), 0.1f, {Wave::Sine, {120 * c.p, 70 * c.p}, 0, 0, 0.4f, Perc(0.05f)});
    Finish(b, 0.38f);
    return b;
}

Buffer FridgeClose(Ctx c) {  // a soft door thump and the rubber seal
    float len = 0.5f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {90 * c.p, 48 * c.p, 0, 0.1f}, 0, 0, 1, Perc(0.09f)});
    AddHiss({b}, 0, 0.3f, {Pass::Low, {350 * c.p}, 0.7f, 0.7f, Perc(0.05f), 0, 0, c.seed});
    AddHiss({b}, 0.06f, 0.25f, {Pass::Band, {600 * c.p}, 1.2f, 0.25f, {0.02f, 0.2f, 0, 0.03f, false}, 0, 0, c.seed + 1});
    Finish(b, 0.5f);
    return b;
}

Buffer FridgeOpen(Ctx c) {  // a suction pop, then the fridge's hum
    float len = 1.0f;
    Buffer b = Make(len);
    AddTone({b}, 0, 0.15f, {Wave::Sine, {180 * c.p, 520 * c.p, 0, 0.04f}, 0, 0, 0.9f, Perc(0.05f)});
    AddHiss({b}, 0, 0.1f, {Pass::Band, {900 * c.p}, 1, 0.4f, Perc(0.03f), 0, 0, c.seed});
    Env hum{0.2f, 0.2f, 0.8f, 0.3f, false};
    AddTone({b}, 0.08f, 0.88f, {Wave::Sine, {110 * c.p}, 0, 0, 0.18f, hum});
    AddTone({b}, 0.08f, 0.88f, {Wave::Sine, {220 * c.p}, 0, 0, 0.08f, hum});
    AddHiss({b}, 0.08f, 0.88f, {Pass::Low, {200}, 0.7f, 0.12f, hum, 0, 0, c.seed + 1});
    Finish(b, 0.42f);
    return b;
}

Buffer Cap(Ctx c) {  // a soft fabric pat
    float len = 0.15f;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Low, {900 * c.p}, 0.7f, 1, Perc(0.025f, 0.003f), 0, 0, c.seed});
    AddTone({b}, 0, len, {Wave::Sine, {180 * c.p, 120 * c.p}, 0, 0, 0.3f, Perc(0.02f)});
    Finish(b, 0.4f);
    return b;
}

Buffer Nightie(Ctx c) {  // a gentle swish
    float len = std::array{0.6f, 0.7f, 0.55f}[c.v];
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {600 * c.p, 1500 * c.p, 700 * c.p, len * 0.5f}, 0.7f, 1, Hump(len, 0.47f), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Band, {2000 * c.p}, 0.9f, 0.3f, Hump(len, 0.47f), 150, 0.004f, c.seed + 1});
    Finish(b, 0.35f);
    return b;
}

Buffer Toy(Ctx c) {  // a squeaky toy
    float len = 0.35f;
    Buffer b = Make(len);
    auto squeak = [&](float at, float l, float f) {
        Glide g{f, f * 1.5f, f * 1.2f, l * 0.25f};
        AddTone({b}, at, l, {Wave::SoftSquare, g, 30, 0.03f, 0.35f, Hump(l, 0.15f)});
        AddTone({b}, at, l, {Wave::Sine, g, 30, 0.03f, 0.7f, Hump(l, 0.15f)});
    };
    if (c.v == 2) {
        squeak(0, 0.15f, 950 * c.p);
        squeak(0.18f, 0.15f, 1050 * c.p);
    } else {
        squeak(0, 0.32f, 900 * c.p);
    }
    Finish(b, 0.38f);
    return b;
}

Buffer Sad(Ctx c) {  // a sad, falling "aww"
    float len = 0.85f;
    Buffer b = Make(len);
    Glide g{720 * c.p, 430 * c.p, 0, 0.75f};
    AddTone({b}, 0, len, {Wave::Sine, g, 5.5f, 0.02f, 1, Hump(len, 0.1f)});
    AddTone({b}, 0, len, {Wave::Triangle, g, 5.5f, 0.02f, 0.2f, Hump(len, 0.1f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Victory(Ctx c) {  // a cheerful little jingle, always home in C major like the "ta-da"
    static const std::array<std::vector<float>, 3> runs{std::vector<float>{72, 76, 79, 84},
                                                        std::vector<float>{76, 79, 83, 84},
                                                        std::vector<float>{72, 74, 76, 79, 84}};
    const auto& run = runs[c.v];
    float step = run.size() > 4 ? 0.1f : 0.12f, len = 2.2f;
    Buffer b = Make(len);
    for (std::size_t i = 0; i < run.size(); ++i) {
        float at = step * static_cast<float>(i);
        AddStrike({b}, at, Midi(run[i]), 0.3f, 0.8f, kMarimba);
        AddTone({b}, at, 0.15f, {Wave::Sine, {Midi(run[i]) * 2}, 0, 0, 0.15f, Perc(0.06f)});
    }
    float chordAt = step * static_cast<float>(run.size()) + 0.05f, root = 84;
    for (float n : {root, root + 4, root + 7}) {
        AddStrike({b}, chordAt, Midi(n), 0.6f, 0.6f, kChime);
        AddStrike({b}, chordAt, Midi(n), 0.5f, 0.2f, kBrass, 0.01f, len - chordAt - 0.3f, 0.3f);
    }
    Finish(b, 0.45f);
    return b;
}

Buffer WellDone(Ctx c) {  // "ta-da!": a pickup chord that lands on C major, whichever variation
    static const std::array<std::vector<float>, 3> pickups{std::vector<float>{67, 71, 74}, std::vector<float>{65, 69, 72},
                                                           std::vector<float>{67, 71, 74, 77}};
    static const std::array<std::vector<float>, 3> chords{std::vector<float>{72, 76, 79, 84},
                                                          std::vector<float>{72, 76, 79, 84},
                                                          std::vector<float>{64, 67, 72, 76}};
    float len = 1.7f, land = std::array{0.18f, 0.22f, 0.16f}[c.v];
    Buffer b = Make(len);
    for (float n : pickups[c.v]) {
        AddTone({b}, 0, 0.16f, {Wave::Triangle, {Midi(n)}, 0, 0, 0.5f, {0.01f, 0.1f, 0.3f, 0.04f, true}});
    }
    for (float n : chords[c.v]) AddStrike({b}, land, Midi(n), 0.7f, 0.5f, kBrass, 0.02f, len - land - 0.4f, 0.4f);
    Finish(b, 0.45f);
    return b;
}

Buffer Whoosh(Ctx c) {
    float len = 0.5f * c.p;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {400, 1800, 500, len * 0.5f}, 0.6f, 1, Hump(len, 0.45f), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::High, {3000}, 0.7f, 0.15f, Hump(len, 0.45f), 0, 0, c.seed + 1});
    Finish(b, 0.38f);
    return b;
}

Buffer WhooshFast(Ctx c) {
    float len = 0.22f * c.p;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {900, 3500, 1500, len * 0.55f}, 0.7f, 1, Hump(len, 0.4f), 0, 0, c.seed});
    Finish(b, 0.38f);
    return b;
}

// A giggle: short voiced syllables, each gliding down a little, the whole run drifting in pitch.
struct Giggle {
    const Vowel& vowel;
    int syllables;
    float pitch, spacing, length, drift;  // drift: pitch change across the run (factor at the end)
    bool arch;                            // rises to the middle first, then falls
};

Buffer Laugh(Ctx c, const Giggle& g) {
    int count = g.syllables + (c.v == 1 ? 1 : 0);
    float len = g.spacing * static_cast<float>(count) + g.length + 0.05f;
    Buffer b = Make(len);
    for (int i = 0; i < count; ++i) {
        float x = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        float contour = g.arch ? 1 + 0.12f * std::sin(kPi * x) : 1;
        float f = g.pitch * c.p * contour * std::pow(g.drift, x) * c.rng.Range(0.97f, 1.03f);
        float at = 0.03f + g.spacing * static_cast<float>(i) + c.rng.Range(-0.01f, 0.01f);
        AddVoice({b}, at, g.length, {f * 1.08f, f * 0.92f}, g.vowel, 0.025f, 1, c.seed + i);
    }
    Finish(b, 0.42f);
    return b;
}
Buffer Laugh01(Ctx c) { return Laugh(c, {kEe, 4, 430, 0.14f, 0.11f, 0.88f, false}); }  // "hee-hee-hee"
Buffer Laugh02(Ctx c) { return Laugh(c, {kAh, 3, 330, 0.17f, 0.13f, 0.85f, false}); }  // "ha-ha-ha"
Buffer Laugh03(Ctx c) { return Laugh(c, {kIh, 5, 520, 0.11f, 0.085f, 0.9f, true}); }   // "hi-hi-hi-hi"

// In the order the game numbers its sounds: the recipe, how many variations, the sound's role
// in the mix (its loudness) and how soon it may start again.
constexpr std::array<Recipe, 36> kRecipes{{
    {"clothing", Clothing, 3, SoundRole::Touch, 0.06f},
    {"magic_down_02", MagicDown, 3, SoundRole::Success, 0.1f},
    {"paper", Paper, 3, SoundRole::Touch, 0.06f},
    {"appearance", Appearance, 3, SoundRole::Touch, 0.08f},
    {"bubbleeffectcreate", Bubble, 3, SoundRole::Touch, 0.1f},
    {"correctly", Correctly, 3, SoundRole::Success, 0.1f},
    {"buttonclick1", ButtonClick, 2, SoundRole::Touch, 0.05f},
    {"bounce", Bounce, 3, SoundRole::Touch, 0.08f},
    {"magic_puzzle_01", ShimmerUp, 3, SoundRole::Success, 0.15f},
    {"magic_puzzle_02", ShimmerDown, 3, SoundRole::Success, 0.15f},
    {"box", Box, 3, SoundRole::Touch, 0.08f},
    {"click", Click, 3, SoundRole::Touch, 0.05f},
    {"collectitem", CollectItem, 3, SoundRole::Success, 0.08f},
    {"pyramid", Pyramid, 3, SoundRole::Touch, 0.08f},
    {"destroypool", DestroyPool, 2, SoundRole::Touch, 0.1f},
    {"eat", Eat, 3, SoundRole::Touch, 0.1f},
    {"error", Error, 2, SoundRole::Wrong, 0.25f},
    {"fireworks", Fireworks, 3, SoundRole::Fanfare, 0.5f},
    {"box_close", BoxClose, 2, SoundRole::Ambience, 0.1f},
    {"box_open", BoxOpen, 2, SoundRole::Ambience, 0.1f},
    {"jump", Jump, 3, SoundRole::Touch, 0.08f},
    {"water", Water, 3, SoundRole::Touch, 0.1f},
    {"book", Book, 3, SoundRole::Touch, 0.08f},
    {"refrigeratorclose", FridgeClose, 2, SoundRole::Ambience, 0.15f},
    {"refrigeratoropen", FridgeOpen, 2, SoundRole::Ambience, 0.15f},
    {"cap", Cap, 3, SoundRole::Touch, 0.06f},
    {"nightie", Nightie, 3, SoundRole::Touch, 0.06f},
    {"toy", Toy, 3, SoundRole::Touch, 0.08f},
    {"character_emote_sad", Sad, 2, SoundRole::Wrong, 0.3f},
    {"victory", Victory, 3, SoundRole::Fanfare, 0.5f},
    {"welldone", WellDone, 3, SoundRole::Fanfare, 0.5f},
    {"whoosh", Whoosh, 3, SoundRole::Touch, 0.06f},
    {"whooshfast", WhooshFast, 3, SoundRole::Touch, 0.05f},
    {"laugh01", Laugh01, 3, SoundRole::Ambience, 0.3f},
    {"laugh02", Laugh02, 3, SoundRole::Ambience, 0.3f},
    {"laugh03", Laugh03, 3, SoundRole::Ambience, 0.3f},
}};

}  // namespace

std::span<const Recipe> EffectRecipes() { return kRecipes; }

}  // namespace content::synth
