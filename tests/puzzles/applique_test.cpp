// The applique game: a picture splits, its pieces go back onto their outlined places, and at the
// marks 7, 18, 26 and 34 the picture vanishes and the next one comes up.
#include <memory>

#include "games/puzzles/Applique.h"
#include "games/puzzles/AppliqueController.h"
#include "games/puzzles/AppliquePiece.h"
#include "games/puzzles/AppliqueSplitter.h"
#include "puzzles/fixture.h"

using namespace puzzles_test;

namespace {

// Builds five pictures in code and links by hand what the game's components refer to. Only the
// first starts active. The tests reach pieces and spots by picture and piece number, so these
// lists must be filled in the same order as the components' own.
class AppliqueGame : public PuzzlesTest {
protected:
    AppliqueController* game = nullptr;
    std::vector<GameObject*> pictures;
    std::vector<Applique*> appliques;
    std::vector<std::vector<AppliquePiece*>> pieces;  // [picture][piece]
    std::vector<std::vector<GameObject*>> spots;
    // The running totals are 7, 18, 26, 34 and 40. The first four are the marks at which a picture
    // vanishes, so changing a count here moves the last piece off its mark.
    const int counts[5] = {7, 11, 8, 8, 6};
    static constexpr float kSplitEvent = 1.0f;  // when the split animation calls "Split"

    // The base fixture goes first, because the pictures need its world and its controller.
    void SetUp() override {
        PuzzlesTest::SetUp();
        game = &t.Create("Applique").Add<AppliqueController>();
        auto split = std::make_shared<engine::Clip>();
        split->name = "Split";
        split->length = 2;
        split->events = {{kSplitEvent, "Split"}};
        for (int k = 0; k < 5; ++k) {
            auto& pic = t.Create("Picture" + std::to_string(k));
            auto& anim = pic.Add<engine::Animator>();
            anim.clips = {split};
            auto& applique = pic.Add<Applique>();
            auto& splitter = pic.Add<AppliqueSplitter>();
            applique._appliqueController = game;
            applique._anim = &anim;
            // The fourth picture has no parts of its own to fade.
            if (k != 3)
                for (int j = 0; j < 2; ++j)
                    applique._parts.push_back(Pictured("Felt" + std::to_string(j), {0, 0}, &pic).Get<engine::SpriteRenderer>());
            pieces.emplace_back();
            spots.emplace_back();
            for (int i = 0; i < counts[k]; ++i) {
                // Eleven pieces, the most in a picture, reach from -7.5 to 7.5. Outlines lie at y
                // = 2 and spots at y = -3, 5 apart and so beyond the 4 units a drop may miss by: a
                // piece resting on its spot is not yet on its place.
                const float x = -7.5f + 1.5f * i;
                auto& outline = Pictured("Outline" + std::to_string(i), {x, 2}, &pic);
                outline.Get<engine::SpriteRenderer>()->enabled = false;
                auto& obj = Touchable("Piece" + std::to_string(i), {0, 3.5f}, &pic);
                auto& piece = obj.Add<AppliquePiece>();
                piece._pickablePlace = &outline;
                piece._controller = controller;
                piece._applique = &applique;
                applique._pieces.push_back(&piece);
                splitter._parts.push_back(&obj);
                spots.back().push_back(&Spot("Spot" + std::to_string(i), {x, -3}, &pic));
                pieces.back().push_back(&piece);
            }
            // Copied only once the inner loop has filled the list. Piece i travels to spot i, so
            // parts and places must have the same length and order.
            splitter._places = spots.back();
            // Switched off until its turn, which also keeps its pieces from being created early.
            if (k > 0) pic.SetActive(false);
            pictures.push_back(&pic);
            appliques.push_back(&applique);
            game->_appliques.push_back(&pic);
        }
    }

    bool Outlined(const AppliquePiece& p) const { return p.placeRender()->enabled; }
    // Sums the opacity of the parts: 2 while both show and 0 once they are gone. The fourth
    // picture has no parts and gives 0 throughout.
    float PartsAlpha(int k) const {
        float sum = 0;
        for (auto* r : appliques[k]->_parts) sum += r->color.a;
        return sum;
    }
    // From the picture's first frame until its pieces are on their spots.
    void WaitForSplit() { t.StepSeconds(kSplitEvent + 1.6f); }
};

}  // namespace

TEST_F(AppliqueGame, PiecesCannotBeTakenBeforeThePictureSplits) {
    StepUntil(0.5);
    EXPECT_EQ(appliques[0]->_anim->triggers, (Names{"Split"}));
    EXPECT_FALSE(pieces[1][0]->created());  // later pictures come to life when they come up
    AppliquePiece& p = *pieces[0][0];
    // All pieces still lie stacked at (0, 3.5), and the split event comes only at 1 s, so this
    // drag must neither move one nor make a sound.
    t.Drag({0, 3.5f}, {-7.5f, 2});
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(p.gameObject().Position(), (Vec3{0, 3.5f, 0}));
    EXPECT_FALSE(p.IsSet);

    StepUntil(2.6);
    for (int i = 0; i < counts[0]; ++i) {
        EXPECT_EQ(pieces[0][i]->gameObject().Position(), spots[0][i]->Position()) << i;
        // IsSet turns true when the piece arrives on its spot, not when it is put onto its
        // outline.
        EXPECT_TRUE(pieces[0][i]->IsSet);
        EXPECT_TRUE(pieces[0][i]->_collider->enabled);
    }
    EXPECT_FALSE(Pickable::_needTutor);  // these pieces do not ask for hints by themselves
    EXPECT_TRUE(appliques[0]->_anim->enabled);
    StepUntil(7.6);
    EXPECT_FALSE(appliques[0]->_anim->enabled);
}

// A drop may miss by up to 4 units on each axis, the limit included. The corner (4, -4) is about
// 5.7 away in a straight line and still counts, while 4.01 along a single axis does not.
TEST_F(AppliqueGame, TheOutlineShowsOnlyWhileAPieceIsDragged) {
    WaitForSplit();
    AppliquePiece& p = *pieces[0][2];
    const Vec2 place = p._pickablePlace->Position().xy();
    struct Case {
        Vec2 dropOffset;
        const char* sound;
    };
    for (const Case& c : {Case{{4.01f, 0}, "error"}, Case{{0, 4.01f}, "error"}, Case{{4, -4}, "correctly"}}) {
        SCOPED_TRACE(c.sound);
        t.mixer.Clear();
        // Read anew on each pass, since the drop before has moved the piece.
        const Vec2 from = p.gameObject().Position().xy();
        t.TouchBegin(from);
        EXPECT_FALSE(Outlined(p));
        // Touching alone does not bring the outline up; the first movement does.
        t.TouchMove(from + Vec2{0.5f, 0.5f});
        EXPECT_TRUE(Outlined(p));
        // The piece is placed directly instead of dragged there, so that the offset is exact to
        // the hundredth the cases differ by.
        p.gameObject().SetPosition({place.x + c.dropOffset.x, place.y + c.dropOffset.y, 0});
        t.TouchEnd();
        EXPECT_FALSE(Outlined(p));
        EXPECT_EQ(Played(), (Names{"paper", c.sound}));
    }
    EXPECT_EQ(MiniGameController::Score, 1);
}

TEST_F(AppliqueGame, EachPictureVanishesAtItsMarkAndTheNextComesUp) {
    WaitForSplit();
    const int marks[4] = {7, 18, 26, 34};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        t.mixer.Clear();
        // All but the last piece. The 3 s wait after it outlasts the delay of about 2.5 s before a
        // picture vanishes, so one set off too early would be heard.
        for (int i = 0; i + 1 < counts[k]; ++i) DropOnPlace(*pieces[k][i]);
        t.StepSeconds(3.0f);
        EXPECT_EQ(Count("bubbleeffectcreate"), 0);  // scores between the marks only score
        DropOnPlace(*pieces[k][counts[k] - 1]);
        ASSERT_EQ(MiniGameController::Score, marks[k]);
        // Brackets the moment of vanishing: nothing at 2.45 s after the last piece, bubbles and
        // cleared parts at 2.55 s.
        t.StepSeconds(2.45f);
        EXPECT_EQ(Count("bubbleeffectcreate"), 0);
        EXPECT_FLOAT_EQ(PartsAlpha(k), k == 3 ? 0 : 2);
        t.StepSeconds(0.1f);
        EXPECT_EQ(Count("bubbleeffectcreate"), 1);
        EXPECT_FLOAT_EQ(PartsAlpha(k), 0);  // in one step, not gradually
        EXPECT_TRUE(pictures[k]->activeSelf());
        // Two parts hand over in about half a second; a picture without parts takes a second.
        t.StepSeconds(0.5f);
        // About 3.05 s after the last piece the next picture is up, except after the fourth, which
        // has no parts and needs the further half second.
        EXPECT_EQ(pictures[k + 1]->activeSelf(), k != 3);
        t.StepSeconds(0.5f);
        EXPECT_TRUE(pictures[k + 1]->activeSelf());
        EXPECT_FALSE(pictures[k]->activeSelf());
        EXPECT_EQ(appliques[k + 1]->_anim->triggers, (Names{"Split"}));
        // The next round drops pieces at once, and they cannot be taken until their picture has
        // split.
        WaitForSplit();
    }
    // The last picture brings the score from 34 to 40, which is no mark, so it stays up. Waiting 4
    // s covers the whole time a handover would take.
    t.mixer.Clear();
    for (auto* p : pieces[4]) DropOnPlace(*p);
    EXPECT_EQ(MiniGameController::Score, 40);
    t.StepSeconds(4.0f);
    EXPECT_EQ(Count("bubbleeffectcreate"), 0);
    EXPECT_TRUE(pictures[4]->activeSelf());
}
