/*
 * Turns the command line into AppOptions. parseOptions() walks the arguments once: plain flags are
 * set directly, and options with a value go through a table of setters that check and store it.
 * The first error ends the walk with its message in `error`, and the options read before it stay
 * set.
 */
#include "app/options.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace hk::app {

namespace {

// Accepts text only if the whole of it is a number within lo..hi, both included; otherwise `out`
// keeps its value. For the mode "9" passes, while "10", "4x", "+4" and an empty text fail.
template <class T>
bool parseNumber(const std::string& text, T& out, T lo, T hi) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < lo || value > hi)
        return false;
    out = value;
    return true;
}

}  // namespace

// The defaults and the mode range are written out by hand, so a change in AppOptions or in the
// setters has to be made here too.
std::string usageText() {
    return "Usage: hkmahjong [options]\n"
           "  --mode M        play at the table in mode 1..9 straight away (default: the\n"
           "                  start menu; the table in mode 4 when there is no menu)\n"
           "  --seed S        seed of the game, to replay one (default: from the clock)\n"
           "  --store PATH    progress database (default: the user's data directory)\n"
           "  --assets DIR    pictures and sounds (default: the generated asset folder)\n"
           "  --scenes DIR    scene definitions (default: the game's assets/scenes)\n"
           "  --scene NAME    scene to open first\n"
           "  --script FILE   run the steps of FILE in the window\n"
           "  --width W       window width in pixels (default 1280)\n"
           "  --height H      window height in pixels (default 720)\n"
           "  --fullscreen    fill the screen (F11 switches)\n"
           "  --verbose       the game's log on the terminal too (it is always in\n"
           "                  $XDG_STATE_HOME/hkmahjong/hkmahjong.log)\n"
           "  --help          this text\n"
           "  --version       the game's version\n";
}

// The program's own name must not be among the arguments: it would be refused as unknown.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    using Setter = std::function<bool(const std::string&)>;
    // A setter returns false for a bad value. The path setters use the comma operator to store
    // first and then refuse an empty text. They hold references into `parsed`, so the table must
    // not outlive this call.
    const std::map<std::string, Setter> withValue = {
        {"--mode",
         [&](const std::string& v) { return o.modeGiven = parseNumber(v, o.mode, 1, 9); }},
        {"--seed",
         [&](const std::string& v) {
             // Read into a local first, so the seed stays unset when the number is bad.
             uint64_t s = 0;
             if (!parseNumber<uint64_t>(v, s, 0, UINT64_MAX)) return false;
             o.seed = s;
             return true;
         }},
        {"--store", [&](const std::string& v) { return o.storePath = v, !v.empty(); }},
        {"--assets", [&](const std::string& v) { return o.assetDir = v, !v.empty(); }},
        {"--scenes", [&](const std::string& v) { return o.sceneDir = v, !v.empty(); }},
        {"--scene", [&](const std::string& v) { return o.scene = v, !v.empty(); }},
        {"--script", [&](const std::string& v) { return o.scriptPath = v, !v.empty(); }},
        {"--width", [&](const std::string& v) { return parseNumber(v, o.width, 160, 8192); }},
        {"--height", [&](const std::string& v) { return parseNumber(v, o.height, 120, 8192); }},
    };
    // An option given twice takes its last value, and --help does not stop the walk: a later
    // mistake is still reported.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--verbose" || arg == "-v") {
            o.verbose = true;
        } else if (auto it = withValue.find(arg); it != withValue.end()) {
            if (i + 1 >= args.size()) {
                parsed.error = arg + " needs a value";
                return parsed;
            }
            // The next argument is taken as the value whatever it looks like, so "--store --help"
            // names a path. The increment also makes args[i] in the message below the value, not
            // the option.
            if (!it->second(args[++i])) {
                parsed.error = "bad value for " + arg + ": '" + args[i] + "'";
                return parsed;
            }
        } else {
            parsed.error = "unknown argument '" + arg + "' (try --help)";
            return parsed;
        }
    }
    return parsed;
}

}  // namespace hk::app
