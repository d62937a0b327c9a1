#include "platform/sdl/textures.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/qoi.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {

namespace {
constexpr int kOwnMappingBytes = 4 << 20;
}  // namespace

void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void KeepBigBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}


int RowShrinker::Side(int side, float scale) {
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(side) * scale)));
}

RowShrinker::RowShrinker(int fromW, int fromH, int toW, int toH, bool opaque)
    : fromW_(fromW), fromH_(fromH), toW_(std::min(toW, fromW)), toH_(std::min(toH, fromH)), opaque_(opaque),
      step_(static_cast<double>(fromH) / toH_) {
    // For each target column: the source columns it covers and how much of each, padded with
    // weightless columns to the same count, so that every column is summed the same way.
    const double stepX = static_cast<double>(fromW_) / toW_;
    std::vector<std::vector<std::pair<int, float>>> taps(static_cast<size_t>(toW_));
    for (int i = 0; i < toW_; ++i) {
        const double a = i * stepX, b = (i + 1) * stepX;
        for (int k = static_cast<int>(a); k < fromW_ && k < b; ++k) {
            const double cover = std::min<double>(b, k + 1) - std::max<double>(a, k);
            if (cover > 1e-9) taps[static_cast<size_t>(i)].push_back({k, static_cast<float>(cover / stepX)});
        }
        taps_ = std::max(taps_, static_cast<int>(taps[static_cast<size_t>(i)].size()));
    }
    columns_.reserve(static_cast<size_t>(toW_ * taps_));
    weights_.reserve(static_cast<size_t>(toW_ * taps_));
    for (const auto& column : taps) {
        for (int n = 0; n < taps_; ++n) {
            const bool real = n < static_cast<int>(column.size());
            columns_.push_back(real ? column[static_cast<size_t>(n)].first : column.empty() ? 0 : column.back().first);
            weights_.push_back(real ? column[static_cast<size_t>(n)].second : 0.0f);
        }
    }
    out_.resize(static_cast<size_t>(toW_) * 4);
    for (auto& acc : acc_) acc.assign(static_cast<size_t>(fromW_) * 4, 0.0f);
}

namespace {

// One source row's share of a target row: added to what the row holds, or, the first time
// (`kFirst`), put in its place, which spares emptying the row beforehand.
template <bool kOpaque, bool kFirst>
void AddShare(const uint8_t* rgba, size_t n, float share, float* acc) {
    if (kOpaque) {
        for (size_t i = 0; i < n; ++i) acc[i] = (kFirst ? 0.0f : acc[i]) + static_cast<float>(rgba[i]) * share;
    } else {
        for (size_t i = 0; i < n; i += 4) {
            const float alpha = static_cast<float>(rgba[i + 3]) * share;
            acc[i] = (kFirst ? 0.0f : acc[i]) + static_cast<float>(rgba[i]) * alpha;
            acc[i + 1] = (kFirst ? 0.0f : acc[i + 1]) + static_cast<float>(rgba[i + 1]) * alpha;
            acc[i + 2] = (kFirst ? 0.0f : acc[i + 2]) + static_cast<float>(rgba[i + 2]) * alpha;
            acc[i + 3] = (kFirst ? 0.0f : acc[i + 3]) + alpha;
        }
    }
}

}  // namespace

void RowShrinker::Accumulate(const uint8_t* rgba) {
    if (sourceRow_ >= fromH_) return;
    // The row's share of the one or two target rows it lies in, at full width, each pixel weighted
    // by its alpha (an opaque picture weighs every pixel the same). Straight runs over the row:
    // the compiler does several pixels at a time.
    const double top = sourceRow_, bottom = sourceRow_ + 1.0;
    const size_t n = static_cast<size_t>(fromW_) * 4;
    for (int k = 0; k < 2 && done_ + k < toH_; ++k) {
        const double a = (done_ + k) * step_, b = (done_ + k + 1) * step_;
        const double cover = std::min(b, bottom) - std::max(a, top);
        if (cover <= 1e-9) continue;
        const float share = static_cast<float>(cover / step_);
        float* acc = acc_[k].data();
        const bool first = !filled_[k];
        filled_[k] = true;
        if (opaque_)
            first ? AddShare<true, true>(rgba, n, share, acc) : AddShare<true, false>(rgba, n, share, acc);
        else
            first ? AddShare<false, true>(rgba, n, share, acc) : AddShare<false, false>(rgba, n, share, acc);
    }
    ++sourceRow_;
}

namespace {

// A finished row at full width narrowed: each target column the weighted sum of its `taps`
// source columns, the four channels side by side.
template <int kTaps, bool kOpaque>
void Narrow(const float* row, const int* columns, const float* weights, int taps, int width, uint8_t* out) {
    const int n = kTaps > 0 ? kTaps : taps;
    // A pixel's four channels side by side in one register.
    using Four = float __attribute__((vector_size(16)));
    [[maybe_unused]] const Four zero = {0, 0, 0, 0}, most = {255, 255, 255, 255}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    for (int x = 0; x < width; ++x, columns += n, weights += n, out += 4) {
        Four sum = zero;
        for (int t = 0; t < n; ++t) {
            Four px;
            std::memcpy(&px, row + static_cast<size_t>(columns[t]) * 4, sizeof px);
            sum += px * weights[t];
        }
        if (!kOpaque) {
            // Back from premultiplied: the colour over the alpha it was weighed with.
            const float a = sum[3];
            sum *= a > 0 ? 1.0f / a : 0.0f;
            sum[3] = a;
        }
#if defined(__SSE2__)
        // Rounded and packed down to bytes in the register, the packing holding each channel
        // within 0 to 255 as the clamping below does (every sum is at least 0).
        __m128i whole = _mm_cvttps_epi32(reinterpret_cast<__m128>(sum + half));
        whole = _mm_packs_epi32(whole, whole);
        whole = _mm_packus_epi16(whole, whole);
        uint32_t packed = static_cast<uint32_t>(_mm_cvtsi128_si32(whole));
        std::memcpy(out, &packed, 4);
        if (kOpaque) out[3] = 255;
#else
        using FourWhole = int32_t __attribute__((vector_size(16)));
        sum = sum < zero ? zero : sum;
        sum = sum > most ? most : sum;
        const FourWhole bytes = __builtin_convertvector(sum + half, FourWhole);
        out[0] = static_cast<uint8_t>(bytes[0]);
        out[1] = static_cast<uint8_t>(bytes[1]);
        out[2] = static_cast<uint8_t>(bytes[2]);
        out[3] = kOpaque ? 255 : static_cast<uint8_t>(bytes[3]);
#endif
    }
}

}  // namespace

int RowShrinker::StartAt(int row) {
    row = std::clamp(row, 0, toH_);
    filled_[0] = filled_[1] = false;
    done_ = row;
    // A row early: the source row before the first one that counts adds nothing to it, and so
    // no rounding of where the target row begins can leave out one that does.
    sourceRow_ = std::max(0, static_cast<int>(std::floor(row * step_)) - 1);
    return sourceRow_;
}

bool RowShrinker::Finished() const {
    if (done_ >= toH_) return false;
    return sourceRow_ >= fromH_ || sourceRow_ >= (done_ + 1) * step_ - 1e-9;
}

const uint8_t* RowShrinker::Take() {
    // Every target row covers a source row or more, so it has had a share; should one not have,
    // it is empty rather than what an earlier row left.
    if (!filled_[0]) std::fill(acc_[0].begin(), acc_[0].end(), 0.0f);
    const float* row = acc_[0].data();
    const int* cols = columns_.data();
    const float* w = weights_.data();
    uint8_t* out = out_.data();
    if (opaque_) {
        if (taps_ == 2)
            Narrow<2, true>(row, cols, w, taps_, toW_, out);
        else if (taps_ == 3)
            Narrow<3, true>(row, cols, w, taps_, toW_, out);
        else
            Narrow<0, true>(row, cols, w, taps_, toW_, out);
    } else {
        if (taps_ == 2)
            Narrow<2, false>(row, cols, w, taps_, toW_, out);
        else if (taps_ == 3)
            Narrow<3, false>(row, cols, w, taps_, toW_, out);
        else
            Narrow<0, false>(row, cols, w, taps_, toW_, out);
    }
    std::swap(acc_[0], acc_[1]);
    filled_[0] = filled_[1];
    filled_[1] = false;  // filled anew by the next row's first share
    ++done_;
    return out_.data();
}

Image Shrink(Image src, float scale) {
    const int w = RowShrinker::Side(src.width, scale), h = RowShrinker::Side(src.height, scale);
    if (w >= src.width && h >= src.height) return src;
    RowShrinker shrinker(src.width, src.height, w, h);
    Image dst;
    dst.width = shrinker.width();
    dst.height = shrinker.height();
    dst.rgba.resize(static_cast<size_t>(dst.width) * static_cast<size_t>(dst.height) * 4);
    const size_t rowBytes = static_cast<size_t>(dst.width) * 4;
    for (int y = 0; y < src.height; ++y)
        shrinker.Push(src.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(src.width) * 4,
                      [&](int row, const uint8_t* rgba) {
                          std::copy(rgba, rgba + rowBytes, dst.rgba.data() + static_cast<size_t>(row) * rowBytes);
                      });
    return dst;
}

// A picture on its way to a texture: the texture made and opened for writing on the renderer's
// thread, its rows read, narrowed and written on any thread.
struct Textures::Job {
    std::string name;
    float scale = 1;
    QoiReader quick;           // the quick layout; empty when the PNG is read instead
    std::optional<Image> png;  // or the PNG, whole
    bool pngOnly = false;      // the quick layout was found damaged
    int width = 0, height = 0, toW = 0, toH = 0;
    bool opaque = false, compact = false;
    SDL_Texture* texture = nullptr;
    uint8_t* pixels = nullptr;
    int pitch = 0;
    // Summed up from the parts by Finish:
    bool read = false;  // every row came
    bool solid = false;
    uint8_t first[4] = {};
};

// Target rows [from, to) of a picture, read and written by one thread.
struct Textures::Part {
    Job* job = nullptr;
    int from = 0, to = 0;
    // Filled by Run:
    bool read = false;
    bool solid = false;
    uint8_t first[4] = {};
};

double Textures::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Textures::ForgetUnseen(double now) {
    bool forgot = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (!e.Ready() || e.bytes < kForgetBytes || now - e.wantedAt < kForgetSeconds) {
            ++it;
            continue;
        }
        if (e.texture) {
            DropCopiesOf(e.texture);
            SDL_DestroyTexture(e.texture);
        }
        if (e.standIn) SDL_DestroyTexture(e.standIn);
        it = entries_.erase(it);
        forgot = true;
    }
    return forgot;
}

bool Textures::Prepare(const std::vector<Want>& wanted, double now) {
    for (const Want& want : wanted)
        if (auto it = entries_.find(want.name); it != entries_.end()) it->second.wantedAt = now;
    // What left the screen goes before anything new is made, so that the two are never held at once.
    const bool forgot = ForgetUnseen(now);
    // What is new, each at the finest scale it is asked for.
    std::vector<Want> asked;
    for (const Want& want : wanted) {
        auto it = entries_.find(want.name);
        // Drawn finer than it was made (a bigger window, a closer camera): made again.
        if (it != entries_.end() && (!it->second.texture || want.scale <= it->second.scale * kRemakeAbove)) continue;
        auto job = std::find_if(asked.begin(), asked.end(), [&](const Want& j) { return j.name == want.name; });
        if (job == asked.end())
            asked.push_back(want);
        else
            job->scale = std::max(job->scale, want.scale);
    }
    if (asked.empty()) {
        if (forgot) GiveBackFreedMemory();
        return false;
    }

    std::vector<std::unique_ptr<Job>> jobs;
    for (const Want& w : asked) {
        auto job = std::make_unique<Job>();
        job->name = w.name;
        job->scale = w.scale;
        if (Begin(*job)) jobs.push_back(std::move(job));
    }
    // Several pictures are read side by side, the biggest first, and a big one in parts; none is
    // ever held whole at full size (a PNG, where the quick layout is missing, is: those are read
    // one at a time, in one part).
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
    });
    std::vector<std::vector<Part>> partsOf(jobs.size());
    std::vector<Part*> parts;
    long pixels = 0;
    for (size_t j = 0; j < jobs.size(); ++j) {
        Job& job = *jobs[j];
        const long area = static_cast<long>(job.width) * job.height;
        int count = 1;
        if (!job.png && job.quick.bandRows() < job.height)
            count = static_cast<int>(std::clamp<long>(area / kPartPixels, 1, std::min(kMostParts, job.toH)));
        for (int k = 0; k < count; ++k)
            partsOf[j].push_back(Part{&job, job.toH * k / count, job.toH * (k + 1) / count});
        pixels += job.png ? 0 : area;
    }
    for (auto& list : partsOf)
        for (Part& part : list) parts.push_back(&part);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < parts.size();) Run(*parts[i]->job, *parts[i]);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = pixels < kWorthHelpers ? 0 : std::min<size_t>({parts.size() - 1, cores - 1, kMostHelpers});
    std::vector<std::thread> threads;
    for (size_t h = 0; h < helpers; ++h) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (size_t j = 0; j < jobs.size(); ++j) {
        Job& job = *jobs[j];
        const std::vector<Part>& list = partsOf[j];
        job.read = std::all_of(list.begin(), list.end(), [](const Part& p) { return p.read; });
        std::copy_n(list.front().first, 4, job.first);
        job.solid = std::all_of(list.begin(), list.end(), [&](const Part& p) {
            return p.solid && std::equal(p.first, p.first + 4, job.first);
        });
    }
    for (const auto& job : jobs) Finish(*job);
    for (const Want& w : asked)
        if (auto it = entries_.find(w.name); it != entries_.end()) it->second.wantedAt = now;
    GiveBackFreedMemory();  // the files read and the rows narrowed are gone
    return true;
}

bool Textures::Begin(Job& job) {
    Entry& e = entries_[job.name];
    if (e.texture) {
        DropCopiesOf(e.texture);
        SDL_DestroyTexture(e.texture);
    }
    e = Entry{};
    // The quick layout first, read a row at a time; the PNG where it is missing.
    std::string why;
    if (!job.pngOnly && job.quick.OpenFile(QuickPath(job.name), &why)) {
        job.width = job.quick.width();
        job.height = job.quick.height();
        job.opaque = job.quick.opaque();
    } else {
        job.png = LoadPng(Path(job.name), &why);
        if (!job.png) {
            if (log_) log_->Error("missing picture " + job.name + ": " + Path(job.name) + " (" + why + ")");
            return false;
        }
        job.width = job.png->width;
        job.height = job.png->height;
        job.opaque = true;
        for (size_t p = 3; p < job.png->rgba.size() && job.opaque; p += 4) job.opaque = job.png->rgba[p] == 255;
    }
    job.toW = job.width;
    job.toH = job.height;
    if (job.scale < 1) {
        job.toW = std::min(job.width, RowShrinker::Side(job.width, job.scale));
        job.toH = std::min(job.height, RowShrinker::Side(job.height, job.scale));
    }
    // A big opaque picture (a backdrop) needs no alpha: where the software renderer draws it, it
    // is kept in two bytes a pixel instead of four, five bits of red and blue and six of green.
    job.compact = blueFirst_ && job.opaque && static_cast<long>(job.toW) * job.toH >= kCompactPixels;
    const Uint32 format =
        job.compact ? SDL_PIXELFORMAT_RGB565 : blueFirst_ ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    job.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, job.toW, job.toH);
    void* pixels = nullptr;
    if (!job.texture || SDL_LockTexture(job.texture, nullptr, &pixels, &job.pitch) != 0) {
        if (job.texture) SDL_DestroyTexture(job.texture);
        if (log_) log_->Error("picture " + job.name + " cannot be made a texture: " + SDL_GetError());
        return false;  // drawn as missing, not tried again
    }
    job.pixels = static_cast<uint8_t*>(pixels);
    return true;
}

void Textures::Run(Job& job, Part& part) const {
    // Each finished row goes straight into the texture, in its own layout. No call into SDL here:
    // this runs beside the renderer's thread, and beside the other parts of the same picture.
    part.solid = job.opaque;
    auto put = [&](int y, const uint8_t* rgba) {
        if (y < part.from || y >= part.to) return;
        if (y == part.from) std::copy_n(rgba, 4, part.first);
        for (int x = 0; part.solid && x < job.toW; ++x)
            part.solid = std::equal(part.first, part.first + 4, rgba + static_cast<size_t>(x) * 4);
        uint8_t* out = job.pixels + static_cast<size_t>(y) * static_cast<size_t>(job.pitch);
        if (job.compact) {
            auto* packed = reinterpret_cast<uint16_t*>(out);
            for (int x = 0; x < job.toW; ++x, rgba += 4)
                packed[x] = static_cast<uint16_t>(((rgba[0] >> 3) << 11) | ((rgba[1] >> 2) << 5) | (rgba[2] >> 3));
        } else if (blueFirst_) {
            for (int x = 0; x < job.toW; ++x, rgba += 4, out += 4) {
                out[0] = rgba[2];
                out[1] = rgba[1];
                out[2] = rgba[0];
                out[3] = rgba[3];
            }
        } else {
            std::copy_n(rgba, static_cast<size_t>(job.toW) * 4, out);
        }
    };
    std::optional<RowShrinker> shrinker;
    int from = part.from;  // the first source row the part needs
    if (job.toW < job.width || job.toH < job.height) {
        shrinker.emplace(job.width, job.height, job.toW, job.toH, job.opaque);
        from = shrinker->StartAt(part.from);
    }
    const size_t rowBytes = static_cast<size_t>(job.width) * 4;
    std::vector<uint8_t> row(job.png ? 0 : rowBytes);
    QoiReader quick = job.quick;  // this part's own place in the shared data
    int y = 0;
    if (!job.png) {
        y = quick.StartBand(from);
        for (; y < from; ++y)
            if (!quick.NextRow(row.data())) return;  // cut short or damaged
    } else {
        y = from;
    }
    for (; y < job.height; ++y) {
        if (shrinker ? shrinker->rowsDone() >= part.to : y >= part.to) break;
        const uint8_t* rgba = row.data();
        if (job.png)
            rgba = job.png->rgba.data() + static_cast<size_t>(y) * rowBytes;
        else if (!quick.NextRow(row.data()))
            return;  // cut short or damaged
        if (shrinker)
            shrinker->Push(rgba, put);
        else
            put(y, rgba);
    }
    part.read = true;
}

void Textures::Finish(Job& job) {
    SDL_UnlockTexture(job.texture);
    if (!job.read) {
        SDL_DestroyTexture(job.texture);
        if (log_) log_->Error("damaged picture " + QuickPath(job.name) + ": its PNG is read instead");
        Job again;
        again.name = job.name;
        again.scale = job.scale;
        again.pngOnly = true;
        if (Begin(again)) {
            Part whole{&again, 0, again.toH};
            Run(again, whole);
            again.read = whole.read;
            again.solid = whole.solid;
            std::copy_n(whole.first, 4, again.first);
            Finish(again);
        }
        return;
    }
    Entry& e = entries_[job.name];
    SDL_SetTextureBlendMode(job.texture, SDL_BLENDMODE_BLEND);
    // The software renderer scales smoothly only through a scaled copy of the whole
    // rectangle, made and blended again on every draw; picked pixels it scales as it
    // blends. The pictures are already at the screen's scale, so it is seldom seen.
    if (blueFirst_) SDL_SetTextureScaleMode(job.texture, SDL_ScaleModeNearest);
    e.texture = job.texture;
    e.width = job.width;
    e.height = job.height;
    e.textureWidth = job.toW;
    e.textureHeight = job.toH;
    e.opaque = job.opaque;
    e.solid = job.solid;
    if (job.solid) e.colour = SDL_Color{job.first[0], job.first[1], job.first[2], 255};
    e.scale = job.scale;
    e.bytes = static_cast<size_t>(job.toW) * static_cast<size_t>(job.toH) * (job.compact ? 2 : 4);
}

SDL_Texture* Textures::SizedCopy(const Entry& e, const SDL_Rect& src, int w, int h) {
    if (e.StandsIn(src, w, h)) return e.standIn;
    if (!e.texture || w <= 0 || h <= 0) return nullptr;
    const CopyKey key{e.texture, src.x, src.y, src.w, src.h, w, h};
    SDL_Texture* copy = MakeCopy(e, key, w, h, true);
    if (copy) StandIn(e, key);
    return copy;
}

void Textures::StandIn(const Entry& e, const CopyKey& key) {
    if (!e.opaque || !e.texture || e.standIn || static_cast<long>(e.textureWidth) * e.textureHeight < kStandInPixels) return;
    auto copy = copies_.find(key);
    if (copy == copies_.end() || !copy->second.texture) return;
    // Drawn at some other size as well (a zoom, a second sprite of it): it keeps its texture.
    for (const auto& [k, c] : copies_)
        if (k.from == e.texture && !(k == key)) return;
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& kv) { return &kv.second == &e; });
    if (entry == entries_.end() || std::find(restored_.begin(), restored_.end(), entry->first) != restored_.end()) return;
    Entry& own = entry->second;
    own.standIn = copy->second.texture;
    own.standInSource = {key.x, key.y, key.w, key.h};
    own.standInWidth = key.toW;
    own.standInHeight = key.toH;
    own.bytes = copy->second.bytes;
    copyBytes_ -= copy->second.bytes;
    copies_.erase(copy);
    DropCopiesOf(own.texture);  // and what is noted of its sizes
    SDL_DestroyTexture(own.texture);
    own.texture = nullptr;
}

const Textures::Entry* Textures::Restore(const Entry& e) {
    if (e.texture || !e.standIn) return &e;
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& kv) { return &kv.second == &e; });
    if (entry == entries_.end()) return &e;
    const std::string name = entry->first;
    const float scale = e.scale;
    restored_.push_back(name);
    SDL_DestroyTexture(entry->second.standIn);
    entries_.erase(entry);
    Prepare({Want{name, scale}});
    return Find(name);
}

SDL_Texture* Textures::TurnedCopy(const Entry& e, const SDL_Rect& src, int w, int h, int quarters, bool flipped) {
    if (!e.texture || w <= 0 || h <= 0) return nullptr;
    quarters = ((quarters % 4) + 4) % 4;
    const bool across = quarters % 2 == 1;
    return MakeCopy(e, CopyKey{e.texture, src.x, src.y, src.w, src.h, w, h, 1 + 2 * quarters + (flipped ? 1 : 0)},
                    across ? h : w, across ? w : h, true);
}

double Textures::Tilt::Step(int w, int h) {
    // A turn of one step moves a corner, the farthest pixel from the middle, by a pixel.
    const double reach = std::max(1.0, std::hypot(w, h) / 2);
    return 1.0 / reach;
}

Textures::Tilt Textures::Tilt::Of(float width, float height, double degrees, bool mirrored) {
    Tilt t;
    t.w = std::max(1, static_cast<int>(std::lround(width)));
    t.h = std::max(1, static_cast<int>(std::lround(height)));
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    t.steps = static_cast<int>(std::lround(radians / Step(t.w, t.h)));
    t.mirrored = mirrored;
    const double a = t.Radians(), c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // A hair of slack, so that an unturned picture's box is its own size.
    t.boxW = std::max(1, static_cast<int>(std::ceil(t.w * c + t.h * s - 1e-6)));
    t.boxH = std::max(1, static_cast<int>(std::ceil(t.w * s + t.h * c - 1e-6)));
    return t;
}

namespace {

// Where red, green and blue sit in a four-byte pixel of `format`; false for other layouts.
bool ChannelPlaces(Uint32 format, int* r, int* g, int* b) {
    switch (format) {
        case SDL_PIXELFORMAT_BGRA32: *r = 2, *g = 1, *b = 0; return true;
        case SDL_PIXELFORMAT_RGBA32: *r = 0, *g = 1, *b = 2; return true;
        default: return false;
    }
}

}  // namespace

SDL_Texture* Textures::TiltedCopy(const Entry& e, const SDL_Rect& src, const Tilt& tilt, SDL_Color tint) {
    if (!e.texture || tilt.w <= 0 || tilt.h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
    const Uint32 rgba = (Uint32{tint.r} << 24) | (Uint32{tint.g} << 16) | (Uint32{tint.b} << 8) | tint.a;
    const CopyKey key{e.texture, src.x, src.y, src.w, src.h, tilt.w, tilt.h, tilt.mirrored ? -2 : -1, tilt.steps, rgba};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.frame = copyFrame_;
        return it->second.texture;
    }
    Uint32 format = 0;
    int r = 0, g = 0, b = 0;
    SDL_QueryTexture(e.texture, &format, nullptr, nullptr, nullptr);
    if (!ChannelPlaces(format, &r, &g, &b)) return nullptr;  // a compact backdrop: left to the renderer
    const size_t bytes = static_cast<size_t>(tilt.boxW) * static_cast<size_t>(tilt.boxH) * 4;
    Passing(key);
    SDL_Texture* copy = Room(bytes) ? SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, tilt.boxW, tilt.boxH)
                                    : nullptr;
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    // The software renderer's streaming textures hand out their own pixels: the picture's are read
    // where they are.
    if (copy && (SDL_LockTexture(e.texture, nullptr, &from, &fromPitch) != 0 ||
                 SDL_LockTexture(copy, nullptr, &to, &toPitch) != 0)) {
        if (from) SDL_UnlockTexture(e.texture);
        SDL_DestroyTexture(copy);
        copy = nullptr;
    }
    if (copy) {
        // Each pixel of the copy takes the picture's pixel under its middle, turned back: across the
        // picture runs (cos a, sin a) on screen, down it (-sin a, cos a), or the other way when mirrored.
        const double a = tilt.Radians();
        const double ax = std::cos(a), ay = std::sin(a);
        const double dx = tilt.mirrored ? ay : -ay, dy = tilt.mirrored ? -ax : ax;
        const double perU = static_cast<double>(src.w) / tilt.w, perV = static_cast<double>(src.h) / tilt.h;
        // Picture pixels in sixteenths of sixteenths (16.16), stepped per pixel of the copy.
        constexpr double kOne = 65536.0;
        const int64_t du = std::llround(ax * perU * kOne), dv = std::llround(dx * perV * kOne);
        const int64_t endU = int64_t{src.w} << 16, endV = int64_t{src.h} << 16;
        const uint8_t* base = static_cast<const uint8_t*>(from) + static_cast<size_t>(src.y) * static_cast<size_t>(fromPitch) +
                              static_cast<size_t>(src.x) * 4;
        const bool plain = rgba == 0xFFFFFFFF;
        for (int y = 0; y < tilt.boxH; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + static_cast<size_t>(y) * static_cast<size_t>(toPitch));
            const double py = y + 0.5 - tilt.boxH / 2.0, px0 = 0.5 - tilt.boxW / 2.0;
            const int64_t u0 = std::llround(((px0 * ax + py * ay) * perU + src.w / 2.0) * kOne);
            const int64_t v0 = std::llround(((px0 * dx + py * dy) * perV + src.h / 2.0) * kOne);
            const auto inside = [&](int x) {
                const int64_t u = u0 + du * x, v = v0 + dv * x;
                return u >= 0 && v >= 0 && u < endU && v < endV;
            };
            // The pixels that fall on the picture make one run along the row: found roughly from
            // where each edge crosses it, then to the pixel.
            double lo = 0, hi = tilt.boxW;
            const auto clip = [&](int64_t start, int64_t step, int64_t end) {
                if (step == 0) {
                    if (start < 0 || start >= end) hi = lo;
                    return;
                }
                const double t0 = static_cast<double>(-start) / static_cast<double>(step);
                const double t1 = static_cast<double>(end - start) / static_cast<double>(step);
                lo = std::max(lo, std::min(t0, t1));
                hi = std::min(hi, std::max(t0, t1));
            };
            clip(u0, du, endU);
            clip(v0, dv, endV);
            int x0 = static_cast<int>(std::clamp(std::ceil(lo), 0.0, static_cast<double>(tilt.boxW)));
            int x1 = static_cast<int>(std::clamp(std::ceil(hi), 0.0, static_cast<double>(tilt.boxW)));
            if (x1 < x0) x1 = x0;
            while (x0 < x1 && !inside(x0)) ++x0;
            while (x1 > x0 && !inside(x1 - 1)) --x1;
            while (x0 > 0 && inside(x0 - 1)) --x0;
            while (x1 < tilt.boxW && inside(x1)) ++x1;
            if (x0 == x1) x0 = x1 = 0;
            std::fill(out, out + x0, 0u);
            std::fill(out + x1, out + tilt.boxW, 0u);
            int64_t u = u0 + du * x0, v = v0 + dv * x0;
            if (plain) {
                for (int x = x0; x < x1; ++x, u += du, v += dv)
                    std::memcpy(out + x, base + static_cast<size_t>(v >> 16) * static_cast<size_t>(fromPitch) + static_cast<size_t>(u >> 16) * 4, 4);
            } else {
                const auto mul = [](uint32_t x, uint32_t m) { return (x * m + 127) / 255; };
                for (int x = x0; x < x1; ++x, u += du, v += dv) {
                    const uint8_t* p = base + static_cast<size_t>(v >> 16) * static_cast<size_t>(fromPitch) + static_cast<size_t>(u >> 16) * 4;
                    uint8_t c[4] = {p[0], p[1], p[2], p[3]};
                    c[r] = static_cast<uint8_t>(mul(c[r], tint.r));
                    c[g] = static_cast<uint8_t>(mul(c[g], tint.g));
                    c[b] = static_cast<uint8_t>(mul(c[b], tint.b));
                    c[3] = static_cast<uint8_t>(mul(c[3], tint.a));
                    std::memcpy(out + x, c, 4);
                }
            }
        }
        SDL_UnlockTexture(copy);
        SDL_UnlockTexture(e.texture);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        copyBytes_ += bytes;
    }
    copies_[key] = Copy{copy, copy ? bytes : 0, copyFrame_, copy != nullptr};
    return copy;
}

bool Textures::Passing(const CopyKey& key) {
    // A sized copy's rectangle is what shows of the picture: one growing past the screen's edge
    // (a board popping in) shows more of itself every frame, so its sizes count as one part.
    CopyKey part = key.turn == 0 ? CopyKey{key.from, 0, 0, 0, 0, 0, 0, 0}
                                 : CopyKey{key.from, key.x, key.y, key.w, key.h, 0, 0, key.turn < 0 ? -1 : key.turn};
    unsigned& last = lastMade_[part];
    const bool passing = last != 0 && last + 1 == copyFrame_;
    last = copyFrame_;
    if (passing) passing_ = key;
    return passing;
}

void Textures::DrewCopy(SDL_Texture* copy) {
    if (!copy || passing_.from == nullptr) return;
    auto it = copies_.find(passing_);
    if (it != copies_.end() && it->second.texture == copy) Drop(it);
    passing_ = CopyKey{};
}

void Textures::Drop(std::map<CopyKey, Copy>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    copyBytes_ -= it->second.bytes;
    copies_.erase(it);
}

bool Textures::Room(size_t bytes) {
    // Kept copies not drawn in this frame make way, the longest undrawn first.
    while (copyBytes_ + bytes > kMostCopyBytes) {
        auto oldest = copies_.end();
        for (auto it = copies_.begin(); it != copies_.end(); ++it)
            if (it->second.kept && it->second.texture && it->second.frame != copyFrame_ &&
                (oldest == copies_.end() || it->second.frame < oldest->second.frame))
                oldest = it;
        if (oldest == copies_.end()) return false;
        Drop(oldest);
    }
    return true;
}

SDL_Texture* Textures::MakeCopy(const Entry& e, const CopyKey& key, int outW, int outH, bool kept) {
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.frame = copyFrame_;
        return it->second.texture;
    }
    Uint32 format = 0;
    SDL_QueryTexture(e.texture, &format, nullptr, nullptr, nullptr);  // a compact picture stays compact
    const size_t bytes = static_cast<size_t>(outW) * static_cast<size_t>(outH) * SDL_BYTESPERPIXEL(format);
    if (!Room(bytes)) {
        copies_[key] = Copy{};
        return nullptr;
    }
    if (key.turn == 0) Passing(key);
    // Only sized: scaled by the software renderer's own scaling, between the two textures' pixels,
    // into a copy whose pixels can be read again (a compact one is copied to the screen in our own
    // code).
    if (key.turn == 0 && blueFirst_) {
        SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, outW, outH);
        void *from = nullptr, *to = nullptr;
        int fromPitch = 0, toPitch = 0;
        bool made = false;
        if (copy && SDL_LockTexture(e.texture, nullptr, &from, &fromPitch) == 0) {
            if (SDL_LockTexture(copy, nullptr, &to, &toPitch) == 0) {
                const int depth = SDL_BITSPERPIXEL(format);
                SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(from, e.textureWidth, e.textureHeight, depth, fromPitch, format);
                SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(to, outW, outH, depth, toPitch, format);
                if (in && out) {
                    SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
                    SDL_Rect src{key.x, key.y, key.w, key.h};
                    made = SDL_BlitScaled(in, &src, out, nullptr) == 0;
                }
                SDL_FreeSurface(in);
                SDL_FreeSurface(out);
                SDL_UnlockTexture(copy);
            }
            SDL_UnlockTexture(e.texture);
        }
        if (made) {
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
            copyBytes_ += bytes;
            copies_[key] = Copy{copy, bytes, copyFrame_, kept};
            return copy;
        }
        if (copy) SDL_DestroyTexture(copy);
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, outW, outH);
    if (copy) {
        // Scaled (and turned) once the way a draw would do it, see-through where the picture is.
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(e.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e.texture, 255);
        const SDL_Rect src{key.x, key.y, key.w, key.h};
        if (key.turn == 0) {
            SDL_RenderCopy(renderer_, e.texture, &src, nullptr);
        } else {
            const int quarters = (key.turn - 1) / 2;
            const bool flipped = (key.turn - 1) % 2 == 1;
            const SDL_Rect at{(outW - key.toW) / 2, (outH - key.toH) / 2, key.toW, key.toH};
            SDL_RenderCopyEx(renderer_, e.texture, &src, &at, 90.0 * quarters, nullptr,
                             flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (blueFirst_) SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
        copyBytes_ += bytes;
    }
    copies_[key] = Copy{copy, copy ? bytes : 0, copyFrame_, kept && copy};
    return copy;
}

void Textures::EndCopies() {
    // Pieces at rest a quarter turn or a few are held as before, until room is needed.
    const auto trimmed = [&](const auto& it) { return it->second.frame != copyFrame_ && it->first.turn <= 0; };
    size_t idle = 0;
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.frame == copyFrame_ || it->second.kept) {
            if (trimmed(it)) idle += it->second.bytes;
            ++it;
            continue;
        }
        Drop(it++);
    }
    // Kept copies that were not drawn in this frame, beyond their share: the longest undrawn go.
    while (idle > kMostIdleCopyBytes) {
        auto oldest = copies_.end();
        for (auto it = copies_.begin(); it != copies_.end(); ++it)
            if (trimmed(it) && it->second.bytes > 0 && (oldest == copies_.end() || it->second.frame < oldest->second.frame))
                oldest = it;
        if (oldest == copies_.end()) break;
        idle -= oldest->second.bytes;
        Drop(oldest);
    }
}

void Textures::DropCopiesOf(SDL_Texture* from) {
    for (auto it = lastMade_.begin(); it != lastMade_.end();) it = it->first.from == from ? lastMade_.erase(it) : std::next(it);
    if (passing_.from == from) passing_ = CopyKey{};
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->first.from != from) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        copyBytes_ -= it->second.bytes;
        it = copies_.erase(it);
    }
}

void Textures::Clear() {
    for (auto& [key, copy] : copies_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    copies_.clear();
    copyBytes_ = 0;
    lastMade_.clear();
    passing_ = CopyKey{};
    restored_.clear();
    if (entries_.empty()) return;
    for (auto& [name, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.standIn) SDL_DestroyTexture(e.standIn);
    }
    entries_.clear();
    GiveBackFreedMemory();
}

}  // namespace platform::sdl
