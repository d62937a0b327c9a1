// The autoplayer needs to know every scene; until it does, it sits still.
#include "platform/headless/player.h"

namespace platform {

namespace {
class IdlePlayer final : public Player {
public:
    void BeforeFrame(engine::World&) override {}
};
}  // namespace

std::unique_ptr<Player> MakeAutoplayer(engine::World&, double, uint64_t) { return std::make_unique<IdlePlayer>(); }

}  // namespace platform
