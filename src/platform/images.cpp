/*
 * Loads and writes PNG files through stb and keeps loaded pictures by name. ImageCache::Get calls
 * LoadPng on the first request for a name and stores the outcome, good or bad. The stb
 * implementation macros belong in just one source file of a program, or the linker finds its
 * functions twice.
 */
#include "platform/images.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/services.h"

namespace platform {

std::optional<Image> LoadPng(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot be read";
        return std::nullopt;
    }
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return img;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    // stb reads height rows of width * 4 bytes without knowing the vector's size, so the two must
    // agree.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        if (error) *error = "empty picture";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot be written";
        return false;
    }
    return true;
}

ImageCache::ImageCache(std::string folder, engine::LogSink* log) : folder_(std::move(folder)), log_(log) {}

const Image* ImageCache::Get(const std::string& name) {
    auto it = images_.find(name);
    if (it != images_.end()) return it->second.get();
    std::string path = folder_ + "/" + name + ".png";
    std::string why;
    std::unique_ptr<Image> img;
    if (auto loaded = LoadPng(path, &why)) {
        img = std::make_unique<Image>(std::move(*loaded));
    } else if (log_) {
        log_->Error("missing picture " + name + ": " + path + " (" + why + ")");
    }
    const Image* raw = img.get();
    // A failed load is stored as null, so a later Get neither retries nor logs again. Entries are
    // not erased or replaced, so the returned pointer lasts as long as the cache.
    images_.emplace(name, std::move(img));
    return raw;
}

}  // namespace platform
