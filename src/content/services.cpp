/*
 * Creates one object in the given world, attaches the three service components to it, preferences
 * first, and returns it.
 */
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
