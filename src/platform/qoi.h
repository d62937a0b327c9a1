// Pictures in the "Quite OK Image" layout: a few bytes per run of flat colour, read several times
// faster than a PNG and row by row, so a window can narrow a picture to its drawn size while it is
// read, without ever holding it whole at full size. The build writes one beside every PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/images.h"

namespace platform {

// Every this many rows the picture starts afresh: the first pixel of the row is written whole and
// nothing before it is referred to, and a table after the picture's end says where each such row
// begins. A window reads the bands of a big picture side by side; any other reader reads the
// picture straight through as usual and never looks past its end.
constexpr int kQoiBandRows = 32;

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

    // Rows at which the picture can be read from (the band starts), row 0 always among them.
    int bandRows() const { return bands_.empty() ? height_ : kQoiBandRows; }
    // Goes back or ahead to the last band start at or before `row` and returns that row: NextRow
    // reads on from there. A copy of the reader reads on its own, sharing the data.
    int StartBand(int row);

private:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };
    std::shared_ptr<const std::vector<uint8_t>> data_;
    size_t end_ = 0;             // where the pixel data ends
    std::vector<uint32_t> bands_;  // where each band's data begins; empty: one band
    size_t at_ = 0;
    int width_ = 0, height_ = 0, channels_ = 4, row_ = 0;
    Pixel px_;
    Pixel index_[64] = {};
    int run_ = 0;
};

// The whole picture at once (the reading above, row after row).
bool DecodeQoi(std::vector<uint8_t> data, Image* out, std::string* error = nullptr);

}  // namespace platform
