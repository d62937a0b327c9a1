// How a long-lived service (the preferences, the audio facade, the play statistics) keeps its
// instance. The first one created is kept for the whole run and its object survives scene loads;
// the copy that a later scene brings along destroys its own object in its creation step. Callers
// look the instance up and skip their own step when there is none: nothing fails for want of a
// service.
//
//     static inline ServiceSlot<AudioThing> Instance;      // in the service's class
//     void AudioThing::OnCreate() { if (!Instance.Keep(*this)) return; ... }
//     AudioThing::~AudioThing() { Instance.Forget(*this); }
//     if (auto* audio = AudioThing::Instance.get()) audio->Play(...);   // a caller
#pragma once

#include "engine/world.h"

template <class T>
class ServiceSlot {
public:
    // The kept instance, or null while there is none.
    T* get() const { return kept_; }
    T* operator->() const { return kept_; }
    operator T*() const { return kept_; }  // NOLINT: reads where the plain pointer used to

    // The creation step of `self`: keeps it when nothing is kept yet, and then its object survives
    // scene loads; a later copy destroys its object at once. True when `self` is the kept one.
    bool Keep(T& self) {
        if (kept_ && kept_ != &self) {
            self.world().Destroy(self.gameObject());
            return false;
        }
        Adopt(self);
        return true;
    }

    // Keeps an instance found among the loaded objects before its own creation step ran.
    void Adopt(T& found) {
        kept_ = &found;
        found.world().KeepAcrossLoads(found.gameObject());
    }

    // From the service's destructor: a service that is gone is no longer kept, so no caller ever
    // reaches freed memory (a test world, or the end of the run, takes the kept one with it).
    void Forget(const T& self) {
        if (kept_ == &self) kept_ = nullptr;
    }

private:
    T* kept_ = nullptr;
};
