// hkmahjong: the game in a desktop window.

#include <iostream>

#include "app/app.hpp"
#include "app/options.hpp"

// Parses the options and runs the game with its exit code. An option error wins over help and
// version and exits with 2; those two print and exit with 0 before an App exists.
int main(int argc, char** argv) {
    hk::app::ParsedOptions parsed = hk::app::parseOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "hkmahjong: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << hk::app::usageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "hkmahjong " << HKMJ_VERSION << "\n";
        return 0;
    }
    hk::app::App app(parsed.options, std::cout, std::cerr);
    return app.run();
}
