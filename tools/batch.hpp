#pragma once

// A command over many hands: `--batch` reads one request a line from standard input and answers
// every line with one line of output, an error line for a line it cannot act on, and goes on.

#include <functional>
#include <string>
#include <vector>

namespace hk::tool {

// The words of one input line, split at blanks; quotes count as blanks.
std::vector<std::string> batchWords(const std::string& line);

// Prints `answer` of the words of each line of standard input, one line each. A line that
// `answer` refuses with an exception (a UsageError names what is wrong) gets "error: " and the
// message, or with `json` the object
// {"error": message, "line": number}. Returns 0 when every line was answered, else 1.
int runBatch(bool json, const std::function<std::string(const std::vector<std::string>&)>& answer);

}  // namespace hk::tool
