#pragma once

#include <array>
#include <string>

namespace hk {

// One row per question: column 0 the question; for answer slot s (1..4) column 2s-1 the answer
// and column 2s the reply to it. Slot 1 is the right answer.
using QuizTable = std::array<std::array<std::string, 9>, 4>;

const QuizTable& quizQuestions();

}  // namespace hk
