// The effects, one recipe each.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/sounds_parts.h"

namespace content::synth {

namespace {

// The variations have two, one and three rubs. Like the other recipes, this one must depend on
// nothing but its context, so that a variation comes out the same each time it is made. The gains
// matter only against each other: SoundBank later levels the finished buffer to the loudness of
// its role, so an effect is made louder in the game through its role and not here.
Buffer Clothing(Ctx c) {  // fabric rubbed: quick bright rustles, grainy like cloth on cloth
    const int rubs = std::array{2, 1, 3}[c.v];
    // The gap runs from start to start, so it is slightly shorter than a rub and neighbours
    // overlap by 0.01 s. The single rub needs none.
    const float rub = std::array{0.14f, 0.26f, 0.1f}[c.v], gap = std::array{0.13f, 0.0f, 0.09f}[c.v];
    // For the first variation 0.13 + 0.14 + 0.02 = 0.29 s.
    const float len = gap * static_cast<float>(rubs - 1) + rub + 0.02f;
    Buffer b = Make(len);
    for (int i = 0; i < rubs; ++i) {
        float at = gap * static_cast<float>(i), g = i == 0 ? 1 : 0.8f;
        // Each layer of each rub has its own noise seed: 2i here and 2i + 1 below, so at most 5
        // above the base. SoundBank::Make sets the bases of neighbouring variations 101 apart, so
        // offsets must stay under 101 or two variations would share noise.
        AddHiss({b}, at, rub, {Pass::Band, {3200 * c.p, 4200 * c.p}, 1.2f, 0.5f * g, Hump(rub, 0.3f), 0, 0, c.seed + 2 * i});
        AddHiss({b}, at, rub, {Pass::High, {2800 * c.p}, 0.8f, g, Hump(rub, 0.3f), std::array{700.0f, 500.0f, 900.0f}[c.v], 0.002f, c.seed + 2 * i + 1});
    }
    Finish(b, 0.4f);
    return b;
}

// The variations differ in notes, timbre and pace, and are not detuned by the pitch factor. The
// last of the six strikes comes at 5 steps, 0.425 s at the slowest, and the rest of the 1.2 s is
// left for ringing.
Buffer MagicDown(Ctx c) {  // a rising sparkle
    // Note numbers, turned into frequencies by Midi. Shared tables like this one have to stay
    // const: SoundBank::Fill lets its lock go while a recipe runs, so two threads can be in these
    // functions at once.
    static const std::array<std::array<float, 6>, 3> runs{{{84, 88, 91, 96, 100, 103},
                                                           {86, 90, 93, 98, 102, 105},
                                                           {79, 81, 84, 86, 88, 91}}};
    static const std::array<Timbre, 3> timbres{kBell, kChime, kMusicBox};
    const float step = std::array{0.065f, 0.05f, 0.085f}[c.v];
    float len = 1.2f;
    Buffer b = Make(len);
    for (int i = 0; i < 6; ++i) AddStrike({b}, step * static_cast<float>(i), Midi(runs[c.v][i]), 0.32f, 0.8f, timbres[c.v]);
    AddHiss({b}, 0.05f, 0.9f, {Pass::High, {6500, 9000}, 0.7f, 0.07f, {0.25f, 0.25f, 0, 0.3f, true}, 0, 0, c.seed});
    Finish(b, 0.45f);
    return b;
}

// Two layers of crackling noise share one envelope, so they swell and fade as one sheet. The upper
// layer is quieter and has twice the crinkle figure, 340 against 170 in the first variation.
Buffer Paper(Ctx c) {
    float len = std::array{0.32f, 0.4f, 0.28f}[c.v];
    Buffer b = Make(len);
    Env env = c.v == 1 ? Hump(len, 0.2f) : Env{0.01f, len * 0.9f, 0, 0.02f, false};
    float crinkles = std::array{170.0f, 110.0f, 260.0f}[c.v];
    AddHiss({b}, 0, len, {Pass::Band, {3000 * c.p}, 0.8f, 1, env, crinkles, 0.004f, c.seed});
    AddHiss({b}, 0, len, {Pass::High, {5000 * c.p}, 0.7f, 0.4f, env, 2 * crinkles, 0.002f, c.seed + 7});
    Finish(b, 0.35f);
    return b;
}

Buffer Appearance(Ctx c) {  // a soft rising "whoop"
    float len = std::array{0.4f, 0.45f, 0.36f}[c.v];
    Buffer b = Make(len);
    // The sweep ends at 80% of the length, 0.32 s of 0.4 s, and the rest stays near the top pitch.
    Glide g{420 * c.p, 1250 * c.p, 0, len * 0.8f};
    const Env shape = Hump(len, std::array{0.3f, 0.55f, 0.15f}[c.v]);
    AddTone({b}, 0, len, {Wave::Sine, g, std::array{7.0f, 11.0f, 5.0f}[c.v], 0.01f, 1, shape});
    // Built from g at half its frequencies and the same sweep time, so it stays exactly an octave
    // below the main tone. Changing the glide above moves both.
    AddTone({b}, 0, len, {c.v == 1 ? Wave::SoftSquare : Wave::Triangle, {g.f0 / 2, g.f1 / 2, 0, g.sweep}, 7, 0.01f, 0.2f, shape});
    Finish(b, 0.4f);
    return b;
}

Buffer Bubble(Ctx c) {  // a round pop; one of them pops twice, one rings a little longer
    float len = std::array{0.17f, 0.24f, 0.22f}[c.v], decay = std::array{0.035f, 0.03f, 0.06f}[c.v];
    Buffer b = Make(len);
    // The quick rise from 260 to 900 Hz within 0.05 s makes the pop round; the short tone on top
    // only adds an edge to its start.
    AddTone({b}, 0, 0.17f, {Wave::Sine, {260 * c.p, 900 * c.p, 0, 0.05f}, 0, 0, 1, Perc(decay, 0.003f)});
    AddTone({b}, 0.01f, 0.05f, {Wave::Sine, {2400 * c.p}, 0, 0, 0.12f, Perc(0.006f)});
    // The second pop starts higher and quieter. It ends at 0.08 + 0.15 = 0.23 s, just inside this
    // variation's 0.24 s, so moving it later means a longer buffer.
    if (c.v == 1) AddTone({b}, 0.08f, 0.15f, {Wave::Sine, {330 * c.p, 1100 * c.p, 0, 0.04f}, 0, 0, 0.6f, Perc(0.025f, 0.003f)});
    Finish(b, 0.45f);
    return b;
}

// Both strikes use the same timbre, and the second is higher, longer and louder, which makes the
// pair sound like an answer. The steps are 84 to 88, 86 to 91 and 83 to 88. The notes are not
// scaled by the pitch factor, as the pairs already differ.
Buffer Correctly(Ctx c) {  // "ding-ding"
    static const std::array<std::array<float, 2>, 3> notes{{{84, 88}, {86, 91}, {83, 88}}};
    static const std::array<Timbre, 3> timbres{kChime, kBell, kMarimba};
    const float second = std::array{0.13f, 0.09f, 0.18f}[c.v];
    float len = 0.9f;
    Buffer b = Make(len);
    AddStrike({b}, 0, Midi(notes[c.v][0]), 0.28f, 0.8f, timbres[c.v]);
    AddStrike({b}, second, Midi(notes[c.v][1]), std::array{0.34f, 0.22f, 0.45f}[c.v], 1, timbres[c.v]);
    Finish(b, 0.5f);
    return b;
}

// A falling blip with a much shorter burst of noise for the contact.
Buffer ButtonClick(Ctx c) {
    float len = std::array{0.07f, 0.1f, 0.09f}[c.v];
    Buffer b = Make(len);
    AddTone({b}, 0, 0.07f, {Wave::Sine, {1400 * c.p, 900 * c.p, 0, 0.01f}, 0, 0, 1, Perc(std::array{0.006f, 0.012f, 0.004f}[c.v], 0.0005f)});
    AddHiss({b}, 0, 0.03f, {Pass::Band, {3500 * c.p}, 1.2f, 0.6f, Perc(0.003f, 0.0005f), 0, 0, c.seed});
    // The last variation clicks twice. The second click ends at 0.085 s of 0.09 s.
    if (c.v == 2) AddTone({b}, 0.035f, 0.05f, {Wave::Sine, {1800 * c.p, 1200 * c.p, 0, 0.01f}, 0, 0, 0.7f, Perc(0.005f, 0.0005f)});
    Finish(b, 0.35f);
    return b;
}

Buffer Bounce(Ctx c) {  // a rubber-ball boing
    float len = std::array{0.45f, 0.6f, 0.4f}[c.v];
    Buffer b = Make(len);
    Glide g{520 * c.p, 180 * c.p, 0, 0.3f};
    // The middle variation bounces twice, so its first bounce is cut at 0.3 s, just when the glide
    // has reached its lowest pitch, to make room for the second. The others let one bounce fill
    // the buffer.
    const float wobble = std::array{22.0f, 18.0f, 30.0f}[c.v], first = c.v == 1 ? 0.3f : len;
    AddTone({b}, 0, first, {Wave::Sine, g, wobble, 0.1f, 1, Perc(0.15f, 0.004f)});
    AddTone({b}, 0, first, {Wave::Triangle, g, wobble, 0.1f, 0.25f, Perc(0.1f, 0.004f)});
    if (c.v == 1) {  // and a smaller bounce after it
        Glide h{440 * c.p, 200 * c.p, 0, 0.2f};
        // Takes whatever is left after the first bounce, here 0.3 s. It starts lower and at about
        // half the gain, as a ball losing height would.
        AddTone({b}, 0.3f, len - 0.3f, {Wave::Sine, h, wobble, 0.08f, 0.55f, Perc(0.1f, 0.004f)});
    }
    Finish(b, 0.45f);
    return b;
}

// Walks a five-note scale over several octaves, one strike per step, above a band of noise that
// sweeps the same way. The direction changes only the order of the notes, so both shimmers use the
// same set in a given variation.
Buffer Shimmer(Ctx c, bool up) {  // magic shimmer, up or down
    static const std::array<float, 5> scale{0, 2, 4, 7, 9};
    static const std::array<Timbre, 3> timbres{kBell, kChime, kTinkle};
    float len = 1.0f, base = std::array{76.0f, 78.0f, 74.0f}[c.v];
    Buffer b = Make(len);
    const int steps = std::array{12, 14, 9}[c.v];
    const float spacing = std::array{0.055f, 0.042f, 0.075f}[c.v];
    for (int i = 0; i < steps; ++i) {
        int step = up ? i : steps - 1 - i;
        // Five steps make an octave. From base 76, step 7 is one octave and scale entry 2, so 76 +
        // 12 + 4 = 92. Going down, the first of 12 strikes is step 11: 76 + 24 + 2 = 102.
        float note = base + 12 * static_cast<float>(step / 5) + scale[step % 5];
        // The random delay stays below the smallest spacing, 0.015 against 0.042 s, so strikes
        // keep their order. It is drawn in a statement of its own, before the gain in the call
        // below; changing the order of the draws would change the sound.
        float at = spacing * static_cast<float>(i) + c.rng.Range(0, 0.015f);
        AddStrike({b}, at, Midi(note), std::array{0.2f, 0.15f, 0.27f}[c.v], c.rng.Range(0.45f, 0.7f), timbres[c.v]);
    }
    Glide sweep = up ? Glide{2000, 8000} : Glide{8000, 2000};
    AddHiss({b}, 0, len, {Pass::Band, sweep, 2, 0.12f, Hump(len, 0.5f), 0, 0, c.seed});
    Finish(b, 0.42f);
    return b;
}
// The recipe table calls a function with the context alone, so each direction needs a wrapper.
Buffer ShimmerUp(Ctx c) { return Shimmer(c, true); }
Buffer ShimmerDown(Ctx c) { return Shimmer(c, false); }

Buffer Box(Ctx c) {  // cardboard thump: one, a thump that settles with a second, or a papery one
    float len = std::array{0.3f, 0.4f, 0.22f}[c.v];
    Buffer b = Make(len);
    // The papery variation halves the decay of the low thump here and gets more than twice the
    // band noise further down.
    AddTone({b}, 0, len, {Wave::Sine, {130 * c.p, 55 * c.p, 0, 0.08f}, 0, 0, 1, Perc(c.v == 2 ? 0.035f : 0.07f)});
    AddHiss({b}, 0, 0.3f, {Pass::Low, {700 * c.p, 300}, 0.7f, 0.7f, Perc(0.03f), 0, 0, c.seed});
    AddHiss({b}, 0, 0.08f, {Pass::Band, {1800 * c.p}, 1, c.v == 2 ? 0.7f : 0.3f, Perc(c.v == 2 ? 0.03f : 0.012f), 0, 0, c.seed + 3});
    // The settling thump is lower in pitch at its start and half as loud, and ends at 0.37 s of
    // 0.4 s.
    if (c.v == 1) AddTone({b}, 0.12f, 0.25f, {Wave::Sine, {110 * c.p, 60 * c.p, 0, 0.06f}, 0, 0, 0.5f, Perc(0.05f)});
    Finish(b, 0.5f);
    return b;
}

Buffer Click(Ctx c) {  // a light wooden click
    static const std::array<Timbre, 3> timbres{kWood, kWood, kMarimba};
    float len = std::array{0.08f, 0.12f, 0.1f}[c.v];
    Buffer b = Make(len);
    AddStrike({b}, 0, 1500 * c.p, std::array{0.014f, 0.01f, 0.025f}[c.v], 1, timbres[c.v], 0.0005f);
    AddHiss({b}, 0, 0.03f, {Pass::Band, {4000 * c.p}, 1.5f, 0.4f, Perc(0.003f, 0.0005f), 0, 0, c.seed});
    // The second strike is higher and softer than the first, so the pair reads as one object and
    // not as two taps.
    if (c.v == 1) AddStrike({b}, 0.045f, 1700 * c.p, 0.01f, 0.6f, kWood, 0.0005f);  // click-clack
    Finish(b, 0.38f);
    return b;
}

// Two chimes going up, with a faint bell an octave above the last one.
Buffer CollectItem(Ctx c) {  // a happy "bling"
    static const std::array<std::array<float, 2>, 3> notes{{{83, 88}, {84, 91}, {81, 88}}};
    float len = 0.6f, second = std::array{0.07f, 0.1f, 0.05f}[c.v];
    Buffer b = Make(len);
    float f1 = Midi(notes[c.v][0]), f2 = Midi(notes[c.v][1]);
    AddStrike({b}, 0, f1, std::array{0.05f, 0.1f, 0.04f}[c.v], 0.8f, kChime);
    // The extra note lies four semitones above the first, which gives 81, 85, 88. It takes the
    // time slot of the second note, so the last one moves to twice that time, 0.1 s.
    if (c.v == 2) AddStrike({b}, second, Midi(notes[c.v][0] + 4), 0.04f, 0.8f, kChime);  // a three-note run
    const float last = c.v == 2 ? 2 * second : second;
    AddStrike({b}, last, f2, std::array{0.2f, 0.14f, 0.22f}[c.v], 1, c.v == 1 ? kMusicBox : kChime);
    AddStrike({b}, last, f2 * 2, 0.18f, 0.25f, kBell);
    Finish(b, 0.42f);
    return b;
}

Buffer Pyramid(Ctx c) {  // wooden blocks clack
    int hits = c.v == 2 ? 3 : 2;
    float len = 0.34f;
    Buffer b = Make(len);
    static const std::array<float, 3> pitch{780, 620, 700};
    const float spacing = std::array{0.085f, 0.12f, 0.07f}[c.v];
    for (int i = 0; i < hits; ++i) {
        float at = spacing * static_cast<float>(i) + c.rng.Range(0, 0.01f);
        // The starting block is shifted by the variation: 780 then 620, 620 then 700, or 700, 780
        // and 620 Hz. Hits in one variation therefore never repeat a pitch.
        float f = pitch[(i + c.v) % 3] * c.p;
        AddStrike({b}, at, f, 0.035f, i == 0 ? 1 : 0.75f, kWood, 0.0005f);
        // The noise is centred at three times the block's own pitch, 2340 Hz for the 780 Hz block,
        // so it follows when a block is retuned.
        AddHiss({b}, at, 0.03f, {Pass::Band, {f * 3}, 2, 0.3f, Perc(0.005f, 0.0005f), 0, 0, c.seed + i});
    }
    Finish(b, 0.45f);
    return b;
}

// Scatters short rising blips over a stretch of time, adding them to what the buffer already
// holds. The bounds are for the starts: a drop lasts 0.09 s more, so the caller has to leave that
// much room after the later bound.
void Droplets(Buffer& b, Ctx c, int count, float from, float to, float gain) {
    for (int i = 0; i < count; ++i) {
        // Time and pitch are drawn here in that order, the gain after them. A drop at 800 Hz rises
        // to 1760 Hz.
        float at = c.rng.Range(from, to), f = c.rng.Range(600, 1000) * c.p;
        AddTone({b}, at, 0.09f, {Wave::Sine, {f, f * 2.2f, 0, 0.025f}, 0, 0, gain * c.rng.Range(0.6f, 1), Perc(0.035f)});
    }
}

Buffer DestroyPool(Ctx c) {  // a splashy whoosh
    float len = std::array{0.75f, 0.6f, 0.9f}[c.v];
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {2800 * c.p, 700 * c.p}, 0.7f, 1, Hump(len, std::array{0.12f, 0.25f, 0.08f}[c.v]), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Low, {900 * c.p}, 0.7f, 0.5f, Hump(len, 0.2f), 120, 0.01f, c.seed + 1});
    // Stops starting drops 0.2 s before the end, so the last has rung out in time. The shortest
    // variation still has 0.15 to 0.4 s to spread its two drops over.
    Droplets(b, c, std::array{3, 2, 5}[c.v], 0.15f, len - 0.2f, 0.35f);
    Finish(b, 0.42f);
    return b;
}

Buffer Eat(Ctx c) {  // crunchy bites: sharp crackly bursts, each with the jaw's dull thud under it
    static const std::array<std::vector<float>, 3> bites{std::vector<float>{0, 0.2f}, std::vector<float>{0, 0.14f, 0.28f},
                                                         std::vector<float>{0, 0.24f}};
    float len = std::array{0.42f, 0.44f, 0.5f}[c.v];
    Buffer b = Make(len);
    for (float at : bites[c.v]) {
        float chew = c.v == 1 ? 0.11f : 0.15f;
        // The decay follows the length of the chew, so the three quicker bites are also drier:
        // 0.033 s against 0.045 s.
        AddHiss({b}, at, chew, {Pass::Band, {1400 * c.p, 900 * c.p}, 0.8f, 1, Perc(chew * 0.3f, 0.002f), std::array{1100.0f, 1500.0f, 800.0f}[c.v], 0.002f, c.seed});
        AddHiss({b}, at, 0.12f, {Pass::Low, {350 * c.p}, 0.7f, 0.6f, Perc(0.03f, 0.002f), 0, 0, c.seed + 5});
        // Moves on to fresh noise for the next bite. The step of 11 is wider than the offset of 5
        // used by the thud, so no two layers of one variation share a seed: 0, 5, 11, 16, 22, 27
        // above the base.
        c.seed += 11;
    }
    Finish(b, 0.45f);
    return b;
}

// Builds a list of hits first, then plays each the same way, so a variation is only a choice of
// times and pitches. Before the pitch factor the notes are 330 and 262 Hz, a step down.
Buffer Error(Ctx c) {  // a gentle low "bonk-bonk", a softer "bo-bonk", or one long "bonk"
    float len = std::array{0.5f, 0.45f, 0.45f}[c.v];
    Buffer b = Make(len);
    float f1 = 330 * c.p, f2 = 262 * c.p;
    std::vector<std::pair<float, float>> hits{{0.0f, f1}, {0.2f, f2}};
    if (c.v == 1) hits = {{0.0f, f1}, {0.11f, f2}};
    if (c.v == 2) hits = {{0.0f, f2}};
    // The single bonk rings more than twice as long, since no second hit follows it.
    const float ring = c.v == 2 ? 0.2f : 0.09f;
    for (auto [at, f] : hits) {
        // Each hit starts 10% sharp and settles within 0.04 s, 363 to 330 Hz for the first, which
        // gives the knock. The plain tone below, an octave down, gives it body. Both run to the
        // end of the buffer, whatever their start.
        AddTone({b}, at, len - at, {c.v == 1 ? Wave::Sine : Wave::Triangle, {f * 1.1f, f, 0, 0.04f}, 0, 0, 1, Perc(ring, 0.004f)});
        AddTone({b}, at, len - at, {Wave::Sine, {f / 2}, 0, 0, 0.5f, Perc(ring + 0.01f, 0.004f)});
    }
    Finish(b, 0.42f);
    return b;
}

// Adds one burst at the given time: low noise and a falling thump together, then the crackle 0.1 s
// later. The three layers scale with the gain, so a quieter pop keeps its balance.
void Pop(Buffer& b, Ctx c, float at, float gain) {  // a soft, rounded firework pop and its crackle
    AddHiss({b}, at, 0.4f, {Pass::Low, {1200, 300}, 0.7f, gain, Perc(0.08f), 0, 0, c.seed++});
    AddTone({b}, at, 0.3f, {Wave::Sine, {90, 45}, 0, 0, gain * 0.6f, Perc(0.1f)});
    // The crackle lasts 1.5 s or whatever the buffer still holds after it starts. In 2.6 s a pop
    // at 0.5 s gets the full 1.5, one at 1.1 s gets 1.4. A pop must start more than 0.1 s before
    // the end, or nothing is left for the tail.
    float tail = std::min(1.5f, static_cast<float>(b.size()) / kRateF - at - 0.1f);
    AddHiss({b}, at + 0.1f, tail, {Pass::Band, {2500}, 0.8f, gain * 0.8f, {0.05f, 0.4f, 0, 0.1f, true}, 260, 0.002f, c.seed++});
}

Buffer Fireworks(Ctx c) {  // whistle up, pop, crackle
    float len = 2.6f;
    Buffer b = Make(len);
    static const std::array<std::vector<float>, 3> pops{std::vector<float>{0.5f, 1.1f}, std::vector<float>{0.45f, 0.8f, 1.15f},
                                                        std::vector<float>{0.6f}};
    // The whistle runs for 0.5 s whichever variation, so the first pop meets its end, cuts in 0.05
    // s before it or follows 0.1 s after.
    AddTone({b}, 0, 0.5f, {Wave::Sine, {600 * c.p, 1700 * c.p}, 0, 0, 0.22f, {0.05f, 0.45f, 0.2f, 0.05f, false}});
    float gain = 1;
    for (float at : pops[c.v]) {
        Pop(b, c, at, gain);
        // Later pops seem further off: gains 1, 0.75 and 0.5625.
        gain *= 0.75f;
    }
    Finish(b, 0.45f);
    return b;
}

Buffer BoxClose(Ctx c) {  // a cardboard lid: a short hollow knock with the flap's papery slap, no ring
    float len = std::array{0.22f, 0.3f, 0.28f}[c.v];
    Buffer b = Make(len);
    // the third is closed gently: a softer, slower knock
    const Env knock = c.v == 2 ? Env{0.008f, 0.07f, 0, 0.01f, true} : Perc(0.035f, 0.001f);
    // The pitch falls only from 210 to 150 Hz and dies quickly, which keeps the knock hollow and
    // without a ring.
    AddTone({b}, 0, len, {Wave::Sine, {210 * c.p, 150 * c.p, 0, 0.04f}, 0, 0, 0.8f, knock});
    AddHiss({b}, 0, 0.12f, {Pass::Band, {1100 * c.p}, 0.9f, 1, Perc(0.02f, 0.001f), 0, 0, c.seed});
    AddHiss({b}, 0, 0.1f, {Pass::High, {2500 * c.p}, 0.7f, 0.35f, Perc(0.008f, 0.001f), 0, 0, c.seed + 1});
    if (c.v == 1) {  // the lid bounces once
        // The bounce is a little higher and about half as loud, and ends at 0.25 s of 0.3 s.
        AddTone({b}, 0.1f, 0.15f, {Wave::Sine, {230 * c.p, 170 * c.p, 0, 0.03f}, 0, 0, 0.45f, Perc(0.025f, 0.001f)});
        AddHiss({b}, 0.1f, 0.08f, {Pass::Band, {1200 * c.p}, 0.9f, 0.5f, Perc(0.015f, 0.001f), 0, 0, c.seed + 2});
    }
    Finish(b, 0.5f);
    return b;
}

Buffer BoxOpen(Ctx c) {  // a little creak, then a pop
    // The buffer is the creak plus 0.22 s for the pop, so a longer creak moves the pop along by
    // itself: 0.28 s gives 0.5 s.
    float creak = std::array{0.28f, 0.4f, 0.16f}[c.v], len = creak + 0.22f;
    Buffer b = Make(len);
    // The creak must be longer than 0.08 s or the middle part turns negative. The shortest one,
    // 0.16 s, leaves 0.08.
    Env soft{0.06f, creak - 0.08f, 0, 0.05f, false};
    AddTone({b}, 0, creak, {Wave::Triangle, {70 * c.p, 95 * c.p}, 9, 0.1f, 0.5f, soft});
    // Three times the frequencies of the tone above at both ends, 210 to 285 against 70 to 95 Hz,
    // with the same wobble, so the two move as one creaking voice.
    AddTone({b}, 0, creak, {Wave::Sine, {210 * c.p, 285 * c.p}, 9, 0.1f, 0.25f, soft});
    AddTone({b}, creak, len - creak, {Wave::Sine, {300 * c.p, 800 * c.p, 0, 0.04f}, 0, 0, 1, Perc(0.04f, 0.002f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Jump(Ctx c) {  // a springy "boing" upward
    float len = std::array{0.4f, 0.45f, 0.36f}[c.v];
    Buffer b = Make(len);
    // Two octaves up, 220 to 880 Hz. The time taken and the ring vary together: the slow jump also
    // rings longest.
    Glide g{220 * c.p, 880 * c.p, 0, std::array{0.25f, 0.35f, 0.15f}[c.v]};
    const float ring = std::array{0.14f, 0.22f, 0.07f}[c.v];
    AddTone({b}, 0, len, {Wave::Sine, g, 16, 0.06f, 1, Perc(ring, 0.004f)});
    // Follows the same glide, but fades sooner than the main tone, so the brightness goes first
    // and a plain tone is left.
    AddTone({b}, 0, len, {c.v == 2 ? Wave::SoftSquare : Wave::Triangle, g, 16, 0.06f, 0.25f, Perc(ring * 0.7f, 0.004f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Water(Ctx c) {  // a splash with droplets
    float len = 0.85f;
    Buffer b = Make(len);
    // The noise gets darker as it falls from 2500 to 700 Hz, like water settling. Its decay is
    // what sets the variations apart most: short, medium or heavy splash.
    AddHiss({b}, 0, 0.5f, {Pass::Low, {2500 * c.p, 700 * c.p}, 0.7f, 1, Perc(std::array{0.15f, 0.08f, 0.25f}[c.v], 0.01f), 0, 0, c.seed});
    AddHiss({b}, 0, 0.5f, {Pass::Band, {1200 * c.p}, 0.8f, 0.4f, Perc(0.25f, 0.01f), 200, 0.006f, c.seed + 1});
    // The last drop can start at 0.65 s and ends by 0.74 s, inside the 0.85 s.
    Droplets(b, c, 5, 0.1f, 0.65f, 0.45f);
    Finish(b, 0.42f);
    return b;
}

Buffer Book(Ctx c) {  // pages flapping
    int flaps = std::array{3, 4, 2}[c.v];
    const float spacing = std::array{0.085f, 0.07f, 0.12f}[c.v];
    // Room for the flaps at their spacing plus 0.12 s for the closing thump, 0.375 s in the first
    // variation.
    float len = spacing * static_cast<float>(flaps) + 0.12f;
    Buffer b = Make(len);
    for (int i = 0; i < flaps; ++i) {
        float at = spacing * static_cast<float>(i) + c.rng.Range(0, 0.01f);
        AddHiss({b}, at, 0.08f, {Pass::Band, {1500 * c.p, 2500 * c.p}, 0.8f, c.rng.Range(0.7f, 1), {0.015f, 0.06f, 0, 0.005f, false}, 0, 0, c.seed + i});
    }
    // The book falls shut where the next flap would have come, so the rhythm carries on into the
    // thump.
    AddTone({b}, spacing * static_cast<float>(flaps), 0.1f, {Wave::Sine, {120 * c.p, 70 * c.p}, 0, 0, 0.4f, Perc(0.05f)});
    Finish(b, 0.38f);
    return b;
}

Buffer FridgeClose(Ctx c) {  // the air pushed out, a deep soft door thump, the jars inside clink
    float len = std::array{0.6f, 0.65f, 0.55f}[c.v], thud = std::array{0.07f, 0.1f, 0.05f}[c.v];
    Buffer b = Make(len);
    // The noise builds for just as long as the door takes to shut and reaches 0.02 s past the
    // thump, so that no hole is heard between them. The time of the thump sets this layer, the
    // thump and the clinks, and can be changed in one place.
    AddHiss({b}, 0, thud + 0.02f, {Pass::Low, {250 * c.p, 500 * c.p}, 0.7f, 0.5f, {thud, 0.01f, 0, 0.01f, false}, 0, 0, c.seed + 2});
    AddTone({b}, thud, len - thud, {Wave::Sine, {75 * c.p, 42 * c.p, 0, 0.12f}, 0, 0, 1, Perc(0.13f, 0.004f)});
    AddHiss({b}, thud, 0.3f, {Pass::Low, {220 * c.p}, 0.7f, 0.8f, Perc(0.06f, 0.004f), 0, 0, c.seed});
    // the bottles and jars in the door: a couple of small glassy clinks just after the thump
    static const std::array<std::vector<float>, 3> clinks{std::vector<float>{2700, 3400}, std::vector<float>{3000},
                                                          std::vector<float>{2500, 3200, 2900}};
    float at = thud + 0.04f;
    // The clinks start 0.04 s after the thump and follow 0.045 s apart: 0.11 and 0.155 s in the
    // first variation. The number of pitches in the row is the number of clinks.
    for (float f : clinks[c.v]) {
        AddStrike({b}, at, f * c.p, 0.05f, 0.12f, kBell, 0.0005f);
        at += 0.045f;
    }
    Finish(b, 0.5f);
    return b;
}

Buffer FridgeOpen(Ctx c) {  // a suction pop, then the fridge's hum
    // The hum starts at 0.08 s, under the tail of the pop, and with this length stops 0.04 s
    // before the buffer does.
    float len = std::array{1.0f, 1.2f, 0.75f}[c.v], hold = len - 0.12f;
    Buffer b = Make(len);
    AddTone({b}, 0, 0.15f, {Wave::Sine, {180 * c.p, 520 * c.p, 0, 0.04f}, 0, 0, 0.9f, Perc(std::array{0.05f, 0.08f, 0.03f}[c.v])});
    AddHiss({b}, 0, 0.1f, {Pass::Band, {900 * c.p}, 1, 0.4f, Perc(0.03f), 0, 0, c.seed});
    Env hum{std::array{0.2f, 0.35f, 0.1f}[c.v], 0.2f, 0.8f, 0.3f, false};
    AddTone({b}, 0.08f, hold, {Wave::Sine, {110 * c.p}, 0, 0, 0.18f, hum});
    // An octave above the other hum tone and under the same envelope, so the hum comes and goes as
    // one sound.
    AddTone({b}, 0.08f, hold, {Wave::Sine, {220 * c.p}, 0, 0, 0.08f, hum});
    AddHiss({b}, 0.08f, hold, {Pass::Low, {200}, 0.7f, 0.12f, hum, 0, 0, c.seed + 1});
    Finish(b, 0.42f);
    return b;
}

Buffer Cap(Ctx c) {  // a soft fabric pat
    float len = std::array{0.15f, 0.24f, 0.2f}[c.v];
    Buffer b = Make(len);
    const float pat = std::array{0.025f, 0.02f, 0.05f}[c.v];
    AddHiss({b}, 0, 0.15f, {Pass::Low, {900 * c.p}, 0.7f, 1, Perc(pat, 0.003f), 0, 0, c.seed});
    AddTone({b}, 0, 0.15f, {Wave::Sine, {180 * c.p, 120 * c.p}, 0, 0, 0.3f, Perc(0.02f)});
    // The second pat starts at 0.09 s and lasts 0.15 s, which fills this variation's 0.24 s
    // exactly.
    if (c.v == 1) AddHiss({b}, 0.09f, 0.15f, {Pass::Low, {1100 * c.p}, 0.7f, 0.7f, Perc(0.02f, 0.003f), 0, 0, c.seed + 1});  // pat-pat
    Finish(b, 0.4f);
    return b;
}

Buffer Nightie(Ctx c) {  // soft cotton laid down: a slow, warm, low hush that swells and settles
    float len = std::array{0.75f, 0.9f, 0.7f}[c.v];
    Buffer b = Make(len);
    const Env swell{len * std::array{0.35f, 0.2f, 0.6f}[c.v], len * 0.6f, 0, len * 0.3f, false};
    // Both layers open up and close again with their turn at 40% of the length, 0.3 s in the first
    // variation, so they are heard as a single hush. Change the turning point in both.
    AddHiss({b}, 0, len, {Pass::Low, {380 * c.p, 650 * c.p, 300 * c.p, len * 0.4f}, 0.8f, 1, swell, 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Band, {500 * c.p, 900 * c.p, 450 * c.p, len * 0.4f}, 0.6f, 0.4f, swell, 0, 0, c.seed + 1});
    Finish(b, 0.35f);
    return b;
}

Buffer Toy(Ctx c) {  // a squeaky toy
    float len = 0.35f;
    Buffer b = Make(len);
    // Pitch and timing are worked out from the arguments, so a squeak keeps its shape at any
    // length: from 900 Hz it goes to 1350 and back to 1080, turning after a quarter of its time.
    // The caller applies the pitch factor.
    auto squeak = [&](float at, float l, float f) {
        Glide g{f, f * 1.5f, f * 1.2f, l * 0.25f};
        AddTone({b}, at, l, {Wave::SoftSquare, g, 30, 0.03f, 0.35f, Hump(l, 0.15f)});
        AddTone({b}, at, l, {Wave::Sine, g, 30, 0.03f, 0.7f, Hump(l, 0.15f)});
    };
    // The squeaks do not overlap, and the latest ends at 0.34 s, inside the fixed 0.35 s.
    if (c.v == 2) {
        squeak(0, 0.15f, 950 * c.p);
        squeak(0.18f, 0.15f, 1050 * c.p);
    } else if (c.v == 1) {
        squeak(0, 0.1f, 1000 * c.p);  // a quick squeeze and a long one
        squeak(0.12f, 0.22f, 880 * c.p);
    } else {
        squeak(0, 0.32f, 900 * c.p);
    }
    Finish(b, 0.38f);
    return b;
}

Buffer Sad(Ctx c) {  // a sad, falling "aww"
    float len = std::array{0.85f, 0.9f, 1.0f}[c.v];
    Buffer b = Make(len);
    if (c.v == 1) {  // "aw-aww"
        // The short first call falls only a little and leaves 0.03 s of silence before the long
        // one, which carries the real fall.
        AddTone({b}, 0, 0.25f, {Wave::Sine, {700 * c.p, 620 * c.p}, 5.5f, 0.02f, 0.8f, Hump(0.25f, 0.2f)});
        Glide g{680 * c.p, 420 * c.p, 0, 0.55f};
        AddTone({b}, 0.28f, len - 0.28f, {Wave::Sine, g, 5.5f, 0.02f, 1, Hump(len - 0.28f, 0.15f)});
        AddTone({b}, 0.28f, len - 0.28f, {Wave::Triangle, g, 5.5f, 0.02f, 0.2f, Hump(len - 0.28f, 0.15f)});
    } else {
        // The fall ends 0.1 s before the sound does, so it comes to rest on the low pitch and is
        // not cut off while still moving.
        Glide g{720 * c.p, 430 * c.p, 0, len - 0.1f};
        const Env shape = Hump(len, c.v == 2 ? 0.3f : 0.1f);
        AddTone({b}, 0, len, {Wave::Sine, g, c.v == 2 ? 4.0f : 5.5f, 0.02f, 1, shape});
        AddTone({b}, 0, len, {Wave::Triangle, g, 5.5f, 0.02f, 0.2f, shape});
    }
    Finish(b, 0.42f);
    return b;
}

// A run of marimba notes, then a held chord of chime and brass. The notes are not scaled by the
// pitch factor: this jingle is listed with the "ta-da" for the end of a game, and a detuned copy
// would clash with it.
Buffer Victory(Ctx c) {  // a cheerful little jingle, always home in C major like the "ta-da"
    static const std::array<std::vector<float>, 3> runs{std::vector<float>{72, 76, 79, 84},
                                                        std::vector<float>{76, 79, 83, 84},
                                                        std::vector<float>{72, 74, 76, 79, 84}};
    const auto& run = runs[c.v];
    // The five-note run goes faster, so the chord comes at nearly the same time as after four
    // notes: 5 x 0.1 + 0.05 = 0.55 s against 4 x 0.12 + 0.05 = 0.53 s.
    float step = run.size() > 4 ? 0.1f : 0.12f, len = std::array{2.2f, 1.8f, 2.5f}[c.v];
    Buffer b = Make(len);
    for (std::size_t i = 0; i < run.size(); ++i) {
        float at = step * static_cast<float>(i);
        AddStrike({b}, at, Midi(run[i]), 0.3f, 0.8f, kMarimba);
        AddTone({b}, at, 0.15f, {Wave::Sine, {Midi(run[i]) * 2}, 0, 0, 0.15f, Perc(0.06f)});
    }
    float chordAt = step * static_cast<float>(run.size()) + 0.05f, root = 84;
    // Notes 84, 88 and 91, a C major chord whatever run came before.
    for (float n : {root, root + 4, root + 7}) {
        AddStrike({b}, chordAt, Midi(n), std::array{0.4f, 0.28f, 0.5f}[c.v], 0.6f, kChime);
        // The hold is what remains after the chord's start and the last 0.3 s: 0.53 + 1.37 + 0.3 =
        // 2.2 s in the first variation. A longer buffer lengthens the chord without further
        // changes.
        AddStrike({b}, chordAt, Midi(n), 0.5f, 0.2f, kBrass, 0.01f, len - chordAt - 0.3f, 0.3f);
    }
    Finish(b, 0.45f);
    return b;
}

// The pickups are chords of G, F and G with a seventh, each of which leads to C. As in Victory,
// the pitch factor is left out, so the two stay in tune with each other.
Buffer WellDone(Ctx c) {  // "ta-da!": a pickup chord that lands on C major, whichever variation
    static const std::array<std::vector<float>, 3> pickups{std::vector<float>{67, 71, 74}, std::vector<float>{65, 69, 72},
                                                           std::vector<float>{67, 71, 74, 77}};
    static const std::array<std::vector<float>, 3> chords{std::vector<float>{72, 76, 79, 84},
                                                          std::vector<float>{72, 76, 79, 84},
                                                          std::vector<float>{64, 67, 72, 76}};
    // The chord must not land before the pickup's 0.16 s are over; in the last variation it lands
    // just as they end.
    float len = 1.7f, land = std::array{0.18f, 0.22f, 0.16f}[c.v];
    Buffer b = Make(len);
    for (float n : pickups[c.v]) {
        AddTone({b}, 0, 0.16f, {Wave::Triangle, {Midi(n)}, 0, 0, 0.5f, {0.01f, 0.1f, 0.3f, 0.04f, true}});
    }
    // The hold and the final 0.4 s reach the end of the buffer: 0.18 + 1.12 + 0.4 = 1.7 s.
    for (float n : chords[c.v]) AddStrike({b}, land, Midi(n), 0.7f, 0.5f, kBrass, 0.02f, len - land - 0.4f, 0.4f);
    Finish(b, 0.45f);
    return b;
}

Buffer Whoosh(Ctx c) {  // air swept past: a smooth sweep up through the middle and back, quick to rise and fall
    float len = std::array{0.4f, 0.5f, 0.32f}[c.v];
    Buffer b = Make(len);
    const float peak = std::array{0.3f, 0.25f, 0.38f}[c.v];  // soon: it answers a finger
    // The rise, the fall and the last 0.01 s add up to the length, so the air is gone when the
    // buffer ends. The rise takes about 0.12 s in each variation, since the longer sounds have the
    // smaller share.
    const Env swoop{len * peak, len * (1 - peak) - 0.01f, 0, 0.01f, true};
    // The band reaches its highest point at the same moment as the loudness, which is what makes
    // it sound like something passing. Both use the same share of the length and have to be
    // changed together.
    AddHiss({b}, 0, len, {Pass::Band, {700 * c.p, 2600 * c.p, 900 * c.p, len * peak}, 1.4f, 1, swoop, 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::High, {4000 * c.p}, 0.7f, 0.12f, swoop, 0, 0, c.seed + 1});
    Finish(b, 0.38f);
    return b;
}

// The frequencies are the same for each variation; only the length, and with it the speed of the
// sweep, differs. The turn comes at 55%, about 0.12 s of 0.22 s.
Buffer WhooshFast(Ctx c) {
    float len = std::array{0.22f, 0.28f, 0.17f}[c.v];
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {900, 3500, 1500, len * 0.55f}, 0.7f, 1, Hump(len, 0.4f), 0, 0, c.seed});
    Finish(b, 0.38f);
    return b;
}

// A giggle: short voiced syllables, each gliding down a little, the whole run drifting in pitch.
struct Giggle {
    // Held by reference, so the vowel has to outlive the call.
    const Vowel& vowel;
    int syllables;
    float pitch, spacing, length, drift;  // drift: pitch change across the run (factor at the end)
    bool arch;                            // rises to the middle first, then falls
};

// The second variation has one syllable more. The random draws for a syllable are pitch first,
// then time.
Buffer Laugh(Ctx c, const Giggle& g) {
    int count = g.syllables + (c.v == 1 ? 1 : 0);
    float len = g.spacing * static_cast<float>(count) + g.length + 0.05f;
    Buffer b = Make(len);
    for (int i = 0; i < count; ++i) {
        // Position in the run, from 0 for the first syllable to 1 for the last. A single syllable
        // is given 0, as the division would be 0 by 0.
        float x = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        float contour = g.arch ? 1 + 0.12f * std::sin(kPi * x) : 1;
        // The drift is raised to the position, so the first syllable is at full pitch and the last
        // at the factor itself: 430 Hz ends near 378 with 0.88. With the arch, the third of five
        // syllables from 520 Hz is at 520 x 1.12 x 0.949, about 552 Hz. The random part is at most
        // 3% either way.
        float f = g.pitch * c.p * contour * std::pow(g.drift, x) * c.rng.Range(0.97f, 1.03f);
        // The lead of 0.03 s is there for the random shift, which can be 0.01 s early: no syllable
        // starts before 0.02 s.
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
    {"buttonclick1", ButtonClick, 3, SoundRole::Touch, 0.05f},
    {"bounce", Bounce, 3, SoundRole::Touch, 0.08f},
    {"magic_puzzle_01", ShimmerUp, 3, SoundRole::Success, 0.15f},
    {"magic_puzzle_02", ShimmerDown, 3, SoundRole::Success, 0.15f},
    {"box", Box, 3, SoundRole::Touch, 0.08f},
    {"click", Click, 3, SoundRole::Touch, 0.05f},
    {"collectitem", CollectItem, 3, SoundRole::Success, 0.08f},
    {"pyramid", Pyramid, 3, SoundRole::Touch, 0.08f},
    {"destroypool", DestroyPool, 3, SoundRole::Touch, 0.1f},
    {"eat", Eat, 3, SoundRole::Touch, 0.1f},
    {"error", Error, 3, SoundRole::Wrong, 0.25f},
    {"fireworks", Fireworks, 3, SoundRole::Fanfare, 0.5f},
    {"box_close", BoxClose, 3, SoundRole::Ambience, 0.1f},
    {"box_open", BoxOpen, 3, SoundRole::Ambience, 0.1f},
    {"jump", Jump, 3, SoundRole::Touch, 0.08f},
    {"water", Water, 3, SoundRole::Touch, 0.1f},
    {"book", Book, 3, SoundRole::Touch, 0.08f},
    {"refrigeratorclose", FridgeClose, 3, SoundRole::Ambience, 0.15f},
    {"refrigeratoropen", FridgeOpen, 3, SoundRole::Ambience, 0.15f},
    {"cap", Cap, 3, SoundRole::Touch, 0.06f},
    {"nightie", Nightie, 3, SoundRole::Touch, 0.06f},
    {"toy", Toy, 3, SoundRole::Touch, 0.08f},
    {"character_emote_sad", Sad, 3, SoundRole::Wrong, 0.3f},
    {"victory", Victory, 3, SoundRole::Fanfare, 0.5f},
    {"welldone", WellDone, 3, SoundRole::Fanfare, 0.5f},
    {"whoosh", Whoosh, 3, SoundRole::Touch, 0.06f},
    {"whooshfast", WhooshFast, 3, SoundRole::Touch, 0.05f},
    {"laugh01", Laugh01, 3, SoundRole::Ambience, 0.3f},
    {"laugh02", Laugh02, 3, SoundRole::Ambience, 0.3f},
    {"laugh03", Laugh03, 3, SoundRole::Ambience, 0.3f},
}};

}  // namespace

// The position in the table is the group number for AddSounds and SoundBank, and SoundBank::Make
// counts the variations before a group to get its seed: "error" at position 16 has 48 before it,
// so its first seed is 1 + 101 x 48 = 4849. A recipe put in the middle renumbers and reseeds those
// after it; one at the end leaves them alone. The recipes index tables of three by variation, so a
// fourth variation needs a fourth entry in those tables first.
std::span<const Recipe> EffectRecipes() { return kRecipes; }

}  // namespace content::synth
