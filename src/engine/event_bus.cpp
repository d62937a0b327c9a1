/*
 * Keeps each event's listeners in a list that is erased when a removal empties it, so a name has
 * an entry only while someone listens.
 */
#include "engine/event_bus.h"

#include <algorithm>

namespace engine {

void EventBus::Add(const std::string& event, Action listener) { table_[event].push_back(std::move(listener)); }

bool EventBus::Remove(const std::string& event, const Action& listener) {
    auto it = table_.find(event);
    if (it == table_.end()) return false;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const Action& a) { return a.SameAs(listener); });
    // Only the first match goes, so a listener added twice needs two removals.
    if (pos != list.end()) list.erase(pos);
    if (list.empty()) table_.erase(it);
    return true;
}

void EventBus::Broadcast(const std::string& event) {
    auto it = table_.find(event);
    if (it == table_.end()) return;
    // A snapshot, so listeners may add or remove listeners (themselves included) safely.
    std::vector<Action> snapshot = it->second;
    // A listener removed during this loop is still called, so what it uses must outlive the
    // broadcast.
    for (auto& a : snapshot) a();
}

size_t EventBus::ListenerCount(const std::string& event) const {
    auto it = table_.find(event);
    return it == table_.end() ? 0 : it->second.size();
}

}  // namespace engine
