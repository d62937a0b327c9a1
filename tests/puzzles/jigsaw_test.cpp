// The jigsaw: pictures split, pieces turn away, taps turn them back, the eighth upright piece
// shows the whole picture and brings the next one.
#include <cmath>

#include "games/puzzles/Puzzle.h"
#include "games/puzzles/PuzzlePiece.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

// Degrees counter-clockwise in [0, 360).
float Angle(const GameObject& o) {
    float a = std::fmod(o.localRotation.AngleZ(), 360.0f);
    if (a < 0) a += 360;
    return std::fabs(a - 360) < 0.01f ? 0 : a;
}

class Jigsaw : public PuzzlesTest {
protected:
    Puzzle* puzzle = nullptr;
    std::vector<PuzzlePiece*> pieces;
    GameObject* centre = nullptr;
    GameObject* solidParent = nullptr;
    engine::Animator* anim = nullptr;
    const char* setNames[5] = {"cat", "coon", "squirrel", "cat2", "hare"};

    void SetUp() override {
        PuzzlesTest::SetUp();
        t.random.UseScript();  // unscripted draws give one quarter turn
        auto& root = t.Create("Puzzle");
        anim = &root.Add<engine::Animator>();
        puzzle = &root.Add<Puzzle>();
        for (int i = 0; i < 8; ++i) {
            auto& obj = Pictured("Piece" + std::to_string(i), {-7.0f + 2.0f * i, 0}, &root);
            obj.Add<engine::BoxCollider>();
            auto& piece = obj.Add<PuzzlePiece>();
            piece._puzzle = puzzle;
            piece._controller = controller;
            piece._tutor = tutor;
            pieces.push_back(&piece);
            puzzle->_pieces.push_back(&obj);
        }
        centre = &Pictured("Centre", {0, 3}, &root);
        puzzle->_cantralPiece = centre;
        solidParent = &Spot("Solid", {0, -2});
        puzzle->_puzzleSolidParent = solidParent;
        puzzle->_puzzleAnim = anim;
        Puzzle::SpriteSet* sets[5] = {&puzzle->_catSprites, &puzzle->_coonSprites, &puzzle->_squirrelSprites,
                                      &puzzle->_cat2Sprites, &puzzle->_hareSprites};
        for (int s = 0; s < 5; ++s)
            for (int i = 0; i < 9; ++i) sets[s]->push_back(Picture(std::string(setNames[s]) + std::to_string(i)));
        for (int i = 0; i < 5; ++i)
            puzzle->_solidPrefabs.push_back([i](engine::World& w, GameObject* parent) -> GameObject& {
                auto& whole = w.Create("Whole" + std::to_string(i), parent);
                whole.localPosition = {1, 2, 0};
                return whole;
            });
    }

    // From the scene start through the split and the start turns.
    void PlayUntilTurned() { t.StepSeconds(4.2f); }

    void Tap(const PuzzlePiece& p) { t.Tap(p.gameObject().Position().xy()); }
    void TapAndWait(const PuzzlePiece& p) {
        Tap(p);
        t.StepSeconds(0.6f);
    }
    const engine::Sprite* SpriteOf(const GameObject& o) const { return o.Get<engine::SpriteRenderer>()->sprite; }
    bool Shown(const GameObject& o) const { return o.Get<engine::SpriteRenderer>()->enabled; }
    GameObject* Whole() const { return solidParent->children().empty() ? nullptr : solidParent->children()[0]; }
};

}  // namespace

TEST_F(Jigsaw, SplitsThenTurnsEveryPieceAwayFromUpright) {
    t.Step();
    EXPECT_EQ(SpriteOf(pieces[3]->gameObject()), Picture("cat3"));
    EXPECT_EQ(SpriteOf(*centre), Picture("cat8"));
    EXPECT_FALSE(pieces[0]->collider()->enabled);  // no taps before the start turn is over
    t.Step();
    EXPECT_EQ(anim->triggers, (Names{"Show"}));
    t.StepSeconds(1.95f);
    EXPECT_FLOAT_EQ(pieces[0]->gameObject().localScale.x, 1);  // the pause before the pieces draw apart
    t.StepSeconds(1.6f);
    for (auto* p : pieces) EXPECT_EQ(p->gameObject().localScale, (Vec3{1.3f, 1.3f, 1}));
    EXPECT_EQ(centre->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(Count("whooshfast"), 8);
    t.StepSeconds(0.6f);
    for (auto* p : pieces) {
        EXPECT_FLOAT_EQ(Angle(p->gameObject()), 90);
        EXPECT_TRUE(p->collider()->enabled);
        EXPECT_FALSE(p->IsCollected);
    }
    EXPECT_EQ(MiniGameController::Score, 0);
}

TEST_F(Jigsaw, StartTurnsNeedOneTwoOrThreeTapsAndTapsWhileTurningAreIgnored) {
    t.random.script.ints = {1, 2, 3, 1, 2, 3, 1, 2};
    PlayUntilTurned();
    const int quarters[8] = {1, 2, 3, 1, 2, 3, 1, 2};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(Angle(pieces[i]->gameObject()), 90.0f * quarters[i]) << i;

    // A second tap during the turn finds the collider off.
    t.mixer.Clear();
    Tap(*pieces[1]);
    Tap(*pieces[1]);
    t.StepSeconds(0.6f);
    EXPECT_EQ(Count("whooshfast"), 1);
    EXPECT_FLOAT_EQ(Angle(pieces[1]->gameObject()), 90);

    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        for (int tap = 1; tap < quarters[i]; ++tap) {
            TapAndWait(*pieces[i]);
            EXPECT_FALSE(pieces[i]->IsCollected);
            EXPECT_TRUE(pieces[i]->collider()->enabled);
        }
        const int before = MiniGameController::Score;
        TapAndWait(*pieces[i]);
        EXPECT_FLOAT_EQ(Angle(pieces[i]->gameObject()), 0);
        EXPECT_TRUE(pieces[i]->IsCollected);
        EXPECT_FALSE(pieces[i]->collider()->enabled);
        EXPECT_EQ(MiniGameController::Score, before + 1);
    }
    TapAndWait(*pieces[1]);
    EXPECT_TRUE(pieces[1]->IsCollected);
    t.StepSeconds(1.0f);
    EXPECT_EQ(pieces[0]->gameObject().localScale, (Vec3{1.521f, 1.521f, 1}));

    // An upright piece no longer answers, and scoring pieces before the eighth make no fanfare.
    t.mixer.Clear();
    TapAndWait(*pieces[0]);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(MiniGameController::Score, 3);
    EXPECT_EQ(t.log.lines, (Names{"1", "2", "3"}));
    EXPECT_EQ(Whole(), nullptr);
}

// Each picture of the row, completed, shows itself whole with its laugh and brings the next one.
TEST_F(Jigsaw, TwoFingersOnOnePieceInQuickSuccessionTurnItOneQuarter) {
    PlayUntilTurned();
    // The second finger comes down one frame after the first, before the turn has begun.
    const engine::Vec2 at = pieces[3]->gameObject().Position().xy();
    t.TouchBegin(at, 0);
    t.TouchBegin(at, 1);
    t.TouchEnd(0);
    t.TouchEnd(1);
    t.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(Angle(pieces[3]->gameObject()), 0);
    EXPECT_TRUE(pieces[3]->IsCollected);
}

TEST_F(Jigsaw, EveryPictureEndsWithItsLaughAndBringsTheNextInOrder) {
    struct Case {
        int scoreBefore;
        const char* laugh;      // null: none
        const char* nextSet;    // null: nothing follows
        const char* wholeName;  // the picture shown whole
    };
    const Case cases[] = {
        {0, "laugh03", "coon", "Whole0"},  {8, "laugh01", "hare", "Whole1"},
        {16, "laugh02", "squirrel", "Whole4"}, {24, "laugh03", "cat2", "Whole3"},
        {32, nullptr, nullptr, "Whole2"},
    };
    t.Step();  // the controller's start resets the score
    PlayUntilTurned();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreBefore);
        ASSERT_EQ(MiniGameController::Score, c.scoreBefore);
        t.mixer.Clear();
        const size_t shows = anim->triggers.size();
        for (auto* p : pieces) Tap(*p);
        t.StepSeconds(0.6f);
        EXPECT_EQ(MiniGameController::Score, c.scoreBefore + 8);
        EXPECT_EQ(Count("collectitem"), 1);
        Names laughs;
        for (auto& s : Played())
            if (s.rfind("laugh", 0) == 0) laughs.push_back(s);
        EXPECT_EQ(laughs, c.laugh ? Names{c.laugh} : Names{});

        ASSERT_NE(Whole(), nullptr);
        EXPECT_EQ(Whole()->name, c.wholeName);
        EXPECT_EQ(Whole()->Position(), (Vec3{1, 2, 0}));  // kept where the picture stores it
        for (auto* p : pieces) EXPECT_FALSE(Shown(p->gameObject()));
        EXPECT_FALSE(Shown(*centre));

        t.StepSeconds(5.0f);
        if (c.nextSet) {
            EXPECT_EQ(anim->triggers.back(), "Hide");
            EXPECT_NE(Whole(), nullptr);
            t.StepSeconds(1.0f);
            EXPECT_EQ(Whole(), nullptr);
            EXPECT_EQ(SpriteOf(pieces[5]->gameObject()), Picture(std::string(c.nextSet) + "5"));
            EXPECT_TRUE(Shown(*centre));
            PlayUntilTurned();
            EXPECT_EQ(anim->triggers.size(), shows + 2);  // Hide, then Show of the next picture
            for (auto* p : pieces) EXPECT_FLOAT_EQ(Angle(p->gameObject()), 90);
        } else {
            // The last picture is the finished work: it stays in its frame while the win is shown.
            t.StepSeconds(6.0f);
            EXPECT_EQ(anim->triggers.size(), shows);
            EXPECT_NE(Whole(), nullptr);
            for (auto* p : pieces) EXPECT_FALSE(Shown(p->gameObject()));
            EXPECT_FALSE(Shown(*centre));
        }
    }
}

TEST_F(Jigsaw, EveryPiecePointsTheHandAtItselfEveryTenSecondsAndTheLastOneWins) {
    t.Step();
    t.StepSeconds(9.9f);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
    t.StepSeconds(0.2f);
    EXPECT_GT(HandAlpha(), 0);
    const Vec3 last = pieces[7]->gameObject().Position();
    EXPECT_EQ(tutor->StartPos, last);
    EXPECT_EQ(tutor->EndPos, last);
    for (auto* p : pieces) EXPECT_LT(p->hintTimer(), 0.2f);

    // Taps reset nothing, and upright pieces go on counting.
    t.StepSeconds(3.0f);
    for (int i = 0; i < 7; ++i) Tap(*pieces[i]);
    t.StepSeconds(1.0f);
    ASSERT_TRUE(pieces[0]->IsCollected);
    ASSERT_FLOAT_EQ(HandAlpha(), 0);
    StepUntil(19.95);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
    StepUntil(20.1);
    EXPECT_GT(HandAlpha(), 0);
    for (auto* p : pieces) EXPECT_LT(p->hintTimer(), 0.2f);
}
