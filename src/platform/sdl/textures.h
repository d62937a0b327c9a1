// Pictures as textures of the window's renderer: made the first time a picture is on screen, at the
// screen's scale, and kept only for the scene being played.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/images.h"

namespace platform::sdl {

// Pictures come and go with the scenes, megabytes at a time, and the C library keeps much of what
// is freed for later. Where it can, it is told to hand the free pages back to the system.
void GiveBackFreedMemory();

// Full-size pictures being decoded get mappings of their own, which go back to the system as soon
// as they are freed. By default the C library raises this threshold after the first such free,
// and the next decodes, on several threads, would each keep a heap of their own.
void KeepBigBlocksApart();

// Pictures are drawn for a full-HD screen. A smaller window needs fewer of their pixels, so a
// picture is kept at the screen's own scale: averaged down over whole areas, with premultiplied
// alpha so that see-through edges do not darken. `scale` is at most 1.
Image Shrink(Image src, float scale);

// The same averaging a row at a time: the picture's rows go in from the top, and each row of the
// smaller picture comes out as soon as the rows it covers are in, so that only a row or two is
// held, never the picture whole.
class RowShrinker {
public:
    // Narrows a `fromW` x `fromH` picture to `toW` x `toH` (each at most the original). `opaque`:
    // every pixel of it is, which spares the weighing by alpha.
    RowShrinker(int fromW, int fromH, int toW, int toH, bool opaque = false);
    // `rgba`: the next source row, straight alpha. `emit(y, row)` receives each finished row.
    template <typename Emit>
    void Push(const uint8_t* rgba, Emit&& emit) {
        Accumulate(rgba);
        while (Finished()) {
            const int y = done_;
            emit(y, Take());
        }
    }
    int width() const { return toW_; }
    int height() const { return toH_; }
    // Begins at target row `row` instead of the top, for a part of the picture read on its own:
    // returns the first source row to push from there. The rows come out exactly as they would
    // have from the top.
    int StartAt(int row);
    int rowsDone() const { return done_; }
    // The size a side of `side` pixels is kept at for `scale`.
    static int Side(int side, float scale);

private:
    void Accumulate(const uint8_t* rgba);
    bool Finished() const;
    const uint8_t* Take();

    int fromW_, fromH_, toW_, toH_;
    bool opaque_;
    double step_;                 // source rows per target row
    int taps_ = 1;                // source columns per target column, the widest; the rest weigh 0
    std::vector<int> columns_;    // per target column, taps_ source columns
    std::vector<float> weights_;  // and their shares
    std::vector<float> acc_[2];   // the target row being filled and the one after it, at full width
    bool filled_[2] = {};         // whether each has had a share since it was last given out
    std::vector<uint8_t> out_;
    int sourceRow_ = 0;           // source rows taken in
    int done_ = 0;                // target rows given out
};

// One texture per picture, made the first time the picture is on screen and dropped when the
// scene changes, so that only the pictures of the scene being played are held.
class Textures {
public:
    // `blueFirst`: textures in blue-green-red byte order, the order of most window surfaces, which
    // the software renderer blends without converting each pixel.
    Textures(SDL_Renderer* r, std::string folder, engine::LogSink* log, bool blueFirst)
        : renderer_(r), folder_(std::move(folder)), log_(log), blueFirst_(blueFirst) {}
    ~Textures() { Clear(); }
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null: the picture is missing
        int width = 0, height = 0;       // of the picture itself, for the sprites' rectangles
        int textureWidth = 0, textureHeight = 0;
        bool opaque = false;             // no see-through pixel: at full strength it needs no blending
        float scale = 0;                 // texture pixels per picture pixel
        bool solid = false;              // every pixel the same opaque colour, `colour`
        SDL_Color colour{};
        size_t bytes = 0;                // of its texture
        double wantedAt = 0;             // when it was last on screen, in seconds
        // A big opaque picture (a backdrop) drawn only at one other size: its copy at that size
        // stands in for it, and the texture itself is let go (null). Drawn any other way, it is
        // read again from its file (Restore).
        SDL_Texture* standIn = nullptr;
        SDL_Rect standInSource{};        // the rectangle of the texture it was made from
        int standInWidth = 0, standInHeight = 0;
        bool Ready() const { return texture || standIn; }
        bool StandsIn(const SDL_Rect& src, int w, int h) const {
            return standIn && src.x == standInSource.x && src.y == standInSource.y && src.w == standInSource.w &&
                   src.h == standInSource.h && w == standInWidth && h == standInHeight;
        }
    };

    struct Want {
        std::string name;
        float scale;  // screen pixels per picture pixel where it is drawn now, at most 1
    };

    // Makes every picture in `wanted` ready at the finest scale asked for it; true when any was
    // made (or found missing) just now. A big picture that has not been on screen for a while
    // (a card that closed, the menu's first page once it has scrolled away) is let go first, and
    // made again if it comes back. `now`: seconds on a steady clock.
    bool Prepare(const std::vector<Want>& wanted, double now = SteadySeconds());
    static double SteadySeconds();

    // Null until Prepare has seen the picture.
    const Entry* Find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

    // A copy of the rectangle `src` of a picture's texture at w x h pixels, made the first time
    // it is asked for and kept while it is asked for in every frame drawn, up to kMostCopyBytes in
    // all; null when it cannot be made or would not fit.
    SDL_Texture* SizedCopy(const Entry& e, const SDL_Rect& src, int w, int h);
    // A picture whose copy stands in for it, to be drawn some other way: its texture read again
    // from the file (once per scene; after that it keeps its texture). The entry moves: the one
    // returned is to be used.
    const Entry* Restore(const Entry& e);
    // The same rectangle drawn w x h and then turned by `quarters` quarter turns (counted as
    // SDL_RenderCopyEx counts them), flipped upside down first when `flipped`: h x w for an odd
    // count. Kept across frames while there is room (a piece at rest is drawn again whenever
    // something passes over it); null when it cannot be made.
    SDL_Texture* TurnedCopy(const Entry& e, const SDL_Rect& src, int w, int h, int quarters, bool flipped);
    // A picture drawn at a small angle (swaying, a piece in mid-turn), or tinted: how its copy is
    // made. The angle goes in steps that move its farthest pixel by about a pixel, so that a slow
    // sway draws one copy for several frames and the motion still looks smooth.
    struct Tilt {
        int w = 0, h = 0;       // its size on screen, unturned, in whole pixels
        int steps = 0;          // the angle, clockwise on screen, in steps of Step(w, h) radians
        bool mirrored = false;  // flipped upside down before the turn
        int boxW = 0, boxH = 0; // the copy: the turned picture's bounding box
        static double Step(int w, int h);
        static Tilt Of(float width, float height, double degrees, bool mirrored);
        double Radians() const { return steps * Step(w, h); }
    };
    // The rectangle `src` of a picture's texture drawn as `tilt` says and tinted by `tint` (colour
    // and alpha multiplied in), turned in our own code into a copy of tilt.boxW x tilt.boxH pixels,
    // see-through around the picture, to be copied unscaled. Kept across frames while there is
    // room; null when the texture's layout is not a four-byte one or it does not fit.
    SDL_Texture* TiltedCopy(const Entry& e, const SDL_Rect& src, const Tilt& tilt, SDL_Color tint);
    // Says that `copy` was drawn for the last time in this frame where it is one of a picture that
    // changes every frame: it is let go at once.
    void DrewCopy(SDL_Texture* copy);
    // Around the drawing of a frame: copies made for that frame alone and not asked for in between
    // are let go, and kept ones beyond kMostIdleCopyBytes, the longest undrawn first (pieces at
    // rest a quarter turn or a few stay until room is needed).
    void BeginCopies() { ++copyFrame_; }
    void EndCopies();
    size_t CopyBytes() const { return copyBytes_; }

    void Clear();

    // Copies in all are held up to kMostCopyBytes. Those not drawn in the last frame drawn (the
    // sizes of a breath, the steps of a sway) up to kMostIdleCopyBytes: holding them for when the
    // breath comes back saved no time worth measuring and cost a MiB or two.
    static constexpr size_t kMostCopyBytes = 8u << 20;
    static constexpr size_t kMostIdleCopyBytes = 0;

private:
    static constexpr long kCompactPixels = 1 << 20;  // a backdrop, or most of the screen
    static constexpr float kRemakeAbove = 1.1f;
    // Pictures of at least this many bytes are let go this long after they were last on screen.
    // Smaller ones stay for the scene: they cost little, and come and go more often (a face
    // that changes while it eats).
    static constexpr size_t kForgetBytes = 1u << 20;
    static constexpr double kForgetSeconds = 2.0;
    bool ForgetUnseen(double now);  // true when any was let go

    // Below this many pixels in all, pictures are read on the renderer's thread alone.
    static constexpr long kWorthHelpers = 1 << 19;
    static constexpr size_t kMostHelpers = 3;
    // A big picture is read in parts of at least this many pixels side by side, each part from
    // the band of its quick copy where its rows begin.
    static constexpr long kPartPixels = 1 << 18;
    static constexpr int kMostParts = 12;
    struct Job;
    struct Part;
    bool Begin(Job& job);                // opens the file and the texture; false: the picture is missing
    void Run(Job& job, Part& part) const;  // reads, narrows and writes the part's rows
    void Finish(Job& job);     // closes the texture and keeps it
    void DropCopiesOf(SDL_Texture* from);
    std::string Path(const std::string& name) const { return folder_ + "/" + name + ".png"; }
    std::string QuickPath(const std::string& name) const { return folder_ + "/" + name + ".qoi"; }

    SDL_Renderer* renderer_;
    std::string folder_;
    engine::LogSink* log_;
    bool blueFirst_;
    std::map<std::string, Entry> entries_;
    struct CopyKey {
        SDL_Texture* from;
        int x, y, w, h, toW, toH;
        int turn = 0;  // 0: only sized; > 0: 1 + 2 x quarters + flipped; < 0: tilted, -1 - mirrored
        int steps = 0;             // tilted: the angle in steps
        Uint32 tint = 0xFFFFFFFF;  // tilted: the colour multiplied in, RGBA
        auto operator<=>(const CopyKey&) const = default;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;  // null: could not be made
        size_t bytes = 0;
        unsigned frame = 0;  // when it was last asked for
        bool kept = false;   // outlives frames it is not drawn in
    };
    // When a copy of each part of a picture was last made (the size and angle left out). A part
    // whose copies were made in two frames one after the other changes every frame (a spin, a
    // twinkle, a grow): its copy is let go as soon as it is drawn, so that only one is ever held.
    std::map<CopyKey, unsigned> lastMade_;
    CopyKey passing_{};
    bool Passing(const CopyKey& key);  // notes the making of `key`, and says whether it is passing
    SDL_Texture* MakeCopy(const Entry& e, const CopyKey& key, int outW, int outH, bool kept);
    bool Room(size_t bytes);  // makes room for `bytes` more of copies, if it can
    std::map<CopyKey, Copy> copies_;
    // The copy just made stands in for its picture where the picture is a backdrop only drawn so.
    void StandIn(const Entry& e, const CopyKey& key);
    std::vector<std::string> restored_;  // pictures read again this scene: they keep their textures
    static constexpr long kStandInPixels = 1 << 20;
    void Drop(std::map<CopyKey, Copy>::iterator it);
    size_t copyBytes_ = 0;
    unsigned copyFrame_ = 0;
};

}  // namespace platform::sdl
