/*
 * Turns script text into a list of steps, line by line, and stops at the first line that does not
 * fit. The first word picks the kind; the remaining words are checked for that kind and stored in
 * the step's shared fields, so what x, y, text or seconds hold depends on the kind. Steps read
 * before a bad line stay in the result, so callers must look at the error before running them.
 */
#include "app/script.hpp"

#include <map>
#include <sstream>

namespace hk::app {

namespace {

// The carriage return is stripped too, so files with Windows line ends parse the same.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole word has to be a number: "12" is read to its end, while "12px" stops at the "p" and is
// refused.
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    std::istringstream num(word);
    return (num >> out) && num.eof();
}

// Parses the words after the step name into `step`; an error text when they do not fit.
std::string parseArguments(ScriptStep& step, const std::string& rest) {
    using K = ScriptStep::Kind;
    std::istringstream in(rest);
    std::string extra;
    switch (step.kind) {
        case K::Tap:
        case K::ClickOn:
        case K::Point:
        case K::Key:
        case K::Screenshot:
        case K::WindowShot:
        case K::State:
            // The text is taken unsplit, so paths and file names may contain spaces.
            step.text = rest;
            return rest.empty() ? "needs an argument" : "";
        case K::Click:
        case K::Move: {
            double x = 0, y = 0;
            // Reading a further word succeeds only when something is left over, which makes the
            // line wrong.
            if (!readNumber(in, x) || !readNumber(in, y) || (in >> extra))
                return "needs two numbers X Y";
            step.x = float(x);
            step.y = float(y);
            return "";
        }
        case K::Resize: {
            double w = 0, h = 0;
            // The range tests come before the conversions to int, so no oversized value is
            // converted. A fraction such as 800.5 fails because it differs from 800.
            if (!readNumber(in, w) || !readNumber(in, h) || (in >> extra) || w < 1 || h < 1 ||
                w > 8192 || h > 8192 || w != double(int(w)) || h != double(int(h)))
                return "needs a width and a height in pixels";
            step.x = float(w);
            step.y = float(h);
            return "";
        }
        case K::ClickHand: {
            double k = 0;
            // Whole numbers pass whatever their sign, since -1 is a valid position.
            if (!readNumber(in, k) || k != double(int(k)) || (in >> extra))
                return "needs a hand position";
            step.x = float(k);
            return "";
        }
        case K::Speed:
            if (!readNumber(in, step.seconds) || step.seconds <= 0 || step.seconds > 100 ||
                (in >> extra))
                return "needs a factor above 0, at most 100";
            return "";
        case K::Wait:
            // Zero is allowed here, unlike for a speed; such a wait is over on its first run.
            if (!readNumber(in, step.seconds) || step.seconds < 0 || (in >> extra))
                return "needs a number of seconds";
            return "";
        case K::Until:
        case K::QuitIf: {
            step.seconds = 60;
            std::vector<std::string> words;
            for (std::string w; in >> w;) words.push_back(w);
            // Words are taken two at a time. In "phase play | phase end 5" the first pair is
            // followed by a bar, which moves on to the second pair, and the single word left is
            // the timeout.
            for (size_t i = 0; i < words.size();) {
                if (i + 1 >= words.size() || words[i] == "|" || words[i + 1] == "|")
                    return "needs KEY VALUE [| KEY VALUE ...] [TIMEOUT]";
                step.conditions.push_back({words[i], words[i + 1]});
                i += 2;
                if (i < words.size() && words[i] == "|") {
                    // A bar at the very end would otherwise finish the loop unnoticed.
                    if (++i == words.size()) return "needs KEY VALUE [| KEY VALUE ...] [TIMEOUT]";
                } else if (i + 1 == words.size() && step.kind == K::Until) {
                    // A lone last word after a pair is the timeout, for `until` alone. `quitif`
                    // does not wait, so there the same word falls through to the error below.
                    std::istringstream t(words[i]);
                    if (!(t >> step.seconds) || !t.eof() || step.seconds < 0) return "bad timeout";
                    ++i;
                } else if (i < words.size()) {
                    return "needs '|' between conditions";
                }
            }
            // Reached with no conditions when the step name stood alone, as the loop then never
            // ran.
            if (step.conditions.empty()) return "needs KEY VALUE [| KEY VALUE ...] [TIMEOUT]";
            return "";
        }
        case K::Window:
            step.text = rest;
            return rest == "maximise" || rest == "minimise" || rest == "restore"
                       ? ""
                       : "needs maximise, minimise or restore";
        case K::Quit:
            return rest.empty() ? "" : "takes no argument";
    }
    return "";
}

}  // namespace

ParsedScript parseScript(std::istream& in) {
    using K = ScriptStep::Kind;
    static const std::map<std::string, K> kinds = {
        {"tap", K::Tap},         {"click", K::Click},
        {"clickon", K::ClickOn}, {"clickhand", K::ClickHand},
        {"key", K::Key},         {"wait", K::Wait},
        {"until", K::Until},     {"screenshot", K::Screenshot},
        {"state", K::State},     {"point", K::Point},
        {"speed", K::Speed},     {"quit", K::Quit},
        {"quitif", K::QuitIf},   {"move", K::Move},
        {"resize", K::Resize},   {"windowshot", K::WindowShot},
        {"window", K::Window},
    };
    ParsedScript parsed;
    std::string raw;
    // Skipped lines are counted too, so the number in a message is the one an editor shows.
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string line = trim(raw);
        // '#' counts just at the start of a line; further on it is part of the argument.
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find_first_of(" \t");
        // With a single word, `space` is npos and substr takes the whole line.
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        auto it = kinds.find(word);
        if (it == kinds.end()) {
            parsed.error = "line " + std::to_string(lineNo) + ": unknown step '" + word + "'";
            return parsed;
        }
        ScriptStep step;
        step.kind = it->second;
        step.line = lineNo;
        if (std::string err = parseArguments(step, rest); !err.empty()) {
            parsed.error = "line " + std::to_string(lineNo) + ": " + word + " " + err;
            return parsed;
        }
        parsed.steps.push_back(step);
    }
    return parsed;
}

}  // namespace hk::app
