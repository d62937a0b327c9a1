/*
 * Packs RGBA pictures into QOI bytes and reads them back row by row. EncodeQoi turns each pixel
 * into the shortest code that fits, judged against the previous pixel and a 64-entry table of
 * recent colours, and NextRow rebuilds the same two states as it reads, so both sides must update
 * them alike. The encoder also restarts every kQoiBandRows rows and appends a table of those
 * places, which Open checks and StartBand jumps by. A reader must be opened before rows are asked
 * for; DecodeQoi runs that whole sequence for one picture.
 */
#include "platform/qoi.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// The top two bits choose among index, diff, luma and run, leaving six for the value. The last two
// codes are whole bytes taken from the top of the run range.
constexpr uint8_t kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80, kOpRun = 0xc0, kOpRgb = 0xfe, kOpRgba = 0xff;
constexpr uint8_t kTwoBits = 0xc0;
constexpr int kLongestRun = 62;  // 63 and 64 would read as the RGB and RGBA codes
constexpr size_t kHeaderBytes = 14;
constexpr uint8_t kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};
// After the end: the offset of every band, the band height, their count, and this mark.
constexpr uint8_t kBandMark[4] = {'r', 'o', 'w', 's'};
// The game's pictures are a few thousand pixels across at most; anything past this is damage.
constexpr int kMostSide = 16384;

// The slot of a colour in the table of recent colours. It is part of the format, so writer and
// reader must agree on it: opaque black gives 255 * 11 % 64 = 53.
int Hash(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return (r * 3 + g * 5 + b * 7 + a * 11) % 64; }

// Highest byte first, as the QOI header wants it; the band table uses the same order.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t Get32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::vector<uint8_t> EncodeQoi(const Image& image) {
    std::vector<uint8_t> out;
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != pixels * 4) return out;
    bool opaque = true;
    for (size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;

    out.reserve(kHeaderBytes + pixels / 4 + sizeof kEnd);
    out.insert(out.end(), {'q', 'o', 'i', 'f'});
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.height));
    out.push_back(opaque ? 3 : 4);
    out.push_back(0);  // sRGB colours, linear alpha

    uint8_t index[64][4] = {};
    bool known[64] = {};  // written since the band began: only those may be referred to
    uint8_t prev[4] = {0, 0, 0, 255};
    int run = 0;
    const size_t bandPixels = static_cast<size_t>(image.width) * kQoiBandRows;
    std::vector<uint32_t> bands;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* px = image.rgba.data() + i * 4;
        if (i % bandPixels == 0) {
            // A band begins: its first pixel is written whole, so that a reader starting here
            // needs nothing from before.
            if (run > 0) out.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
            run = 0;
            std::fill(std::begin(known), std::end(known), false);
            // The pending run had to be written first, so that this offset points at the
            // whole-pixel code below; Open refuses a table whose entries point at anything else.
            bands.push_back(static_cast<uint32_t>(out.size()));
            const int h = Hash(px[0], px[1], px[2], px[3]);
            std::memcpy(index[h], px, 4);
            known[h] = true;
            out.insert(out.end(), {kOpRgba, px[0], px[1], px[2], px[3]});
            std::memcpy(prev, px, 4);
            continue;
        }
        if (std::memcmp(px, prev, 4) == 0) {
            // A full run is written at once: 62 gives 0xc0 | 61 = 0xfd, the last value before the
            // RGB code.
            if (++run == kLongestRun) {
                out.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        if (run > 0) {
            out.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
            run = 0;
        }
        const int h = Hash(px[0], px[1], px[2], px[3]);
        // The slot may still hold a colour from an earlier band, which a reader starting at this
        // band has never seen; known keeps such a match from being used.
        if (known[h] && std::memcmp(index[h], px, 4) == 0) {
            out.push_back(static_cast<uint8_t>(kOpIndex | h));
        } else {
            std::memcpy(index[h], px, 4);
            known[h] = true;
            if (px[3] == prev[3]) {
                // Differences wrap round at 256, so going from 255 to 0 counts as +1 and still
                // fits a short code. The reader's casts to uint8_t wrap the same way.
                const int dr = static_cast<int8_t>(px[0] - prev[0]);
                const int dg = static_cast<int8_t>(px[1] - prev[1]);
                const int db = static_cast<int8_t>(px[2] - prev[2]);
                const int drg = dr - dg, dbg = db - dg;
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    // Each difference is stored plus 2 in two bits: dr 1, dg 0, db -1 become 3, 2,
                    // 1 and give 0x79.
                    out.push_back(static_cast<uint8_t>(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (drg >= -8 && drg <= 7 && dg >= -32 && dg <= 31 && dbg >= -8 && dbg <= 7) {
                    // Green carries the main change, and red and blue only how far they stray from
                    // it. With dr 12, dg 10, db 7 the bytes are 0x80 | 42 = 0xaa, then 2 + 8 and
                    // -3 + 8 as 0xa5.
                    out.push_back(static_cast<uint8_t>(kOpLuma | (dg + 32)));
                    out.push_back(static_cast<uint8_t>((drg + 8) << 4 | (dbg + 8)));
                } else {
                    out.insert(out.end(), {kOpRgb, px[0], px[1], px[2]});
                }
            } else {
                out.insert(out.end(), {kOpRgba, px[0], px[1], px[2], px[3]});
            }
        }
        std::memcpy(prev, px, 4);
    }
    if (run > 0) out.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
    out.insert(out.end(), kEnd, kEnd + sizeof kEnd);
    // A picture of up to 32 rows is one band and gets no table. One of 70 rows has three bands, so
    // 12 bytes of offsets and 12 of height, count and mark follow the end marker.
    if (bands.size() > 1) {
        for (uint32_t at : bands) Put32(out, at);
        Put32(out, kQoiBandRows);
        Put32(out, static_cast<uint32_t>(bands.size()));
        out.insert(out.end(), kBandMark, kBandMark + sizeof kBandMark);
    }
    return out;
}

bool QoiReader::Open(std::vector<uint8_t> data, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        // A height of zero makes NextRow return false after a failed Open.
        width_ = height_ = 0;
        return false;
    };
    if (data.size() < kHeaderBytes + sizeof kEnd || std::memcmp(data.data(), "qoif", 4) != 0)
        return fail("not a QOI picture");
    const uint32_t w = Get32(data.data() + 4), h = Get32(data.data() + 8);
    const int channels = data[12];
    if (w == 0 || h == 0 || w > kMostSide || h > kMostSide) return fail("a QOI picture of an impossible size");
    if (channels != 3 && channels != 4) return fail("a QOI picture with neither 3 nor 4 channels");
    size_t pixelEnd = data.size();
    std::vector<uint32_t> bands;
    if (data.size() >= kHeaderBytes + sizeof kEnd + 12 &&
        std::memcmp(data.data() + data.size() - sizeof kBandMark, kBandMark, sizeof kBandMark) == 0) {
        // The table of bands: every entry checked, so that a damaged one is refused here rather
        // than read from later.
        const uint32_t rows = Get32(data.data() + data.size() - 12), count = Get32(data.data() + data.size() - 8);
        const size_t tableBytes = 12 + size_t{count} * 4;
        // The count must be the height divided by the band height, rounded up: 70 rows give (70 +
        // 31) / 32 = 3.
        if (rows != kQoiBandRows || count != (h + rows - 1) / rows || count < 2 ||
            data.size() < kHeaderBytes + sizeof kEnd + tableBytes)
            return fail("a QOI picture with a damaged table of bands");
        pixelEnd = data.size() - tableBytes;
        const uint8_t* table = data.data() + pixelEnd;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t at = Get32(table + size_t{i} * 4);
            // Offsets must start right after the header, rise strictly and stay before the end
            // marker. The byte at the offset is looked at last, once the offset is known to lie
            // inside the data.
            if ((i == 0 && at != kHeaderBytes) || (i > 0 && at <= bands.back()) || at >= pixelEnd - sizeof kEnd ||
                data[at] != kOpRgba)  // every band begins with a whole pixel
                return fail("a QOI picture with a damaged table of bands");
            bands.push_back(at);
        }
    }
    // The end marker is not pixel data: reading stops before it.
    end_ = pixelEnd - sizeof kEnd;
    // Shared and const, so copies of the reader can each keep their own position over the same
    // bytes.
    data_ = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    bands_ = std::move(bands);
    at_ = kHeaderBytes;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    channels_ = channels;
    row_ = 0;
    px_ = Pixel{};
    for (Pixel& p : index_) p = Pixel{0, 0, 0, 0};
    run_ = 0;
    return true;
}

bool QoiReader::OpenFile(const std::string& path, std::string* error) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        if (error) *error = "cannot be opened";
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[1 << 16];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) data.insert(data.end(), chunk, chunk + n);
    return Open(std::move(data), error);
}

int QoiReader::StartBand(int row) {
    // Negative rows fall to band 0 and rows past the end to the last band. With 100 rows, row 70
    // gives band 2 and returns 64. Without a table the reading restarts at row 0.
    const size_t band = bands_.empty() ? 0 : std::min<size_t>(static_cast<size_t>(std::max(row, 0)) / kQoiBandRows,
                                                              bands_.size() - 1);
    at_ = bands_.empty() ? kHeaderBytes : bands_[band];
    row_ = static_cast<int>(band) * kQoiBandRows;
    px_ = Pixel{};
    for (Pixel& p : index_) p = Pixel{0, 0, 0, 0};
    run_ = 0;
    return row_;
}

// Works on local copies of the position, pixel and run, stored back only when the row is complete.
// On false, rgba may be partly filled and the row is not counted.
bool QoiReader::NextRow(uint8_t* rgba) {
    if (row_ >= height_ || !data_) return false;
    const uint8_t* d = data_->data();
    const size_t end = end_;
    Pixel px = px_;
    int run = run_;
    size_t at = at_;
    for (int x = 0; x < width_; ++x, rgba += 4) {
        if (run > 0) {
            --run;
        } else {
            if (at >= end) return false;
            const uint8_t op = d[at++];
            // The two whole-byte codes are tested first, since their top bits would otherwise pass
            // for a run.
            if (op == kOpRgb) {
                if (end - at < 3) return false;
                px.r = d[at], px.g = d[at + 1], px.b = d[at + 2];
                at += 3;
            } else if (op == kOpRgba) {
                if (end - at < 4) return false;
                px.r = d[at], px.g = d[at + 1], px.b = d[at + 2], px.a = d[at + 3];
                at += 4;
            } else if ((op & kTwoBits) == kOpIndex) {
                // The index tag is zero, so op itself is the slot, 0 to 63.
                px = index_[op];
            } else if ((op & kTwoBits) == kOpDiff) {
                px.r = static_cast<uint8_t>(px.r + ((op >> 4) & 3) - 2);
                px.g = static_cast<uint8_t>(px.g + ((op >> 2) & 3) - 2);
                px.b = static_cast<uint8_t>(px.b + (op & 3) - 2);
            } else if ((op & kTwoBits) == kOpLuma) {
                if (at >= end) return false;
                const uint8_t next = d[at++];
                const int dg = (op & 0x3f) - 32;
                px.r = static_cast<uint8_t>(px.r + dg - 8 + (next >> 4));
                px.g = static_cast<uint8_t>(px.g + dg);
                px.b = static_cast<uint8_t>(px.b + dg - 8 + (next & 0x0f));
            } else {
                // This code already yields the current pixel, so run holds only those still to
                // come: 0xc4 stands for five pixels, with 4 left. What remains at the end of a row
                // carries over to the next.
                run = op & 0x3f;
            }
            index_[Hash(px.r, px.g, px.b, px.a)] = px;
        }
        rgba[0] = px.r;
        rgba[1] = px.g;
        rgba[2] = px.b;
        rgba[3] = channels_ == 3 ? 255 : px.a;
    }
    px_ = px;
    run_ = run;
    at_ = at;
    ++row_;
    return true;
}

bool DecodeQoi(std::vector<uint8_t> data, Image* out, std::string* error) {
    QoiReader reader;
    if (!reader.Open(std::move(data), error)) return false;
    Image img;
    img.width = reader.width();
    img.height = reader.height();
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    for (int y = 0; y < img.height; ++y) {
        if (!reader.NextRow(img.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4)) {
            if (error) *error = "a QOI picture cut short or damaged";
            return false;
        }
    }
    *out = std::move(img);
    return true;
}

}  // namespace platform
