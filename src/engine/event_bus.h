// The world's publish/subscribe table keyed by event name (World::bus(); a fresh one per world). Broadcasts are synchronous and call
// the listeners in the order they were added; a listener added or removed during a broadcast takes
// effect from the next broadcast on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {

class EventBus {
public:
    void Add(const std::string& event, Action listener);
    // Removes the listener. Returns false (an error for the caller) when the name has no entry;
    // a listener that is not in a non-empty list changes nothing and returns true.
    [[nodiscard]] bool Remove(const std::string& event, const Action& listener);
    void Broadcast(const std::string& event);

    bool HasEntry(const std::string& event) const { return table_.count(event) != 0; }
    size_t ListenerCount(const std::string& event) const;

private:
    std::map<std::string, std::vector<Action>> table_;
};

}  // namespace engine
