#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "content/sounds_parts.h"

namespace content::synth {

namespace {

// The tunes: a tiny sequencer over a looping buffer (note tails wrap round to the start, so the
// loop has no seam).

struct Note {
    float beat, beats, midi, vel;
};

enum class Voice { MusicBox, Tinkle, Marimba, Pluck, Pad, Bass, Shaker };

float StrikeSeconds(float decay, Timbre timbre) {
    float longest = 0;
    for (const Partial& p : timbre) longest = std::max(longest, p.decay);
    return decay * longest * 4.6f + 0.01f;
}

void Play(Buffer& song, float bpm, const std::vector<Note>& notes, Voice voice, float gain) {
    float beat = 60 / bpm;
    // A tune repeats its notes: each distinct note is rendered once and then copied in.
    std::map<std::array<float, 3>, Buffer> rendered;
    for (const Note& n : notes) {
        std::array<float, 3> key{n.midi, n.vel, voice == Voice::Pad ? n.beats : 0};
        auto [it, isNew] = rendered.try_emplace(key);
        Buffer& note = it->second;
        if (isNew) {
            float f = Midi(n.midi), g = gain * n.vel;
            auto strike = [&](float decay, Timbre timbre, float attack) {
                note = Make(StrikeSeconds(decay, timbre));
                AddStrike({note}, 0, f, decay, g, timbre, attack);
            };
            switch (voice) {
                case Voice::MusicBox: strike(0.45f, kMusicBox, 0.002f); break;
                case Voice::Tinkle: strike(0.25f, kTinkle, 0.002f); break;
                case Voice::Marimba: strike(0.3f, kMarimba, 0.003f); break;
                case Voice::Pluck: strike(0.15f, kMarimba, 0.003f); break;
                case Voice::Bass: strike(0.45f, kBass, 0.01f); break;
                case Voice::Pad: {  // a slow swell that fades gently; the two voices beat slowly
                    note = Make(n.beats * beat + 0.4f);
                    AddStrike({note}, 0, f, 2.5f, g, kPad, 0.25f, n.beats * beat, 0.35f);
                    break;
                }
                case Voice::Shaker:
                    note = Make(0.06f);
                    AddHiss({note}, 0, 0.06f, {Pass::High, {6000}, 0.7f, g, Perc(0.015f, 0.002f), 0, 0, 99});
                    break;
            }
        }
        AddInto({song, true}, Frames(n.beat * beat), note);
    }
}

struct Chord {
    float root, third, fifth;
};

}  // namespace

// The menu: a calm waltz on a music box over soft chords, 8 bars of 3/4.
Buffer MenuTune() {
    constexpr float bpm = 108;
    constexpr int bars = 8, perBar = 3;
    Buffer song = Make(60.0f / bpm * bars * perBar);
    const std::array<Chord, bars> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                          {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}}};
    const std::array<std::vector<std::pair<float, float>>, bars> melody{{
        {{76, 1}, {79, 1}, {84, 1}},
        {{83, 1}, {81, 1}, {76, 1}},
        {{77, 1}, {81, 1}, {84, 1}},
        {{83, 2}, {79, 1}},
        {{84, 1}, {83, 1}, {79, 1}},
        {{81, 1}, {84, 1}, {88, 1}},
        {{89, 1}, {88, 1}, {86, 1}},
        {{86, 2}, {83, 1}},
    }};
    std::vector<Note> tune, waltz, pad, bass;
    for (int bar = 0; bar < bars; ++bar) {
        float at = static_cast<float>(bar * perBar);
        for (auto [midi, beats] : melody[bar]) {
            tune.push_back({at, beats, midi, 1});
            at += beats;
        }
        float start = static_cast<float>(bar * perBar);
        const Chord& c = chords[bar];
        for (float n : {c.root, c.third, c.fifth}) pad.push_back({start, perBar - 0.2f, n, 1});
        bass.push_back({start, 1, c.root - 12, 1});
        // the quiet "pa-pa" of the waltz, a softer tinkle under the tune
        for (float beat : {1.0f, 2.0f}) {
            waltz.push_back({start + beat, 1, c.third + 12, 1});
            waltz.push_back({start + beat, 1, c.fifth + 12, 1});
        }
    }
    Play(song, bpm, tune, Voice::MusicBox, 0.5f);
    Play(song, bpm, waltz, Voice::Tinkle, 0.11f);
    Play(song, bpm, pad, Voice::Pad, 0.06f);
    Play(song, bpm, bass, Voice::Bass, 0.3f);
    Finish(song, 0.3f);
    return song;
}

// The mini-games: a lighter, bouncier marimba tune, 8 bars of 4/4.
Buffer GameplayTune() {
    constexpr float bpm = 126;
    constexpr int bars = 8, perBar = 4;
    Buffer song = Make(60.0f / bpm * bars * perBar);
    const std::array<Chord, bars> chords{{{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67},
                                          {57, 60, 64}, {65, 69, 72}, {67, 71, 74}, {67, 71, 74}}};
    using Run = std::vector<std::array<float, 2>>;  // beat in the bar, note
    const std::array<Run, bars> melody{{
        {{0, 79}, {1, 76}, {1.5f, 79}, {2, 84}, {3, 79}},
        {{0, 81}, {1, 77}, {1.5f, 81}, {2, 84}, {3, 81}},
        {{0, 83}, {1, 79}, {1.5f, 83}, {2, 86}, {3, 83}},
        {{0, 84}, {0.5f, 88}, {1, 86}, {1.5f, 84}, {2, 79}},
        {{0, 88}, {1, 84}, {1.5f, 88}, {2, 81}, {3, 84}},
        {{0, 84}, {1, 81}, {1.5f, 84}, {2, 77}, {3, 81}},
        {{0, 83}, {0.5f, 86}, {1, 83}, {1.5f, 79}, {2, 81}, {2.5f, 83}, {3, 86}},
        {{0, 86}, {1, 83}, {1.5f, 79}, {2, 83}, {3, 86}},
    }};
    std::vector<Note> tune, plucks, bass, shaker;
    for (int bar = 0; bar < bars; ++bar) {
        float start = static_cast<float>(bar * perBar);
        for (auto [beat, midi] : melody[bar]) tune.push_back({start + beat, 0.5f, midi, 1});
        const Chord& c = chords[bar];
        float root = c.root > 62 ? c.root - 12 : c.root;  // keep the chords low and out of the way
        for (float beat : {1.0f, 3.0f})
            for (float n : {root, c.third > 66 ? c.third - 12 : c.third, c.fifth > 69 ? c.fifth - 12 : c.fifth})
                plucks.push_back({start + beat, 0.5f, n, 1});
        bass.push_back({start, 1, root - 12, 1});
        bass.push_back({start + 2, 1, root - 5, 0.8f});
        for (int i = 0; i < perBar; ++i) shaker.push_back({start + static_cast<float>(i) + 0.5f, 0.25f, 0, 1});
    }
    Play(song, bpm, tune, Voice::Marimba, 0.55f);
    Play(song, bpm, plucks, Voice::Pluck, 0.12f);
    Play(song, bpm, bass, Voice::Bass, 0.35f);
    Play(song, bpm, shaker, Voice::Shaker, 0.05f);
    Finish(song, 0.3f);
    return song;
}

}  // namespace content::synth
