#include "batch.hpp"

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hk::tool {

std::vector<std::string> batchWords(const std::string& line) {
    std::vector<std::string> words;
    // Quotes as a shell line would have them are blanks: the notation has none.
    std::string plain = line;
    for (char& c : plain)
        if (c == '\'' || c == '"') c = ' ';
    std::istringstream in(plain);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

int runBatch(bool json, const std::function<std::string(const std::vector<std::string>&)>& answer) {
    // One line out per line in, written in large blocks rather than flushed line by line.
    std::ios::sync_with_stdio(false);
    std::string line, out;
    long number = 0;
    bool refused = false;
    while (std::getline(std::cin, line)) {
        ++number;
        try {
            out += answer(batchWords(line));
        } catch (const std::exception& e) {  // a UsageError, or a hand no rule expects
            refused = true;
            if (json)
                out += nlohmann::ordered_json{{"error", e.what()}, {"line", number}}.dump();
            else
                out += std::string("error: ") + e.what();
        }
        out += '\n';
        if (out.size() > (1u << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    return refused ? 1 : 0;
}

}  // namespace hk::tool
