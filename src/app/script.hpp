#pragma once

#include <istream>
#include <string>
#include <vector>

namespace hk::app {

// One step of a `--script` file. Screen points are window pixels with the origin at the
// top-left corner, as a person reads a screenshot.
struct ScriptStep {
    enum class Kind {
        Tap,         // tap PATH: a scene object or control by path, as Runtime::tap
        Click,       // click X Y: the pointer pressed at a window point
        Move,        // move X Y: the pointer moved to a window point, as a hand moves the mouse
        ClickOn,     // clickon PATH: a click at the point where the object is drawn
        ClickHand,   // clickhand K: a click on the human's hand tile at position K (from 0;
                     // -1 is the last tile)
        Key,         // key NAME: a key pressed and released
        Wait,        // wait SECONDS: the game runs on in real time
        Until,       // until KEY VALUE [| KEY VALUE ...] [TIMEOUT]: wait until the state's
                     // KEY holds VALUE for one of the pairs (default timeout 60 s)
        QuitIf,      // quitif KEY VALUE [| KEY VALUE ...]: quit when the state holds one now
        Speed,       // speed FACTOR: game time runs FACTOR times as fast as the wall clock
        Screenshot,  // screenshot FILE.png: the frame as drawn
        State,       // state FILE.json: the game state
        Point,       // point PATH: prints where the object is drawn
        Resize,      // resize W H: the window is made W x H pixels, as a person drags its edge
        WindowShot,  // windowshot FILE.png: what the window shows on the display
        Window,      // window maximise|minimise|restore: asks the window manager for it
        Quit,        // quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string text;                                             // path, key name or file
    std::vector<std::pair<std::string, std::string>> conditions;  // of `until`, `quitif`
    float x = 0, y = 0;
    double seconds = 0;  // wait time, timeout of `until`, or the speed factor
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // "line N: ..." when the script is bad
};

// Blank lines and lines starting with '#' are skipped.
ParsedScript parseScript(std::istream& in);

}  // namespace hk::app
