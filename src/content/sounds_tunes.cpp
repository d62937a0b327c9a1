// The tunes, made as they play: each song is a list of notes, and its player strikes them live
// (a few decaying partials per note) instead of holding minutes of samples. A song's last notes
// ring on under the next song's first ones, so the joins and the loop have no seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "content/sounds_parts.h"

namespace content::synth {

namespace {

// Picks the sound in Score::Add: a decay, an attack and a set of partials. Shaker differs: its
// notes play back a short noise buffer and ignore pitch.
enum class Voice { MusicBox, Tinkle, Marimba, Pluck, Pad, Bass, Shaker };

// `beat` counts from the start of the song, not of the bar. `beats` is the length, which only
// Voice::Pad turns into a hold; the other voices ring for as long as their decay lasts. `vel`
// multiplies the voice's gain.
struct Note {
    float beat, beats, midi, vel;
};

// One note as the player strikes it.
struct Event {
    // Counted from the start of the song; Player compares it with its own position.
    long frame;
    // Apart from `freq` and `gain`, these are seconds. A `hold` of 0 lets the note ring out.
    float freq, decay, gain, attack, hold, release;
    std::array<Partial, 4> partials;
    // How many entries of `partials` are filled, packed from index 0. The limit of 4 must match
    // the arrays in Live and the cases in Ring.
    int used;
    // Instead of partials: a short recorded note (the shaker), one buffer that every such note
    // shares, played at sampleGain and then at the song's level.
    std::shared_ptr<const Buffer> sample;
    // Kept apart from `gain`, which Strike does not read for a sample. A shaker note in a gameplay
    // song plays at 0.05 * 0.16 = 0.008 of its buffer.
    float sampleGain = 1, sampleLevel = 1;
};

// Song levels, set so that each playlist sits at the music's loudness in the mix.
constexpr float kMenuLevel = 0.172f, kGameplayLevel = 0.16f;

constexpr float kEndFadeSeconds = 0.02f;  // a ringing note that reaches its end fades, never cuts

// The note list is fixed once built, and position and ringing notes live in Player, so several
// players can run over one Tune without disturbing each other.
class Tune final : public engine::PcmMixer::Song {
public:
    Tune(long frames, std::vector<Event> events) : frames_(frames), events_(std::move(events)) {
        // Score adds voice after voice, so the notes arrive out of time order. Player walks them
        // with a single cursor and would be held up by a late note placed before an early one.
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    }
    long Frames() const override { return frames_; }
    // The player keeps a reference to this Tune, so the Tune has to outlive it.
    std::unique_ptr<engine::PcmMixer::SongPlayer> Play() const override { return std::make_unique<Player>(*this); }

private:
    // A note that is sounding. `i` is the number of its frames already played, and the note is
    // over once `i` reaches `frames`.
    struct Live {
        int parts = 0;
        // y0 is the sample due now and y1 the one after. Only the first `parts` entries are set.
        // Doubles matter because each sample is computed from the two before it, so rounding
        // errors carry forward.
        double c1[4], c2[4], y0[4], y1[4];  // y[n+1] = c1 y[n] - c2 y[n-1]: a decaying sine each
        long i = 0, frames = 0, attack = 1, fade = 1;
        // Borrowed from the Event, whose shared pointer keeps the buffer alive as long as the Tune
        // exists.
        const Buffer* sample = nullptr;
        float sampleGain = 1, sampleLevel = 1;
    };

    class Player final : public engine::PcmMixer::SongPlayer {
    public:
        explicit Player(const Tune& t) : t_(t) {}
        // Adds into `mono` without clearing it. The block is cut at note starts, so a note begins
        // on its exact frame whatever the block size: at position 1000 with a note due at 1200, a
        // 512-frame block runs 200 frames, strikes, then runs 312.
        void Render(float* mono, int frames) override {
            // Between two note starts every live note renders its stretch in one tight loop.
            const std::size_t count = t_.events_.size();
            for (int k = 0; k < frames;) {
                while (next_ < count && t_.events_[next_].frame <= pos_ && pos_ < t_.frames_) Strike(t_.events_[next_++]);
                // An event left at or beyond the end would otherwise give a distance of zero or
                // less below, and cut the ringing tail into runs of one frame.
                if (pos_ >= t_.frames_) next_ = count;  // past the end: no new notes
                long run = frames - k;
                if (next_ < count) run = std::min(run, t_.events_[next_].frame - pos_);
                if (pos_ < t_.frames_) run = std::min(run, t_.frames_ - pos_);
                // At least one frame per pass, so that the loop is certain to end.
                run = std::max(run, 1L);
                for (Live& n : live_) Add(n, mono + k, static_cast<int>(run));
                k += static_cast<int>(run);
                pos_ += run;
            }
            // Notes that finish in mid-block stay in the list until here, adding nothing. Done()
            // relies on this clean-up to see an empty list.
            std::erase_if(live_, [](const Live& n) { return n.i >= n.frames; });
        }
        // Reaching the last frame is not enough: notes struck before it may still be ringing, and
        // Render goes on playing them past the end.
        bool Done() const override { return pos_ >= t_.frames_ && live_.empty(); }
        // Ringing notes are dropped, and notes that began inside the skipped stretch are not
        // picked up halfway. An event exactly at the new position is still struck. A negative
        // count moves nothing but silences the live notes all the same.
        void Skip(int frames) override {
            live_.clear();
            pos_ += std::max(0, frames);
            while (next_ < t_.events_.size() && t_.events_[next_].frame < pos_) ++next_;
        }

    private:
        // Turns an event into a running note. The trigonometry and exponentials are worked out
        // once here, so that Ring needs only multiplies and adds per sample.
        void Strike(const Event& e) {
            Live n;
            if (e.sample) {
                n.sample = e.sample.get();
                n.sampleGain = e.sampleGain;
                n.sampleLevel = e.sampleLevel;
                n.frames = static_cast<long>(e.sample->size());
                live_.push_back(n);
                return;
            }
            float longest = 0;
            for (int k = 0; k < e.used; ++k) {
                const Partial& p = e.partials[k];
                double d = static_cast<double>(e.decay) * p.decay, a = static_cast<double>(e.gain) * p.amp;
                // `w` is the angle per sample, `r` the factor per sample that brings the partial
                // down to 1/e after `d` seconds.
                double w = 2 * std::numbers::pi * e.freq * p.ratio / kRate, r = std::exp(-1 / (d * kRate));
                n.c1[k] = 2 * r * std::cos(w);
                n.c2[k] = r * r;
                n.y0[k] = 0;
                // The two starting values of a * r^n * sin(w * n). The recurrence then continues
                // it: the next sample is 2r cos(w) * a r sin(w) - 0 = a r^2 sin(2w). Starting at
                // the sine's zero avoids a jump.
                n.y1[k] = a * r * std::sin(w);
                longest = std::max(longest, static_cast<float>(d));
            }
            n.parts = e.used;
            // e^-3.5 is about 0.03. A music box note with its 0.45 s decay lasts about 1.58 s.
            // With no partials the length is 0 and the note is not added.
            n.frames = synth::Frames(longest * 3.5f);  // rung down to -30 dB, well under the notes after it
            // For pads the hold decides: the decay alone would allow 8.75 s, but 2.8 beats at 108
            // bpm plus the release end the note after about 1.9 s.
            if (e.hold > 0) n.frames = std::min(n.frames, static_cast<long>(synth::Frames(e.hold + e.release)));
            // At least 1, because the ramp in Add divides by it.
            n.attack = std::max(1, synth::Frames(e.attack));
            // The default release of 0.0015 s is raised to the 0.02 s minimum, 882 frames, while a
            // pad keeps its 0.35 s. Capping at the note's length keeps the start of the fade from
            // going negative.
            n.fade = std::min(n.frames, static_cast<long>(std::max(synth::Frames(e.release), synth::Frames(kEndFadeSeconds))));
            if (n.frames > 0) live_.push_back(n);
        }
        // Runs P partials for `count` frames under a gain that changes by `scaleStep` a frame.
        // With P known at compile time the inner loop has a fixed length.
        template <int P>
        static void Ring(Live& n, float* out, int count, float scale0, float scaleStep) {
            double y0[P], y1[P];
            for (int p = 0; p < P; ++p) y0[p] = n.y0[p], y1[p] = n.y1[p];
            float scale = scale0;
            for (int j = 0; j < count; ++j) {
                double s = 0;
                for (int p = 0; p < P; ++p) {
                    s += y0[p];
                    double y2 = n.c1[p] * y1[p] - n.c2[p] * y0[p];
                    y0[p] = y1[p];
                    y1[p] = y2;
                }
                out[j] += static_cast<float>(s) * scale;
                scale += scaleStep;
            }
            // The state must be stored back, or the next stretch would repeat old samples and
            // click.
            for (int p = 0; p < P; ++p) n.y0[p] = y0[p], n.y1[p] = y1[p];
        }
        // Chooses the loop for the note's partial count. A note with none never gets this far,
        // since Strike gives it no length.
        static void Ring(Live& n, float* out, int count, float scale0, float scaleStep) {
            switch (n.parts) {
                case 4: Ring<4>(n, out, count, scale0, scaleStep); break;
                case 3: Ring<3>(n, out, count, scale0, scaleStep); break;
                case 2: Ring<2>(n, out, count, scale0, scaleStep); break;
                case 1: Ring<1>(n, out, count, scale0, scaleStep); break;
                default: break;
            }
        }
        // Adds up to `count` frames of the note: the attack's ramp, the steady part, the end's fade.
        static void Add(Live& n, float* out, int count) {
            // Render asks for the whole run; a note with less left gives only that, and a finished
            // one returns at once.
            count = static_cast<int>(std::min<long>(count, n.frames - n.i));
            if (count <= 0) return;
            if (n.sample) {
                const float* src = n.sample->data() + n.i;
                for (int j = 0; j < count; ++j) out[j] += src[j] * n.sampleGain * n.sampleLevel;
                n.i += count;
                return;
            }
            const long fadeFrom = n.frames - n.fade;
            // One call may cross from ramp to steady part to fade. The gain is worked out afresh
            // from `n.i` in each piece, so where the blocks fall makes no difference to the
            // envelope.
            for (int j = 0; j < count;) {
                int len;
                float scale, step;
                if (n.i < n.attack) {
                    len = static_cast<int>(std::min<long>(count - j, n.attack - n.i));
                    scale = static_cast<float>(n.i) / static_cast<float>(n.attack);
                    step = 1 / static_cast<float>(n.attack);
                } else if (n.i < fadeFrom) {
                    len = static_cast<int>(std::min<long>(count - j, fadeFrom - n.i));
                    scale = 1, step = 0;
                } else {
                    len = count - j;
                    // With a fade of 882 frames the gain starts at 881/882 and is exactly 0 on the
                    // note's last frame.
                    scale = static_cast<float>(n.frames - 1 - n.i) / static_cast<float>(n.fade);
                    step = -1 / static_cast<float>(n.fade);
                }
                Ring(n, out + j, len, scale, step);
                n.i += len;
                j += len;
            }
        }

        const Tune& t_;
        // Frames rendered or skipped so far; it runs on past the song's end while the tail rings.
        long pos_ = 0;
        // The first event not yet struck. Those before it are done with, so it only moves forward.
        std::size_t next_ = 0;
        std::vector<Live> live_;
    };

    long frames_;
    std::vector<Event> events_;
};

// Collects a song's notes, voice by voice.
class Score {
public:
    // `beats` must cover the bars added later, as notes at or beyond the end are not struck. 96
    // beats at 108 bpm make about 53.3 s.
    Score(float bpm, int beats) : beat_(60 / bpm), frames_(Frames(60 / bpm * static_cast<float>(beats))) {}

    // Turns notes given in beats and MIDI numbers into events in frames and Hz. It can be called
    // in any order of voices, because Tune sorts the result.
    void Add(const std::vector<Note>& notes, Voice voice, float gain) {
        for (const Note& n : notes) {
            // Filled by position, so the order must follow Event's fields. The zero decay is
            // replaced below for voices built from partials; the shaker keeps it, unused.
            Event e{Frames(n.beat * beat_), Midi(n.midi), 0, gain * n.vel, 0.002f, 0, 0.0015f, {}, 0, nullptr, 1, 1};
            Timbre timbre = kMusicBox;
            switch (voice) {
                case Voice::MusicBox: e.decay = 0.45f; break;
                case Voice::Tinkle: e.decay = 0.25f, timbre = kTinkle; break;
                case Voice::Marimba: e.decay = 0.3f, e.attack = 0.003f, timbre = kMarimba; break;
                case Voice::Pluck: e.decay = 0.15f, e.attack = 0.003f, timbre = kMarimba; break;
                case Voice::Bass: e.decay = 0.45f, e.attack = 0.01f, timbre = kBass; break;
                case Voice::Pad:  // a slow swell that fades gently; the two voices beat slowly
                    // The second partial at 1.004 times the pitch makes the beating: at middle C,
                    // 261.6 Hz, about once a second. The release comes after the hold, so a chord
                    // fades out under the next one.
                    e.decay = 2.5f, e.attack = 0.25f, e.hold = n.beats * beat_, e.release = 0.35f, timbre = kPad;
                    break;
                case Voice::Shaker: {
                    // Rendered at the first shaker note and then shared by the rest of this score;
                    // each event's shared pointer keeps it alive after the Score is gone.
                    if (!shaker_) {
                        Buffer b = Make(0.06f);
                        AddHiss({b}, 0, 0.06f, {Pass::High, {6000}, 0.7f, 1, Perc(0.015f, 0.002f), 0, 0, 99});
                        shaker_ = std::make_shared<const Buffer>(std::move(b));
                    }
                    e.sample = shaker_;
                    e.sampleGain = e.gain;
                    break;
                }
            }
            // Partials near or above half the sample rate would fold back as false tones, so those
            // from 19845 Hz up are left out. The marimba's 9.9 partial, for instance, goes from
            // note 96 (2093 Hz) upwards.
            for (const Partial& p : timbre)
                if (e.used < 4 && e.freq * p.ratio < 0.45f * kRateF) e.partials[e.used++] = p;
            events_.push_back(std::move(e));
        }
    }
    // Call it once, after the last Add: it scales the events in place and then moves them into the
    // Tune.
    engine::PcmMixer::SongPtr Song(float level) {
        for (Event& e : events_) {
            e.gain *= level;
            if (e.sample) e.sampleLevel = level;
        }
        return std::make_shared<Tune>(frames_, std::move(events_));
    }

private:
    float beat_;
    long frames_;
    std::vector<Event> events_;
    std::shared_ptr<const Buffer> shaker_;
};

// MIDI note numbers; the accompaniment shifts them by octaves as needed.
struct Chord {
    float root, third, fifth;
};
using Bar = std::vector<std::pair<float, float>>;  // note, beats: one after another from the downbeat

// ---- the menu: calm waltzes on a music box over soft chords

struct Waltz {
    // Read bar by bar along with `melody`, which needs at least as many entries.
    std::vector<Chord> chords;
    std::vector<Bar> melody;
    bool arpeggios;  // the accompaniment rocks up and down instead of the "pa-pa"
};

// Lays one round of bars into the score from `firstBar` on, so that rounds can be set end to end.
// The four parts are gathered separately because each has its own voice and gain.
void AddWaltz(Score& s, const Waltz& w, int firstBar) {
    constexpr int perBar = 3;
    std::vector<Note> tune, waltz, pad, bass;
    for (std::size_t bar = 0; bar < w.chords.size(); ++bar) {
        float start = static_cast<float>((firstBar + static_cast<int>(bar)) * perBar), at = start;
        // Each note starts where the one before it stopped, so a bar's lengths should add up to 3
        // beats; nothing here checks it.
        for (auto [midi, beats] : w.melody[bar]) {
            tune.push_back({at, beats, midi, 1});
            at += beats;
        }
        const Chord& c = w.chords[bar];
        for (float n : {c.root, c.third, c.fifth}) pad.push_back({start, perBar - 0.2f, n, 1});
        bass.push_back({start, 1, c.root - 12, 1});
        if (w.arpeggios) {
            // Six half-beat steps fill the bar. Over C (60, 64, 67) they are 72, 76, 79, 76, 79,
            // 76, with the first a little louder.
            const float up[] = {c.root + 12, c.third + 12, c.fifth + 12, c.third + 12, c.fifth + 12, c.third + 12};
            for (int i = 0; i < 6; ++i) waltz.push_back({start + 0.5f * static_cast<float>(i), 0.5f, up[i], i == 0 ? 0.9f : 0.7f});
        } else {
            // Beats count from 0, so these are the second and third; the bass has the downbeat.
            for (float beat : {1.0f, 2.0f}) {  // the quiet "pa-pa" of the waltz, a softer tinkle under the tune
                waltz.push_back({start + beat, 1, c.third + 12, 1});
                waltz.push_back({start + beat, 1, c.fifth + 12, 1});
            }
        }
    }
    s.Add(tune, Voice::MusicBox, 0.5f);
    s.Add(waltz, Voice::Tinkle, 0.11f);
    s.Add(pad, Voice::Pad, 0.06f);
    s.Add(bass, Voice::Bass, 0.3f);
}

// These tables are built during static initialisation, so the menu songs must not be made before
// that is finished. Each pairs bar for bar with its tune.
const std::vector<Chord> kWaltzA{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                 {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
const std::vector<Bar> kWaltzTuneA{{{76, 1}, {79, 1}, {84, 1}}, {{83, 1}, {81, 1}, {76, 1}}, {{77, 1}, {81, 1}, {84, 1}},
                                   {{83, 2}, {79, 1}},           {{84, 1}, {83, 1}, {79, 1}}, {{81, 1}, {84, 1}, {88, 1}},
                                   {{89, 1}, {88, 1}, {86, 1}},  {{86, 2}, {83, 1}}};
const std::vector<Chord> kWaltzB{{53, 57, 60}, {60, 64, 67}, {50, 53, 57}, {55, 59, 62},
                                 {52, 55, 59}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
const std::vector<Bar> kWaltzTuneB{{{81, 2}, {77, 1}}, {{79, 1}, {76, 1}, {72, 1}}, {{74, 1}, {77, 1}, {81, 1}},
                                   {{79, 3}},          {{79, 1}, {83, 1}, {76, 1}}, {{81, 1}, {76, 1}, {72, 1}},
                                   {{77, 1}, {74, 1}, {81, 1}}, {{79, 2}, {74, 1}}};
// The tune an octave lower for its last round, with the arpeggios above it.
std::vector<Bar> Lower(std::vector<Bar> bars) {
    // `bars` is a copy, so the shared table keeps its pitch. Only the notes move, not their
    // lengths.
    for (Bar& b : bars)
        for (auto& n : b) n.first -= 12;
    return bars;
}

engine::PcmMixer::SongPtr MusicBoxWaltz() {
    // Four rounds of eight bars, starting at bars 0, 8, 16 and 24. Adding a round means raising
    // the 32 too.
    Score s(108, 32 * 3);
    AddWaltz(s, {kWaltzA, kWaltzTuneA, false}, 0);
    AddWaltz(s, {kWaltzB, kWaltzTuneB, false}, 8);
    AddWaltz(s, {kWaltzA, kWaltzTuneA, true}, 16);
    AddWaltz(s, {kWaltzB, Lower(kWaltzTuneB), true}, 24);
    return s.Song(kMenuLevel);
}

engine::PcmMixer::SongPtr Lullaby() {  // in F, a little slower
    // The first and last chords are both F, so the loop comes back to where it started.
    const std::vector<Chord> chords{{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {53, 57, 60}, {50, 53, 57},
                                    {55, 58, 62}, {48, 52, 55}, {46, 50, 53}, {53, 57, 60}, {55, 58, 62}, {48, 52, 55},
                                    {53, 57, 60}, {46, 50, 53}, {48, 52, 55}, {53, 57, 60}};
    const std::vector<Bar> tune{{{72, 1}, {77, 1}, {76, 1}}, {{74, 2}, {69, 1}}, {{70, 1}, {74, 1}, {77, 1}},
                                {{76, 2}, {72, 1}},          {{77, 1}, {81, 1}, {79, 1}}, {{77, 2}, {74, 1}},
                                {{74, 1}, {70, 1}, {74, 1}}, {{72, 3}},          {{74, 1}, {77, 1}, {82, 1}},
                                {{81, 2}, {77, 1}},          {{79, 1}, {74, 1}, {70, 1}}, {{72, 2}, {76, 1}},
                                {{77, 1}, {72, 1}, {69, 1}}, {{70, 1}, {74, 1}, {77, 1}}, {{76, 1}, {79, 1}, {76, 1}},
                                {{77, 3}}};
    Score s(92, 16 * 3);
    AddWaltz(s, {chords, tune, false}, 0);
    return s.Song(kMenuLevel);
}

// ---- the mini-games: lighter, bouncier marimba tunes in 4/4

using Run = std::vector<std::array<float, 2>>;  // beat in the bar, note

// Lays the whole song from bar 0 in a single pass; `melody` needs an entry for each chord.
void AddBounce(Score& s, const std::vector<Chord>& chords, const std::vector<Run>& melody) {
    constexpr int perBar = 4;
    std::vector<Note> tune, plucks, bass, shaker;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        float start = static_cast<float>(static_cast<int>(bar) * perBar);
        for (auto [beat, midi] : melody[bar]) tune.push_back({start + beat, 0.5f, midi, 1});
        const Chord& c = chords[bar];
        // Each chord tone is folded down on its own when too high: G as 67, 71, 74 becomes 55, 59,
        // 62, while C as 60, 64, 67 stays put.
        float root = c.root > 62 ? c.root - 12 : c.root;  // keep the chords low and out of the way
        for (float beat : {1.0f, 3.0f})
            for (float n : {root, c.third > 66 ? c.third - 12 : c.third, c.fifth > 69 ? c.fifth - 12 : c.fifth})
                plucks.push_back({start + beat, 0.5f, n, 1});
        bass.push_back({start, 1, root - 12, 1});
        // Seven semitones above the downbeat's bass note, its fifth: for a root of 60 the bass
        // plays 48, then 55.
        bass.push_back({start + 2, 1, root - 5, 0.8f});
        // Halfway between the beats, where neither bass nor plucks fall. The pitch of 0 has no
        // effect, as the shaker plays a sample.
        for (int i = 0; i < perBar; ++i) shaker.push_back({start + static_cast<float>(i) + 0.5f, 0.25f, 0, 1});
    }
    s.Add(tune, Voice::Marimba, 0.55f);
    s.Add(plucks, Voice::Pluck, 0.12f);
    s.Add(bass, Voice::Bass, 0.35f);
    s.Add(shaker, Voice::Shaker, 0.05f);
}

engine::PcmMixer::SongPtr MarimbaHop() {
    // The last bar stands on G, which leads back to the C of the first bar when the song repeats.
    const std::vector<Chord> chords{{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}, {57, 60, 64}, {65, 69, 72},
                                    {67, 71, 74}, {67, 71, 74}, {65, 69, 72}, {67, 71, 74}, {64, 67, 71}, {57, 60, 64},
                                    {62, 65, 69}, {67, 71, 74}, {60, 64, 67}, {67, 71, 74}};
    const std::vector<Run> melody{
        {{0, 79}, {1, 76}, {1.5f, 79}, {2, 84}, {3, 79}},
        {{0, 81}, {1, 77}, {1.5f, 81}, {2, 84}, {3, 81}},
        {{0, 83}, {1, 79}, {1.5f, 83}, {2, 86}, {3, 83}},
        {{0, 84}, {0.5f, 88}, {1, 86}, {1.5f, 84}, {2, 79}},
        {{0, 88}, {1, 84}, {1.5f, 88}, {2, 81}, {3, 84}},
        {{0, 84}, {1, 81}, {1.5f, 84}, {2, 77}, {3, 81}},
        {{0, 83}, {0.5f, 86}, {1, 83}, {1.5f, 79}, {2, 81}, {2.5f, 83}, {3, 86}},
        {{0, 86}, {1, 83}, {1.5f, 79}, {2, 83}, {3, 86}},
        {{0, 81}, {1, 77}, {2, 72}, {2.5f, 74}, {3, 77}},
        {{0, 79}, {1, 74}, {1.5f, 79}, {2, 83}, {3, 79}},
        {{0, 76}, {0.5f, 79}, {1, 83}, {2, 79}, {3, 76}},
        {{0, 81}, {1, 76}, {1.5f, 72}, {2, 76}, {3, 81}},
        {{0, 77}, {1, 81}, {2, 84}, {3, 81}},
        {{0, 83}, {0.5f, 81}, {1, 79}, {1.5f, 77}, {2, 74}, {3, 79}},
        {{0, 84}, {1, 79}, {2, 76}, {3, 79}},
        {{0, 79}, {1, 83}, {2, 86}, {2.5f, 83}, {3, 79}},
    };
    Score s(126, 16 * 4);
    AddBounce(s, chords, melody);
    return s.Song(kGameplayLevel);
}

engine::PcmMixer::SongPtr SunnySkip() {  // in G, skipping over the chord tones
    const std::vector<Chord> chords{{55, 59, 62}, {60, 64, 67}, {62, 66, 69}, {55, 59, 62}, {52, 55, 59}, {60, 64, 67},
                                    {62, 66, 69}, {62, 66, 69}, {60, 64, 67}, {62, 66, 69}, {59, 62, 66}, {52, 55, 59},
                                    {60, 64, 67}, {55, 59, 62}, {62, 66, 69}, {55, 59, 62}};
    // Which chord tone each note takes (0 the root an octave up, then third, fifth, the root again),
    // over two rhythms that take turns.
    const std::array<std::array<int, 5>, 16> degrees{{{0, 1, 2, 3, 2}, {2, 1, 0, 1, 2}, {1, 2, 3, 2, 1}, {3, 2, 1, 0, 0},
                                                      {0, 2, 1, 2, 3}, {3, 1, 2, 0, 1}, {2, 3, 2, 1, 0}, {1, 0, 1, 2, 3},
                                                      {3, 2, 3, 1, 2}, {2, 0, 1, 2, 1}, {1, 2, 1, 3, 2}, {0, 1, 2, 1, 0},
                                                      {2, 3, 1, 2, 0}, {1, 2, 3, 2, 3}, {3, 1, 2, 1, 2}, {0, 2, 0, 1, 0}}};
    const std::array<std::array<float, 5>, 2> rhythms{{{0, 0.5f, 1.5f, 2, 3}, {0, 1, 1.5f, 2.5f, 3}}};
    std::vector<Run> melody;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& c = chords[bar];
        float tones[] = {c.root + 12, c.third + 12, c.fifth + 12, c.root + 24};
        Run run;
        // Bar 0 has the tones 67, 71, 74, 79 and degrees 0, 1, 2, 3, 2, giving 67, 71, 74, 79, 74
        // at beats 0, 0.5, 1.5, 2 and 3. Degrees must stay within 0 to 3, the size of `tones`.
        for (int i = 0; i < 5; ++i) run.push_back({rhythms[bar % 2][i], tones[degrees[bar][i]]});
        melody.push_back(run);
    }
    Score s(120, 16 * 4);
    AddBounce(s, chords, melody);
    return s.Song(kGameplayLevel);
}

}  // namespace

// Builds new songs on every call. They hold note lists rather than rendered audio, so they stay
// small however long they play.
std::vector<engine::PcmMixer::SongPtr> MenuSongs() { return {MusicBoxWaltz(), Lullaby()}; }
std::vector<engine::PcmMixer::SongPtr> GameplaySongs() { return {MarimbaHop(), SunnySkip()}; }

}  // namespace content::synth
