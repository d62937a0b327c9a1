// The game's sounds as the synth makes them, made once per test program: synthesizing takes a
// moment in a debug build, and mixers copied from it share the sample buffers.
#pragma once

#include <memory>

#include "content/sounds.h"
#include "engine/pcm_mixer.h"

namespace testsupport {

inline const engine::PcmMixer& MadeSounds() {
    static const std::unique_ptr<engine::PcmMixer> mixer = content::MakePcmMixer();
    return *mixer;
}

}  // namespace testsupport
