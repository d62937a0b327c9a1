// The services template lives with the play statistics, the highest layer it needs; its header
// stays with the content that builds scenes (content/services.h).
#include "content/services.h"

#include "core/MasterAudioMiniController.h"
#include "core/PrefsManager.h"
#include "stats/AnalitycController.h"

namespace content {

engine::GameObject& AddServices(engine::World& world) {
    auto& obj = world.Create("Services");
    obj.Add<PrefsManager>();
    obj.Add<MasterAudioMiniController>();
    obj.Add<AnalitycController>();
    return obj;
}

}  // namespace content
