// The game's sounds as the synth makes them, each kept once made in a test program: synthesizing
// takes a moment in a debug build, and mixers copied from it share the sample buffers.
#pragma once

#include <cstdint>
#include <memory>

#include "content/sounds.h"
#include "engine/pcm_mixer.h"

namespace testsupport {

inline const engine::PcmMixer& MadeSounds() {
    static const std::unique_ptr<engine::PcmMixer> mixer = content::MakePcmMixer(SIZE_MAX);
    return *mixer;
}

}  // namespace testsupport
