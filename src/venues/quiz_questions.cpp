/*
 * Turns a constant list of four quiz questions, each with four answers and their replies, into one
 * flat table of strings. The list keeps an answer next to its reply, and buildTable spreads them
 * over the numbered columns that callers index. The table is built on the first request and shared
 * by reference after that.
 */
#include "venues/quiz_questions.hpp"

namespace hk {

namespace {

struct Choice {
    const char* answer;
    const char* reply;
};

// The right answer comes first.
struct Question {
    const char* text;
    std::array<Choice, 4> choices;
};

// The order within a row carries meaning: the first choice becomes slot 1, so moving the right
// answer down would make another one count as right.
const std::array<Question, 4> kQuestions{{
    {"中文題: 在<孟子>中, 齊宣王問曰: 「湯放桀, 武王伐紂, 臣弒其君, 可乎？」 孟子答曰: "
     "「賊仁者, 謂之賊; 賊義者, 謂之殘。 殘賊之人, 謂之一夫。 聞誅一夫紂矣, 未聞弒君也。」 "
     "孟子的意思是",
     {{
         {"其他三個選擇都係錯嘅", "正確, 派1,400俾你"},
         {"臣子想殺邊個君主都得", "錯! 孟子冇咁講過, 唔好屈佢。再答過"},
         {"紂王其實係個好君主", "錯! 紂王係殘賊之人, 一夫嚟㗎。再答過"},
         {"孟子肚餓, 想齊宣王請食飯", "錯! 孟子講緊道理, 唔係講緊食飯。再答過"},
     }}},
    {"英文題: A for Apple, B for Banana, C for Cat, D for what?",
     {{
         {"Dog", "Right, give you 1,400"},
         {"Dēmokratía", "Wrong, no hope la. Try again"},
         {"Dermatognolyphics", "Wrong, no no. Try again"},
         {"Donaudampfschiffahrtselektrizi tätenhauptbetriebswerkbauunter beamtengesellschaft",
          "Wrong, it is Germany. Try again"},
     }}},
    {"數學題: 小明1星期返足7日, 每日要做10個鐘, 時薪20蚊, 小明1星期搵到幾多錢?",
     {{
         {"1,400", "正確, 派1,400俾你"},
         {"74,433", "錯! 小明唔係中產。再答過"},
         {"140", "錯! 少咗個零, 老細都冇你咁孤寒。再答過"},
         {"0", "錯! 小明係返工, 唔係做義工。再答過"},
     }}},
    {"常識題: \"小賭怡情\"，下一句係",
     {{
         {"大賭亂性", "正確, 派1,400俾你"},
         {"大賭發達", "錯! 賭錢發達嘅只有開賭場嗰個。再答過"},
         {"長賭長有", "錯! 長賭只會長冇。再答過"},
         {"小食怡神", "錯! 呢度唔係茶餐廳。再答過"},
     }}},
}};

QuizTable buildTable() {
    QuizTable table;
    for (size_t row = 0; row < kQuestions.size(); ++row) {
        table[row][0] = kQuestions[row].text;
        for (size_t slot = 1; slot <= 4; ++slot) {
            // Slot 1 fills columns 1 and 2, slot 4 fills 7 and 8, the end of the nine-column row.
            table[row][2 * slot - 1] = kQuestions[row].choices[slot - 1].answer;
            table[row][2 * slot] = kQuestions[row].choices[slot - 1].reply;
        }
    }
    return table;
}

}  // namespace

const QuizTable& quizQuestions() {
    static const QuizTable table = buildTable();
    return table;
}

}  // namespace hk
