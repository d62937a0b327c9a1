#include "content/content.h"

#include <cstdlib>
#include <filesystem>

namespace content {

std::string AssetFolder(const std::string& programPath) {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("PLAYROOM_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(programPath), ec);
    // The build keeps the pictures in <build>/assets/png; an installed copy keeps them beside the program.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        for (const char* sub : {"assets/png", "share/playroom/png"}) {
            fs::path candidate = dir / sub;
            if (fs::is_directory(candidate, ec)) return candidate.string();
        }
        if (dir == dir.parent_path()) break;
    }
    return "assets/png";
}

}  // namespace content
