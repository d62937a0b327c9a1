#include "engine/mistake.h"

#include <cassert>
#include <set>
#include <string>

#include "engine/services.h"

namespace engine {

void Mistake(LogSink& log, std::string_view what) {
    assert(false && "a programmer's mistake");
    // Once per text: a mistake in scene data repeats every frame or every win.
    static std::set<std::string, std::less<>> told;
    if (told.count(what)) return;
    told.emplace(what);
    log.Error(std::string("mistake: ") + std::string(what));
}

}  // namespace engine
