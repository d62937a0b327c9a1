// The sprite catalogue and the SVG pictures in assets/sprites/ must agree: every entry has its
// picture at the size it claims, and every picture is named by some entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content/content.h"
#include "engine/render.h"

namespace {

namespace fs = std::filesystem;

fs::path SpritesFolder() {
    // This file lives in <repo>/tests/content/.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "sprites";
}

struct Picture {
    fs::path path;
    std::string text;
};

// Every SVG under assets/sprites, by file name without extension. A name used twice is a fault
// (the PNGs all land in one folder), reported here and kept once.
std::map<std::string, Picture> LoadPictures() {
    std::map<std::string, Picture> pictures;
    const fs::path root = SpritesFolder();
    if (!fs::is_directory(root)) {
        ADD_FAILURE() << "no picture folder at " << root;
        return pictures;
    }
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        const std::string name = e.path().stem().string();
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        auto [it, fresh] = pictures.emplace(name, Picture{e.path(), ss.str()});
        if (!fresh) ADD_FAILURE() << "two pictures called " << name << ": " << it->second.path << " and " << e.path();
    }
    return pictures;
}

struct SvgSize {
    int width = 0, height = 0;
};

// The pixel size from the root element: integer width and height with a matching viewBox.
std::optional<SvgSize> ReadSize(const std::string& svg, std::string& why) {
    std::smatch root;
    if (!std::regex_search(svg, root, std::regex(R"(<svg\b[^>]*>)"))) {
        why = "no <svg> element";
        return std::nullopt;
    }
    const std::string tag = root.str();
    std::smatch w, h, vb;
    if (!std::regex_search(tag, w, std::regex(R"re(\swidth="(\d+)")re")) ||
        !std::regex_search(tag, h, std::regex(R"re(\sheight="(\d+)")re"))) {
        why = "width and height are not whole pixel counts";
        return std::nullopt;
    }
    SvgSize s{std::stoi(w[1]), std::stoi(h[1])};
    if (!std::regex_search(tag, vb, std::regex(R"re(viewBox="0 0 (\d+(?:\.0+)?) (\d+(?:\.0+)?)")re")) ||
        std::stod(vb[1]) != s.width || std::stod(vb[2]) != s.height) {
        why = "viewBox does not match width and height";
        return std::nullopt;
    }
    return s;
}

engine::SpriteCatalog Catalogue() {
    engine::SpriteCatalog catalog;
    content::AddSprites(catalog);
    return catalog;
}

TEST(SpriteCatalogue, EveryEntryHasItsPictureAtItsSize) {
    const auto pictures = LoadPictures();
    const auto catalog = Catalogue();
    ASSERT_FALSE(catalog.all().empty());

    std::set<std::string> names;
    for (const engine::Sprite& s : catalog.all()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(names.insert(s.name).second) << "sprite name used twice";
        EXPECT_GT(s.pixelsPerUnit, 0);
        EXPECT_TRUE(s.pivot.x >= 0 && s.pivot.x <= 1 && s.pivot.y >= 0 && s.pivot.y <= 1) << "pivot off the picture";
        EXPECT_TRUE(s.width > 0 && s.height > 0);

        auto it = pictures.find(s.ImageName());
        if (it == pictures.end()) {
            ADD_FAILURE() << "no assets/sprites/*/" << s.ImageName() << ".svg";
            continue;
        }
        std::string why;
        auto size = ReadSize(it->second.text, why);
        if (!size) {
            ADD_FAILURE() << it->second.path << ": " << why;
            continue;
        }
        if (s.image.empty()) {
            EXPECT_EQ(s.width, size->width) << it->second.path;
            EXPECT_EQ(s.height, size->height) << it->second.path;
        } else {
            // A cut-out or an alias: its rectangle lies inside the picture.
            EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x + s.width <= size->width && s.y + s.height <= size->height)
                << "rectangle " << s.x << "," << s.y << " " << s.width << "x" << s.height << " outside "
                << size->width << "x" << size->height << " of " << it->second.path;
        }
    }
}

TEST(SpriteCatalogue, EveryPictureIsUsedAndWordless) {
    const auto pictures = LoadPictures();
    const auto catalog = Catalogue();
    std::set<std::string> used;
    for (const engine::Sprite& s : catalog.all()) used.insert(s.ImageName());

    for (const auto& [name, pic] : pictures) {
        SCOPED_TRACE(pic.path.string());
        EXPECT_TRUE(used.count(name)) << "picture without a catalogue entry";
        EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9_]+"))) << "names are lower case, digits and _";
        std::string why;
        EXPECT_TRUE(ReadSize(pic.text, why).has_value()) << why;
        // Toddlers do not read, and the build machine may not have the fonts.
        EXPECT_EQ(pic.text.find("<text"), std::string::npos) << "pictures carry no text";
    }
}

}  // namespace
