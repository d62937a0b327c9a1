// PNG pictures: loading, writing, and a cache by picture name over the asset folder. The
// software screenshots and the desktop window both draw from it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class LogSink;
}

namespace platform {

// 8-bit RGBA with straight alpha, rows from top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

class ImageCache {
public:
    // Pictures are <folder>/<name>.png. A picture that cannot be loaded is reported once as an
    // error line on `log` (if given) and stays missing.
    ImageCache(std::string folder, engine::LogSink* log);
    const Image* Get(const std::string& name);
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    engine::LogSink* log_;
    std::map<std::string, std::unique_ptr<Image>> images_;  // null: missing
};

}  // namespace platform
