// The audio facade: one long-lived instance that plays sound effects by name and switches music
// and effects on or off.
#pragma once

#include <cstdint>

#include "core/ServiceSlot.h"
#include "core/SoundNames.h"
#include "engine/world.h"

class MasterAudioMiniController : public engine::Component {
public:
    static inline ServiceSlot<MasterAudioMiniController> Instance;  // the kept facade; unset until the first is created

    ~MasterAudioMiniController() override;
    void OnCreate() override;

    void PlaySound(SoundNames sound);
    void SetVolume(SoundNames sound, float volume);
    void SetMusic(int32_t volume);
    void SetSound(int32_t volume);
};

// Plays the sound through the facade when there is one; without it play goes on silently.
void PlaySoundIfPresent(SoundNames sound);
