/*
 * Turns sound and playlist enumerators into the names the mixer knows. A sound's number is its
 * index in kSoundNames, so box_open, which is 19, must stay the twentieth text.
 */
#include "core/SoundNames.h"

namespace {
// With the size fixed by kSoundNamesCount, a text too many fails to compile, but one too few
// leaves a null pointer at the end.
constexpr const char* kSoundNames[kSoundNamesCount] = {
    "clothing",   "magic_down_02",   "paper",           "appearance", "bubbleeffectcreate",
    "correctly",  "buttonclick1",    "bounce",          "magic_puzzle_01", "magic_puzzle_02",
    "box",        "click",           "collectitem",     "pyramid",    "destroypool",
    "eat",        "error",           "fireworks",       "box_close",  "box_open",
    "jump",       "water",           "book",            "refrigeratorclose", "refrigeratoropen",
    "cap",        "nightie",         "toy",             "character_emote_sad", "victory",
    "welldone",   "whoosh",          "whooshfast",      "laugh01",    "laugh02",
    "laugh03",
};
}  // namespace

const char* SoundName(SoundNames s) {
    auto i = static_cast<int32_t>(s);
    return i >= 0 && i < kSoundNamesCount ? kSoundNames[i] : "";
}

// Any value other than Music gives "Gameplay".
const char* PlayListName(PlayListNames p) { return p == PlayListNames::Music ? "Music" : "Gameplay"; }
