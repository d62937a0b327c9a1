// Every mini-game scene holds one controller: it keeps the shared score, decides the win, plays the
// win sequence, counts plays and wins, writes the play log and takes the child back to the menu.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animator.h"
#include "engine/world.h"

class WinSound;

class MiniGameController : public engine::Component {
public:
    enum class GameType : int32_t {
        Geometry = 1,
        Clothes = 2,
        Count = 3,
        Windows = 4,
        Applique = 5,
        Room = 6,
        KitchenBath = 7,
        Sizes = 8,
        Fridge = 9,
        Conformity = 10,
        Patches = 11,
        BirdsFishes = 12,
        Bedroom = 13,
        Food = 14,
        Kitchen = 15,
        Pool = 16,
    };
    // The member name as declared ("KitchenBath"); empty for a value that is no member.
    static const char* GameTypeName(GameType g);
    // The menu's scene index rule: 1 to 15 load scene N, anything else the menu.
    static int32_t SceneIndexOf(GameType g);

    static int32_t Score;  // correct moves in the current play, shared by the whole process
    int32_t WinScore = 0;
    GameType _gameType = GameType::Geometry;
    int32_t GameTime = 0;  // whole seconds since the play started

    // Scene data.
    engine::Animator* _animWin = nullptr;
    WinSound* _winSound = nullptr;

    void OnCreate() override;
    void OnStart() override;
    virtual void CheckScore();
    void LoadScene(int32_t num);
    engine::Routine LoadMenu(float delay);

    bool isWin() const { return _isWin; }
    // The play log's name of a game: its name in lower case ("kitchenbath").
    static std::string LevelNameOf(GameType g);

private:
    void ShowWinAnim();
    engine::Routine Timer();
    std::string GetStartType();
    float GetProgress() const;
    std::string LevelName() const;
    void CountPlayTime();  // hands the seconds played since the last time to the play-time limit

    static constexpr int32_t kCountPlayEvery = 10;  // seconds
    bool _isWin = false;
    int32_t _uncountedPlay = 0;
};
