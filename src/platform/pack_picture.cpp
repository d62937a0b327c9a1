// playroom_pack_picture IN.png OUT.qoi: the build's step from each drawn PNG to the quick layout
// the window reads.
#include <cstdio>
#include <string>

#include "platform/images.h"
#include "platform/qoi.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: playroom_pack_picture IN.png OUT.qoi\n");
        return 2;
    }
    std::string why;
    auto image = platform::LoadPng(argv[1], &why);
    if (!image) {
        std::fprintf(stderr, "pack_picture: %s: %s\n", argv[1], why.c_str());
        return 1;
    }
    const std::vector<uint8_t> packed = platform::EncodeQoi(*image);
    FILE* f = std::fopen(argv[2], "wb");
    const bool written = f && std::fwrite(packed.data(), 1, packed.size(), f) == packed.size();
    if (f && std::fclose(f) != 0) return 1;
    if (!written || packed.empty()) {
        std::fprintf(stderr, "pack_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
