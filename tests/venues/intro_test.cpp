/*
 * Checks the instructions building: the quiz data, the desk that shows either the quiz or the
 * instruction pages, the view buttons and the way out. The progress value canget1400ornot decides
 * what the desk shows; a right answer clears it, so the reward is paid once and the desk then
 * turns to the instructions. Tests enter the scene with prepared progress and a seed, which
 * settles the question drawn and the order of its answers. They find the right button by comparing
 * shown texts with the question table, not by trusting the order the scene reports.
 */
#include "venues/intro.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "venue_game.hpp"
#include "venues/intro_pages.hpp"
#include "venues/quiz_questions.hpp"

namespace hk {
namespace {

// The letter belongs to the button, not to the answer, so the same answer carries another letter
// when the order changes.
const std::array<std::string, 4> kLetters{"A. ", "B. ", "C. ", "D. "};

class IntroTest : public ::testing::Test {
  protected:
    // Starts a new game with an empty store. The same seed gives the same draw, so a failing case
    // can be repeated.
    void open(const VenueGame::Prepare& prepare = {}, uint64_t seed = 1) {
        game = std::make_unique<VenueGame>(std::make_shared<MemoryStore>(), seed);
        game->enter("Gov", prepare);
        intro = &game->behaviour<Intro>("Door");
        cam = &game->find("Main Camera");
    }
    Allgamedatanodestory& progress() { return game->progress(); }
    // Buttons count from 0 in the code and from 1 in the scene's paths.
    std::string answer(int button) {
        return game->text("Canvas/P2/Qnpanel/Button" + std::to_string(button + 1) + "/Text");
    }
    // The button showing the row's right answer.
    int rightbutton() {
        // Needs an open question: qnindex is -1 before the draw and after the right answer, which
        // is no row of the table. The right answer is in cell 1 of its row.
        const auto& row = quizQuestions()[size_t(intro->qnindex)];
        for (int j = 0; j < 4; ++j)
            if (answer(j) == kLetters[size_t(j)] + row[1]) return j;
        return -1;
    }
    void press(const std::string& button, int times = 1) {
        for (int k = 0; k < times; ++k) game->tap("Canvas/P1/" + button);
    }

    std::unique_ptr<VenueGame> game;
    Intro* intro = nullptr;
    SceneObject* cam = nullptr;
};

// A row holds the question in cell 0, then four pairs of answer and reply: slot n has its answer
// in cell 2n - 1 and its reply in 2n. Slot 3, for example, uses cells 5 and 6, and slot 1 is the
// right answer.
TEST(QuizQuestionsTest, RightAnswersAnnounceTheRewardAndWrongOnesAskAgain) {
    const auto& quiz = quizQuestions();
    const std::string again = "再答過";
    for (size_t row = 0; row < quiz.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_NE(quiz[row][2].find("1,400"), std::string::npos);
        std::set<std::string> answers;
        for (size_t slot = 1; slot <= 4; ++slot) {
            EXPECT_FALSE(quiz[row][2 * slot - 1].empty());
            answers.insert(quiz[row][2 * slot - 1]);
            // The right answer's reply asks nothing again, and row 1 is in English, so its replies
            // end in other words.
            if (slot == 1 || row == 1) continue;
            const std::string& reply = quiz[row][2 * slot];
            // Stops the test before the subtraction below could wrap around on a shorter reply.
            ASSERT_GE(reply.size(), again.size());
            EXPECT_EQ(reply.substr(reply.size() - again.size()), again);
        }
        // Two equal answers would make it unclear which button is the right one.
        EXPECT_EQ(answers.size(), 4u);
    }
    EXPECT_EQ(quiz[1][1], "Dog");
    EXPECT_EQ(quiz[1][8], "Wrong, it is Germany. Try again");
    EXPECT_EQ(quiz[2][3], "74,433");
    EXPECT_EQ(quiz[2][4], "錯! 小明唔係中產。再答過");
}

TEST_F(IntroTest, WithoutTheRewardTheDeskShowsTheInstructions) {
    open();
    EXPECT_FALSE(game->shown("Canvas/P2"));
    game->tap("Desk/Deskplate");  // a part of the desk is the desk
    EXPECT_TRUE(game->shown("Canvas/P2/Intropanel"));
    EXPECT_FALSE(game->shown("Canvas/P2/Qnpanel"));
    EXPECT_FALSE(game->shown("Canvas/P1"));
    EXPECT_EQ(game->text("Canvas/P2/Texttalking"), "玩法說明:");
    // No question is drawn when there is no reward to win.
    EXPECT_EQ(intro->qnindex, -1);
    EXPECT_TRUE(game->sounds().empty());
    // Its pages turn with the tabs.
    EXPECT_TRUE(game->shown("Canvas/P2/Intropanel/Page1"));
    game->tap("Canvas/P2/Intropanel/Tab3");
    EXPECT_TRUE(game->shown("Canvas/P2/Intropanel/Page3"));
    EXPECT_FALSE(game->shown("Canvas/P2/Intropanel/Page1"));
    EXPECT_FALSE(game->shown("Canvas/P2/Intropanel/Page2"));
    // A page number that does not exist leaves the current page open.
    game->behaviour<Intropages>("Canvas/P2/Intropanel").showpage(9);
    EXPECT_TRUE(game->shown("Canvas/P2/Intropanel/Page3"));
    game->tap("Canvas/P2/Leave");
    EXPECT_FALSE(game->shown("Canvas/P2"));
    EXPECT_TRUE(game->shown("Canvas/P1"));
}

// Repeats the whole visit for 30 seeds, so that the draws together cover the questions and several
// places of the right answer. Starting in debt shows that the reward is added to the money, -350
// to 1050, and does not replace it.
TEST_F(IntroTest, TheQuizPaysOnceIntoThePlayersMoney) {
    std::set<int> rows;
    std::set<int> rightButtons;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        open(
            [](Allgamedatanodestory& p) {
                p.money = -350;
                p.canget1400ornot = 1;
            },
            seed);
        game->tap("Desk");
        ASSERT_TRUE(game->shown("Canvas/P2/Qnpanel"));
        EXPECT_FALSE(game->shown("Canvas/P2/Intropanel"));
        EXPECT_EQ(game->text("Canvas/P2/Texttalking"), "答啱以下問題有獎金!");
        EXPECT_EQ(game->sounds(), std::vector<std::string>{"Sound/corr"});
        const auto& row = quizQuestions()[size_t(intro->qnindex)];
        rows.insert(intro->qnindex);
        EXPECT_EQ(game->text("Canvas/P2/Qnpanel/Textqn"), row[0]);
        // A set drops duplicates, so equality with 1 to 4 proves that each slot is on exactly one
        // of the four buttons.
        std::set<int> slots(intro->ansindex.begin(), intro->ansindex.end());
        EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4}));
        int right = rightbutton();
        ASSERT_NE(right, -1);
        rightButtons.insert(right);

        // A wrong answer keeps the question open and cannot be closed.
        int wrong = (right + 1) % 4;
        game->tap("Canvas/P2/Qnpanel/Button" + std::to_string(wrong + 1));
        // ansindex turns the button into its slot, and twice the slot is the reply's cell: a
        // button showing slot 3 answers with cell 6.
        EXPECT_EQ(game->text("Canvas/P2/Texttalking"),
                  row[size_t(2 * intro->ansindex[size_t(wrong)])]);
        EXPECT_EQ(game->sounds(), std::vector<std::string>{"Sound/err"});
        game->tap("Canvas/P2/Leave");
        EXPECT_EQ(game->text("Canvas/P2/Texttalking"), "???");
        EXPECT_TRUE(game->shown("Canvas/P2/Qnpanel"));
        EXPECT_EQ(progress().money, -350);

        game->tap("Canvas/P2/Qnpanel/Button" + std::to_string(right + 1));
        EXPECT_EQ(game->text("Canvas/P2/Texttalking"), row[2]);
        EXPECT_EQ(game->sounds(), std::vector<std::string>{"Sound/cash"});
        EXPECT_EQ(progress().money, -350 + 1400);
        EXPECT_EQ(progress().canget1400ornot, 0);
        EXPECT_EQ(intro->qnindex, -1);
        // Answering again pays nothing more.
        game->tap("Canvas/P2/Qnpanel/Button" + std::to_string(right + 1));
        // The question is closed by now, so the same button has no row to pay for.
        EXPECT_EQ(progress().money, -350 + 1400);

        game->tap("Canvas/P2/Leave");
        EXPECT_FALSE(game->shown("Canvas/P2"));
        game->tap("Desk");
        EXPECT_TRUE(game->shown("Canvas/P2/Intropanel"));
        EXPECT_FALSE(game->shown("Canvas/P2/Qnpanel"));
    }
    // Checked after the loop, since one seed shows a single question and a single place of the
    // right answer.
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_GT(rightButtons.size(), 2u);
}

// Valid numbers are 0 to 3; the cases take both neighbours of that range and one far outside.
// Text, sounds and the pending reward must stay as they were.
TEST_F(IntroTest, AnAnswerButtonOutsideTheFourIsIgnored) {
    open([](Allgamedatanodestory& p) { p.canget1400ornot = 1; });
    game->tap("Desk");
    game->sounds();
    std::string said = game->text("Canvas/P2/Texttalking");
    for (int ans : {-1, 4, 100}) intro->btnclick(ans);
    EXPECT_EQ(game->text("Canvas/P2/Texttalking"), said);
    EXPECT_TRUE(game->sounds().empty());
    EXPECT_EQ(progress().canget1400ornot, 1);
}

// A press turns the view by 10 degrees, and looking up is a negative pitch. From 7 steps up, 14
// presses down end at -7 steps and +70 degrees.
TEST_F(IntroTest, TiltStopsAtSevenStepsEachWayAndTurningHasNoLimit) {
    open();
    press("Up", 8);
    EXPECT_EQ(intro->upclicki, 7);
    EXPECT_FLOAT_EQ(cam->rotation().x, -70);
    press("Down", 14);
    EXPECT_EQ(intro->upclicki, -7);
    EXPECT_FLOAT_EQ(cam->rotation().x, 70);
    press("Down");
    EXPECT_FLOAT_EQ(cam->rotation().x, 70);
    // Turning goes round and round; the yaw is kept in 0..360.
    press("Right", 40);
    // 40 presses make 400 degrees, kept as 40; five back to the left make -10, kept as 350.
    EXPECT_FLOAT_EQ(cam->rotation().y, 40);
    press("Left", 5);
    EXPECT_FLOAT_EQ(cam->rotation().y, 350);
}

TEST_F(IntroTest, TheDoorLeadsOutAndTheTestTargetOnlyLogs) {
    open();
    game->tap("Testbox");
    const auto& log = game->rt.device().logLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "clicked!!!"), 1);
    EXPECT_FALSE(game->shown("Canvas/P2"));

    // While the pointer is over a control, a tap belongs to that control and must not reach the
    // room behind it.
    game->rt.input().pointerOverControl = true;
    game->tap("Desk");
    game->tap("Door");
    EXPECT_FALSE(game->shown("Canvas/P2"));
    EXPECT_EQ(game->scene(), "Gov");

    game->rt.input().pointerOverControl = false;
    game->tap("Door");
    EXPECT_EQ(game->scene(), "Walking");
    EXPECT_EQ(progress().locationi, 2);
    EXPECT_FALSE(game->store()->hasKey("savemoney"));
}

}  // namespace
}  // namespace hk
