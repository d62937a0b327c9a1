// How the window reads its pictures: the quick layout read back exactly as written, damaged data
// stopped without reading past it, pictures narrowed a row at a time as a whole-picture average
// would, and the PNG read where the quick copy is damaged.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/images.h"
#include "platform/qoi.h"
#include "platform/sdl/textures.h"
#include "support/doubles.h"

namespace {

namespace fs = std::filesystem;

platform::Image Make(int w, int h, uint32_t (*pixel)(int x, int y)) {
    platform::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixel(x, y);
            for (int k = 0; k < 4; ++k) img.rgba.push_back(static_cast<uint8_t>(p >> (24 - 8 * k)));
        }
    return img;
}

// Flat runs longer than a run code holds, gentle gradients, colours that come back (the index),
// jumps, and alpha that changes: every kind of code the layout has.
struct Sample {
    const char* what;
    platform::Image image;
    bool opaque;
};
std::vector<Sample> Samples() {
    return {
        {"one pixel", Make(1, 1, [](int, int) { return 0x336699ffu; }), true},
        {"a long flat run", Make(300, 3, [](int, int) { return 0xf0c020ffu; }), true},
        {"a gradient", Make(64, 40, [](int x, int y) { return uint32_t(x * 4) << 24 | uint32_t(y * 6) << 16 | 0x80ffu; }),
         true},
        {"stripes and jumps",
         Make(37, 23, [](int x, int y) { return (x / 3 + y) % 3 == 0 ? 0xff0000ffu : (x * 7919u * (y + 1)) | 0xffu; }),
         true},
        {"soft alpha",
         Make(50, 30, [](int x, int y) { return 0x20a040u << 8 | uint32_t((x * 5 + y * 3) % 256); }), false},
    };
}

TEST(QuickPictures, ReadBackExactlyAsWritten) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.what);
        std::vector<uint8_t> packed = platform::EncodeQoi(s.image);
        platform::QoiReader reader;
        ASSERT_TRUE(reader.Open(packed));
        EXPECT_EQ(reader.opaque(), s.opaque);
        platform::Image back;
        ASSERT_TRUE(platform::DecodeQoi(packed, &back));
        EXPECT_EQ(back.width, s.image.width);
        EXPECT_EQ(back.height, s.image.height);
        EXPECT_EQ(back.rgba, s.image.rgba);
    }
}

TEST(QuickPictures, DamagedDataIsRefusedWithoutReadingPastIt) {
    const std::vector<uint8_t> good = platform::EncodeQoi(Samples()[3].image);
    std::string why;
    platform::QoiReader reader;
    EXPECT_FALSE(reader.Open({'q', 'o', 'i', 'f'}, &why));
    std::vector<uint8_t> huge = good;
    huge[4] = 0x7f;  // a width of two thousand million
    EXPECT_FALSE(reader.Open(huge, &why));
    std::vector<uint8_t> png = good;
    png[0] = 0x89;
    EXPECT_FALSE(reader.Open(png, &why));
    // Cut anywhere: the reading stops with an error (the address sanitizer of the soak builds
    // sees any read past the end).
    for (size_t cut = 22; cut + 8 < good.size(); cut += 37) {
        std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        platform::Image out;
        EXPECT_FALSE(platform::DecodeQoi(part, &out)) << "cut at " << cut;
    }
}

// A picture of many bands, with colours that come back (the index), runs and soft alpha.
platform::Image Tall() {
    return Make(45, 3 * platform::kQoiBandRows + 7, [](int x, int y) {
        if ((x + y) % 11 == 0) return 0x102030ffu;  // met again and again: read from the index
        if (x < 9) return 0xf0c020ffu;            // a run at the start of every row
        return uint32_t(x * 5) << 24 | uint32_t(y * 2) << 16 | 0x6000u | uint32_t(40 + (x * y) % 200);
    });
}

TEST(QuickPictures, EveryBandReadsOnItsOwnAsItReadsStraightThrough) {
    const platform::Image img = Tall();
    const std::vector<uint8_t> packed = platform::EncodeQoi(img);
    platform::QoiReader straight;
    ASSERT_TRUE(straight.Open(packed));
    ASSERT_EQ(straight.bandRows(), platform::kQoiBandRows);
    const size_t rowBytes = size_t(img.width) * 4;
    for (int asked : {0, 5, platform::kQoiBandRows, 2 * platform::kQoiBandRows + 3, img.height - 1}) {
        SCOPED_TRACE("from row " + std::to_string(asked));
        platform::QoiReader reader = straight;  // a copy reads on its own
        const int from = reader.StartBand(asked);
        EXPECT_EQ(from, asked / platform::kQoiBandRows * platform::kQoiBandRows);
        std::vector<uint8_t> row(rowBytes);
        for (int y = from; y < img.height; ++y) {
            ASSERT_TRUE(reader.NextRow(row.data())) << "row " << y;
            ASSERT_TRUE(std::equal(row.begin(), row.end(), img.rgba.begin() + long(y) * long(rowBytes))) << "row " << y;
        }
        EXPECT_FALSE(reader.NextRow(row.data()));
    }
    // A table of bands that points anywhere but at its bands is refused when the picture is opened.
    const size_t table = packed.size() - 12 - 4 * size_t((img.height + platform::kQoiBandRows - 1) / platform::kQoiBandRows);
    for (size_t entry : {table + 3, table + 7, table + 11, packed.size() - 9, packed.size() - 5}) {
        std::vector<uint8_t> bad = packed;
        bad[entry] ^= 0x01;
        platform::QoiReader reader;
        std::string why;
        EXPECT_FALSE(reader.Open(bad, &why)) << "byte " << entry;
    }
}

// The average of every source pixel a target pixel covers, weighed by how much of it and by its
// alpha, worked out pixel by pixel in double precision.
platform::Image Averaged(const platform::Image& src, int w, int h) {
    platform::Image out;
    out.width = w;
    out.height = h;
    const double sx = double(src.width) / w, sy = double(src.height) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int v = int(y * sy); v < src.height && v < (y + 1) * sy; ++v)
                for (int u = int(x * sx); u < src.width && u < (x + 1) * sx; ++u) {
                    const double cover = (std::min((x + 1) * sx, u + 1.0) - std::max(x * sx, double(u))) *
                                         (std::min((y + 1) * sy, v + 1.0) - std::max(y * sy, double(v))) / (sx * sy);
                    const uint8_t* p = &src.rgba[(size_t(v) * src.width + u) * 4];
                    const double a = p[3] * cover;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
                    sum[3] += a;
                }
            for (int k = 0; k < 3; ++k) out.rgba.push_back(sum[3] > 0 ? uint8_t(sum[k] / sum[3] + 0.5) : 0);
            out.rgba.push_back(uint8_t(sum[3] + 0.5));
        }
    return out;
}

TEST(RowShrinker, NarrowsRowByRowAsAWholeAverageWould) {
    struct Case {
        int sample;
        float scale;
    };
    // A full-HD picture on a slightly smaller screen, half size, odd sizes, see-through edges.
    for (Case c : {Case{2, 0.982f}, Case{2, 0.5f}, Case{3, 0.37f}, Case{3, 0.77f}, Case{4, 0.982f}, Case{4, 0.61f}}) {
        const Sample s = Samples()[static_cast<size_t>(c.sample)];
        SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(c.scale));
        const int w = platform::sdl::RowShrinker::Side(s.image.width, c.scale);
        const int h = platform::sdl::RowShrinker::Side(s.image.height, c.scale);
        platform::sdl::RowShrinker shrinker(s.image.width, s.image.height, w, h, s.opaque);
        std::vector<uint8_t> got(size_t(w) * h * 4);
        std::vector<int> rows;
        for (int y = 0; y < s.image.height; ++y)
            shrinker.Push(&s.image.rgba[size_t(y) * s.image.width * 4], [&](int row, const uint8_t* rgba) {
                rows.push_back(row);
                std::copy(rgba, rgba + size_t(w) * 4, got.begin() + long(row) * w * 4);
            });
        ASSERT_EQ(rows.size(), size_t(h));  // every target row once, in order
        for (int y = 0; y < h; ++y) EXPECT_EQ(rows[size_t(y)], y);
        const platform::Image want = Averaged(s.image, w, h);
        int most = 0;
        for (size_t i = 0; i < got.size(); ++i) most = std::max(most, std::abs(got[i] - want.rgba[i]));
        EXPECT_LE(most, 1);
    }
    // Begun further down, for a part of the picture read on its own: the same rows, to the bit.
    const platform::Image tall = Tall();
    for (float scale : {0.982f, 0.61f}) {
        const int w = platform::sdl::RowShrinker::Side(tall.width, scale);
        const int h = platform::sdl::RowShrinker::Side(tall.height, scale);
        auto rowsFrom = [&](int start) {
            platform::sdl::RowShrinker shrinker(tall.width, tall.height, w, h, false);
            std::vector<uint8_t> got;
            for (int y = start > 0 ? shrinker.StartAt(start) : 0; y < tall.height; ++y)
                shrinker.Push(&tall.rgba[size_t(y) * tall.width * 4],
                              [&](int, const uint8_t* rgba) { got.insert(got.end(), rgba, rgba + size_t(w) * 4); });
            return got;
        };
        const std::vector<uint8_t> whole = rowsFrom(0);
        ASSERT_EQ(whole.size(), size_t(w) * h * 4);
        for (int start : {1, h / 3, h - 1}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + " from row " + std::to_string(start));
            const std::vector<uint8_t> part = rowsFrom(start);
            ASSERT_EQ(part.size(), size_t(w) * (h - start) * 4);
            EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + long(start) * w * 4));
        }
    }
    // A flat colour stays exactly that colour.
    platform::sdl::RowShrinker flat(300, 3, 271, 2, true);
    const platform::Image run = Samples()[1].image;
    for (int y = 0; y < 3; ++y)
        flat.Push(&run.rgba[size_t(y) * 300 * 4], [&](int, const uint8_t* rgba) {
            for (int x = 0; x < 271; ++x) EXPECT_EQ(rgba[x * 4 + 1], 0xc0);
        });
}

// The window's pictures from a folder: the quick layout when it is there, the PNG when it is damaged.
TEST(WindowPictures, TheQuickCopyIsReadAndADamagedOneGivesWayToThePng) {
    const fs::path folder = fs::temp_directory_path() / ("playroom-pictures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    auto write = [&](const std::string& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    };
    const platform::Image red = Make(40, 20, [](int, int) { return 0xff0000ffu; });
    const platform::Image blue = Make(40, 20, [](int x, int) { return x < 20 ? 0x0000ffffu : 0x0000fe80u; });
    ASSERT_TRUE(platform::WritePng((folder / "card.png").string(), red));
    const std::vector<uint8_t> quick = platform::EncodeQoi(blue);
    write("card.qoi", quick);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto madeAs = [&](platform::sdl::Textures& textures) {
        const auto* e = textures.Find("card");
        if (!e || !e->texture) return std::string("missing");
        return std::to_string(e->textureWidth) + "x" + std::to_string(e->textureHeight) + (e->opaque ? " opaque" : " see-through");
    };
    {
        testsupport::CaptureLog log;
        platform::sdl::Textures textures(renderer, folder.string(), &log, true);
        textures.Prepare({{"card", 0.5f}});
        EXPECT_EQ(madeAs(textures), "20x10 see-through");  // the blue one, half-transparent on the right
        EXPECT_TRUE(log.errors.empty());
    }
    {
        write("card.qoi", std::vector<uint8_t>(quick.begin(), quick.begin() + 30));
        testsupport::CaptureLog log;
        platform::sdl::Textures textures(renderer, folder.string(), &log, true);
        textures.Prepare({{"card", 1.0f}});
        EXPECT_EQ(madeAs(textures), "40x20 opaque");  // the red PNG
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("card.qoi"), std::string::npos);
        ASSERT_TRUE(textures.Find("card")->solid);
        EXPECT_EQ(textures.Find("card")->colour.r, 255);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    fs::remove_all(folder);
}

// A big picture is read in parts side by side; the texture is the picture narrowed whole, with no
// seam where one part meets the next.
TEST(WindowPictures, ABigPictureReadInPartsIsThePictureNarrowedWhole) {
    const fs::path folder = fs::temp_directory_path() / ("playroom-parts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const platform::Image big = Make(1200, 700, [](int x, int y) {
        return uint32_t((x * 7 + y) % 256) << 24 | uint32_t((y * 3) % 256) << 16 | uint32_t((x ^ y) % 256) << 8 |
               uint32_t(128 + (x + 2 * y) % 128);
    });
    const std::vector<uint8_t> quick = platform::EncodeQoi(big);
    std::ofstream(folder / "wall.qoi", std::ios::binary).write(reinterpret_cast<const char*>(quick.data()), long(quick.size()));

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (float scale : {1.0f, 0.982f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        testsupport::CaptureLog log;
        platform::sdl::Textures textures(renderer, folder.string(), &log, false);
        textures.Prepare({{"wall", scale}});
        const auto* e = textures.Find("wall");
        ASSERT_TRUE(e && e->texture);
        const platform::Image want = platform::sdl::Shrink(big, scale);
        ASSERT_EQ(e->textureWidth, want.width);
        ASSERT_EQ(e->textureHeight, want.height);
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(e->texture, nullptr, &pixels, &pitch), 0);
        int wrongRows = 0;
        for (int y = 0; y < want.height; ++y)
            wrongRows += std::equal(want.rgba.begin() + long(y) * want.width * 4, want.rgba.begin() + long(y + 1) * want.width * 4,
                                    static_cast<const uint8_t*>(pixels) + long(y) * pitch)
                             ? 0
                             : 1;
        SDL_UnlockTexture(e->texture);
        EXPECT_EQ(wrongRows, 0);
        EXPECT_TRUE(log.errors.empty());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    fs::remove_all(folder);
}

}  // namespace

// A big picture that has left the screen is let go after a while and made again when it comes
// back; a small one, and one still on screen, stay.
TEST(WindowPictures, ABigPictureOffTheScreenForAWhileIsLetGo) {
    const fs::path folder = fs::temp_directory_path() / ("playroom-forget-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(platform::WritePng((folder / "card.png").string(), Make(600, 500, [](int x, int) { return x < 3 ? 0u : 0xffe0c0ffu; })));
    ASSERT_TRUE(platform::WritePng((folder / "star.png").string(), Make(40, 40, [](int, int y) { return y < 3 ? 0u : 0xffd000ffu; })));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::sdl::Textures textures(renderer, folder.string(), nullptr, true);
        auto held = [&](const char* name) { return textures.Find(name) && textures.Find(name)->texture; };
        EXPECT_TRUE(textures.Prepare({{"card", 1}, {"star", 1}}, 10.0));
        textures.Prepare({{"star", 1}}, 11.0);  // the card has just closed
        EXPECT_TRUE(held("card"));
        textures.Prepare({{"card", 1}, {"star", 1}}, 11.5);  // and opened again
        textures.Prepare({{"card", 1}, {"star", 1}}, 14.0);  // shown all along, nothing drawn in between
        textures.Prepare({{"star", 1}}, 15.0);
        EXPECT_TRUE(held("card"));
        textures.Prepare({{"star", 1}}, 16.5);
        EXPECT_FALSE(held("card"));
        EXPECT_TRUE(held("star"));
        EXPECT_TRUE(textures.Prepare({{"card", 1}}, 60.0));  // made again; the star, small, is still kept
        EXPECT_TRUE(held("card"));
        EXPECT_TRUE(held("star"));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    fs::remove_all(folder);
}
