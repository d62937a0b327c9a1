// Compares two folders of pictures from playroom_window_shots, pixel by pixel, and prints for each
// picture the largest difference of a colour channel and how many pixels differ by more than
// TOLERANCE (default 7 of 255, the rounding of five-bit colour channels).
//
//   playroom_compare_shots BEFORE AFTER [TOLERANCE]
//
// Ends with 1 when a picture is missing, of another size, or has pixels past the tolerance.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/images.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: playroom_compare_shots BEFORE AFTER [TOLERANCE]\n");
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 7;
    int status = 0;
    std::vector<std::filesystem::path> names;
    for (const auto& e : std::filesystem::directory_iterator(argv[1]))
        if (e.path().extension() == ".png") names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        const std::string a = (std::filesystem::path(argv[1]) / name).string();
        const std::string b = (std::filesystem::path(argv[2]) / name).string();
        auto before = platform::LoadPng(a), after = platform::LoadPng(b);
        if (!before || !after || before->width != after->width || before->height != after->height) {
            std::printf("%-20s missing or of another size\n", name.c_str());
            status = 1;
            continue;
        }
        int most = 0;
        long over = 0;
        int x0 = before->width, y0 = before->height, x1 = -1, y1 = -1;  // where they differ past it
        for (size_t i = 0; i + 3 < before->rgba.size(); i += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(before->rgba[i + k] - after->rgba[i + k]));
            most = std::max(most, d);
            if (d <= tolerance) continue;
            ++over;
            const int x = static_cast<int>(i / 4) % before->width, y = static_cast<int>(i / 4) / before->width;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        std::printf("%-20s largest difference %3d, %ld pixels past %d", name.c_str(), most, over, tolerance);
        if (over > 0) std::printf(", within x %d-%d, y %d-%d", x0, x1, y0, y1);
        std::printf("\n");
        if (over > 0) status = 1;
    }
    return status;
}
