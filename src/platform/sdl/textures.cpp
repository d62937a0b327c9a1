#include "platform/sdl/textures.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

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

Image Shrink(Image src, float scale) {
    const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(src.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(src.height) * scale)));
    if (w >= src.width && h >= src.height) return src;
    // For each target column (row): the source columns it covers and how much of each.
    struct Tap {
        int index;
        float weight;
    };
    auto taps = [](int from, int to) {
        std::vector<std::vector<Tap>> out(static_cast<size_t>(to));
        const double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const double a = i * step, b = (i + 1) * step;
            for (int k = static_cast<int>(a); k < from && k < b; ++k) {
                double cover = std::min<double>(b, k + 1) - std::max<double>(a, k);
                if (cover > 1e-9) out[static_cast<size_t>(i)].push_back({k, static_cast<float>(cover / step)});
            }
        }
        return out;
    };
    const auto cols = taps(src.width, w), rows = taps(src.height, h);

    // One target row at a time, from the source rows it covers narrowed to the target width:
    // a single row of floats is held, whatever the picture's size.
    std::vector<float> acc(static_cast<size_t>(w) * 4);
    Image dst;
    dst.width = w;
    dst.height = h;
    dst.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (const Tap& r : rows[static_cast<size_t>(y)]) {
            const uint8_t* in = src.rgba.data() + static_cast<size_t>(r.index) * static_cast<size_t>(src.width) * 4;
            for (int x = 0; x < w; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (const Tap& c : cols[static_cast<size_t>(x)]) {
                    const uint8_t* px = in + static_cast<size_t>(c.index) * 4;
                    const float a = px[3] * c.weight;
                    sum[0] += px[0] * a;
                    sum[1] += px[1] * a;
                    sum[2] += px[2] * a;
                    sum[3] += a;
                }
                float* out = acc.data() + static_cast<size_t>(x) * 4;
                for (int k = 0; k < 4; ++k) out[k] += sum[k] * r.weight;
            }
        }
        uint8_t* out = dst.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            const float* px = acc.data() + static_cast<size_t>(x) * 4;
            const float a = px[3];
            for (int k = 0; k < 3; ++k)
                out[k] = a > 0 ? static_cast<uint8_t>(std::clamp(px[k] / a, 0.0f, 255.0f) + 0.5f) : 0;
            out[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 255.0f) + 0.5f);
        }
    }
    return dst;
}

bool Textures::Prepare(const std::vector<Want>& wanted) {
    // What is new, each at the finest scale it is asked for.
    std::vector<Want> jobs;
    for (const Want& want : wanted) {
        auto it = entries_.find(want.name);
        // Drawn finer than it was made (a bigger window, a closer camera): made again.
        if (it != entries_.end() && (!it->second.texture || want.scale <= it->second.scale * kRemakeAbove)) continue;
        auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Want& j) { return j.name == want.name; });
        if (job == jobs.end())
            jobs.push_back(want);
        else
            job->scale = std::max(job->scale, want.scale);
    }
    if (jobs.empty()) return false;
    // One at a time: each picture is decoded, narrowed to its drawn size and made a texture before
    // the next is read, so that only one full-size decode is ever held.
    for (const Want& j : jobs) Make(j.name, j.scale);
    GiveBackFreedMemory();  // the full-size decodes are gone
    return true;
}

void Textures::Make(const std::string& name, float scale) {
    Entry& e = entries_[name];
    if (e.texture) {
        DropCopiesOf(e.texture);
        SDL_DestroyTexture(e.texture);
    }
    e = Entry{};
    std::string why;
    std::optional<Image> image = LoadPng(Path(name), &why);
    if (!image) {
        if (log_) log_->Error("missing picture " + name + ": " + Path(name) + " (" + why + ")");
        return;
    }
    const int width = image->width, height = image->height;
    if (scale < 1) image = Shrink(std::move(*image), scale);
    std::vector<uint8_t>& px = image->rgba;
    bool opaque = true;
    for (size_t p = 0; p + 3 < px.size(); p += 4) {
        if (blueFirst_) std::swap(px[p], px[p + 2]);
        opaque = opaque && px[p + 3] == 255;
    }
    bool solid = opaque && !px.empty();
    for (size_t p = 4; solid && p < px.size(); ++p) solid = px[p] == px[p % 4];

    const Image& img = *image;
    // A big opaque picture (a backdrop) needs no alpha: where the software renderer draws it, it
    // is kept in two bytes a pixel instead of four, five bits of red and blue and six of green.
    const bool compact = blueFirst_ && opaque && static_cast<long>(img.width) * img.height >= kCompactPixels;
    if (compact) {
        std::vector<uint16_t> packed(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
        for (size_t i = 0; i < packed.size(); ++i) {
            const uint8_t* q = px.data() + i * 4;  // blue, green, red, alpha
            packed[i] = static_cast<uint16_t>(((q[2] >> 3) << 11) | ((q[1] >> 2) << 5) | (q[0] >> 3));
        }
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (e.texture) SDL_UpdateTexture(e.texture, nullptr, packed.data(), img.width * 2);
    } else {
        e.texture = SDL_CreateTexture(renderer_, blueFirst_ ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (e.texture) SDL_UpdateTexture(e.texture, nullptr, img.rgba.data(), img.width * 4);
    }
    if (!e.texture) return;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // The software renderer scales smoothly only through a scaled copy of the whole
    // rectangle, made and blended again on every draw; picked pixels it scales as it
    // blends. The pictures are already at the screen's scale, so it is seldom seen.
    if (blueFirst_) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    e.width = width;
    e.height = height;
    e.textureWidth = img.width;
    e.textureHeight = img.height;
    e.opaque = opaque;
    e.solid = solid;
    if (solid) e.colour = blueFirst_ ? SDL_Color{px[2], px[1], px[0], 255} : SDL_Color{px[0], px[1], px[2], 255};
    e.scale = scale;
}

SDL_Texture* Textures::SizedCopy(const Entry& e, const SDL_Rect& src, int w, int h) {
    if (!e.texture || w <= 0 || h <= 0) return nullptr;
    const CopyKey key{e.texture, src.x, src.y, src.w, src.h, w, h};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.frame = copyFrame_;
        return it->second.texture;
    }
    Uint32 format = 0;
    SDL_QueryTexture(e.texture, &format, nullptr, nullptr, nullptr);  // a compact picture stays compact
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * SDL_BYTESPERPIXEL(format);
    SDL_Texture* copy = nullptr;
    if (copyBytes_ + bytes <= kMostCopyBytes) copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (copy) {
        // Scaled once the way a draw would scale it, see-through where the picture is.
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(e.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e.texture, 255);
        SDL_RenderCopy(renderer_, e.texture, &src, nullptr);
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (blueFirst_) SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
        copyBytes_ += bytes;
    }
    copies_[key] = Copy{copy, copy ? bytes : 0, copyFrame_};
    return copy;
}

void Textures::EndCopies() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.frame == copyFrame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        copyBytes_ -= it->second.bytes;
        it = copies_.erase(it);
    }
}

void Textures::DropCopiesOf(SDL_Texture* from) {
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
    if (entries_.empty()) return;
    for (auto& [name, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    GiveBackFreedMemory();
}

}  // namespace platform::sdl
