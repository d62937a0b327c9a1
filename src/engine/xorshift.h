// A tiny 32-bit xorshift generator (shifts 13, 17, 5): noise for the synthesized sounds and the
// mixer's choice among a sound's variations, where a short repeatable stream matters and
// statistical quality does not. The game's own draws go through engine::Random instead.
#pragma once

#include <cstdint>

namespace engine {

class XorShift32 {
public:
    // Zero would stay zero for ever, so a zero seed starts from 1.
    explicit XorShift32(uint32_t seed = 1) : s_(seed ? seed : 1) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }

private:
    uint32_t s_;
};

}  // namespace engine
