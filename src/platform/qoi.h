// Pictures in the "Quite OK Image" layout: a few bytes per run of flat colour, read several times
// faster than a PNG and row by row, so a window can narrow a picture to its drawn size while it is
// read, without ever holding it whole at full size. The build writes one beside every PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/images.h"

namespace platform {

// The picture in that layout; three channels when every pixel is opaque, else four.
std::vector<uint8_t> EncodeQoi(const Image& image);

// Reads a picture row by row. Damaged or cut-short data ends the reading with an error, never a
// read past what was given.
class QoiReader {
public:
    // False (with `error` set) when `data` does not start like such a picture or is too large.
    bool Open(std::vector<uint8_t> data, std::string* error = nullptr);
    bool OpenFile(const std::string& path, std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel opaque (the picture was written with three channels).
    bool opaque() const { return channels_ == 3; }

    // The next row, as width() pixels of straight RGBA; false once the data runs out or is damaged.
    bool NextRow(uint8_t* rgba);

private:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };
    std::vector<uint8_t> data_;
    size_t at_ = 0;
    int width_ = 0, height_ = 0, channels_ = 4, row_ = 0;
    Pixel px_;
    Pixel index_[64] = {};
    int run_ = 0;
};

// The whole picture at once (the reading above, row after row).
bool DecodeQoi(std::vector<uint8_t> data, Image* out, std::string* error = nullptr);

}  // namespace platform
