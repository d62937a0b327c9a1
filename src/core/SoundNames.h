// The names of the mixer's sound groups and playlists. The member name is the group's name.
#pragma once

#include <cstdint>

enum class SoundNames : int32_t {
    clothing = 0,
    magic_down_02 = 1,
    paper = 2,
    appearance = 3,
    bubbleeffectcreate = 4,
    correctly = 5,
    buttonclick1 = 6,
    bounce = 7,
    magic_puzzle_01 = 8,
    magic_puzzle_02 = 9,
    box = 10,
    click = 11,
    collectitem = 12,
    pyramid = 13,
    destroypool = 14,
    eat = 15,
    error = 16,
    fireworks = 17,
    box_close = 18,
    box_open = 19,
    jump = 20,
    water = 21,
    book = 22,
    refrigeratorclose = 23,
    refrigeratoropen = 24,
    cap = 25,
    nightie = 26,
    toy = 27,
    character_emote_sad = 28,
    victory = 29,
    welldone = 30,
    whoosh = 31,
    whooshfast = 32,
    laugh01 = 33,
    laugh02 = 34,
    laugh03 = 35,
};

inline constexpr int kSoundNamesCount = 36;

// The member name exactly as declared ("box_open" for SoundNames::box_open).
const char* SoundName(SoundNames s);

enum class PlayListNames : int32_t { Music = 0, Gameplay = 1 };
const char* PlayListName(PlayListNames p);
