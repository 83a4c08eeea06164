// hkmj waits: the discards that leave a hand ready and the faces each then waits on.

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <sstream>

#include "args.hpp"
#include "batch.hpp"
#include "commands.hpp"
#include "hand_operand.hpp"
#include "json_line.hpp"
#include "table/rules/listen.hpp"
#include "table/rules/tiles.hpp"
#include "table_modes.hpp"

namespace hk::tool {

namespace {

// Tiles per face index 1..34.
using FaceTally = std::array<int, 35>;

// One discard face: the first of its copies in the hand and the faces it then waits on, in face
// order, with the unseen copies of each when the tiles in view were given.
struct DiscardWaits {
    // Tile id of the copy to discard, not a face index; -1 until analyse fills it in.
    int tile = -1;
    // Face indices 1..34, ascending.
    std::vector<int> faces;
    // Runs parallel to faces: unseen[i] belongs to faces[i]. It stays empty unless the answer is
    // counted.
    std::vector<int> unseen;
};

// An empty discards list is what "not ready" means to all three output forms; speciallisten is
// only reported when the list has entries.
struct WaitsAnswer {
    TableRules rules;
    int speciallisten = kOrdinaryHand;
    bool counted = false;  // unseen copies were worked out
    std::vector<DiscardWaits> discards;
};

// The copies of each face in view elsewhere (others' discards and melds), written as a hand.
FaceTally readSeen(const std::string& text, const WrittenHand& hand) {
    // Indexed directly by face 1..34, so slot 0 stays unused.
    FaceTally seen{};
    WrittenHand tiles;
    try {
        // The tiles in view go through the hand parser, so a notation error is rethrown with the
        // flag's name; its position then counts within the --seen text and not within HAND.
        tiles = parseHand(text);
    } catch (const NotationError& e) {
        throw UsageError("waits: --seen, position " + std::to_string(e.position()) + ": " +
                         e.what());
    }
    // The grouping of the seen tiles does not matter: concealed, marked and melded ones all land
    // in one list to be counted.
    std::vector<int> all = tiles.concealed;
    if (tiles.marked) all.push_back(*tiles.marked);
    for (const WrittenMeld& m : tiles.melds) all.insert(all.end(), m.tiles.begin(), m.tiles.end());
    if (!tiles.flowers.empty()) throw UsageError("waits: --seen counts tiles, not flowers");
    for (int id : all) ++seen[static_cast<size_t>(faceIndex(id))];
    // Keeps the unseen counts in analyse from going negative. With two 5p in the hand, --seen 55p
    // makes four and passes, while 555p makes five and is refused.
    for (int face = 1; face <= 34; ++face) {
        const int held = hand.copiesOf(Face(face));
        if (held + seen[static_cast<size_t>(face)] > 4)
            throw UsageError("waits: --seen shows " + std::to_string(seen[face]) + " of " +
                             faceName(Face(face)) + " and the hand holds " + std::to_string(held) +
                             ": a face has four copies");
    }
    return seen;
}

// The analysis of the hand the flags name, one entry per discard face.
WaitsAnswer analyse(const Flags& flags, int defaultmode) {
    // A --mode among the flags wins over defaultmode, which is how a batch line overrides the mode
    // of the whole batch. The hand is read and checked for its size before --seen is compared with
    // it and before listen runs.
    WaitsAnswer answer;
    answer.rules =
        tableRules(static_cast<int>(flags.integer("--mode", 1, kModeCount, defaultmode)));
    const WrittenHand hand = readHandOperand("waits", flags);
    requireFullHand("waits", hand);
    std::optional<FaceTally> seen;
    if (flags.has("--seen")) seen = readSeen(flags.text("--seen", ""), hand);

    const ListenResult result = listen(hand.handlist(), answer.rules.ruleSet);
    answer.speciallisten = result.speciallisten;
    answer.counted = seen.has_value();
    // Options come in ascending tile order: copies of a face stand together.
    for (std::span<const int> option : result.options) {
        // Slot 0 of an option is the tile to discard and the rest are the faces waited on. A
        // negative slot 0 names no discard, so it must be skipped before faceIndex or Tile gets
        // it.
        if (option[0] < 0) continue;
        // Comparing with the last kept entry is enough only because equal faces are neighbours. If
        // either of two 5p can go, the first makes an entry and the second is dropped.
        if (!answer.discards.empty() &&
            faceIndex(answer.discards.back().tile) == faceIndex(option[0]))
            continue;
        DiscardWaits d;
        d.tile = option[0];
        d.faces.assign(option.begin() + 1, option.end());
        std::sort(d.faces.begin(), d.faces.end());
        // Four copies less those in the hand and those in view: one held and two seen leave 1. A
        // wait with 0 left is still listed, since the hand is ready on it all the same.
        if (seen) {
            for (int face : d.faces)
                d.unseen.push_back(4 - hand.copiesOf(Face(face)) -
                                   (*seen)[static_cast<size_t>(face)]);
        }
        answer.discards.push_back(std::move(d));
    }
    return answer;
}

// A hand that is not ready keeps the same keys, with "ready" false, "special" null and "options"
// an empty array, so readers need no separate shape for it.
std::string jsonof(const WaitsAnswer& a) {
    JsonLine j;
    j.open()
        .field("mode", a.rules.mode)
        .field("rules", ruleSetName(a.rules.ruleSet))
        .field("ready", !a.discards.empty())
        .key("special");
    if (a.discards.empty())
        j.null();
    else
        j.value(handKindName(a.speciallisten));
    j.key("options").openArray();
    for (const DiscardWaits& d : a.discards) {
        j.open()
            .field("discard", tileName(Tile(d.tile)))
            .field("tile", d.tile)
            .key("waits")
            .openArray();
        // Names under "waits" and indices under "faces" are written from the same list, so entries
        // at equal positions match.
        for (int face : d.faces) j.value(faceName(Face(face)));
        j.closeArray().key("faces").openArray();
        for (int face : d.faces) j.value(face);
        j.closeArray();
        // Without --seen the key is left out altogether, so an unknown count cannot be mistaken
        // for 0.
        if (a.counted) {
            j.key("unseen").openArray();
            for (int n : d.unseen) j.value(n);
            j.closeArray();
        }
        j.close();
    }
    return j.closeArray().close().text();
}

// "8s 9s", or with unseen copies "8s (3) 9s (0)".
std::string waitsOf(const WaitsAnswer& a, const DiscardWaits& d) {
    std::string text;
    for (size_t i = 0; i < d.faces.size(); ++i) {
        text += (i ? " " : "") + faceName(Face(d.faces[i]));
        if (a.counted) text += " (" + std::to_string(d.unseen[i]) + ")";
    }
    return text;
}

std::string textof(const WaitsAnswer& a) {
    std::ostringstream o;
    o << ruleSetName(a.rules.ruleSet) << " rules (mode " << a.rules.mode << "): ";
    if (a.discards.empty()) {
        o << "not ready: no discard leaves the hand one tile short of a win\n";
        return o.str();
    }
    o << a.discards.size() << " discard" << (a.discards.size() == 1 ? "" : "s") << ", "
      << handKindName(a.speciallisten) << " hand"
      << (a.counted ? "; unseen copies of each wait in brackets" : "") << "\n";
    for (const DiscardWaits& d : a.discards)
        o << "discard " << tileName(Tile(d.tile)) << ": waits " << waitsOf(a, d) << "\n";
    return o.str();
}

// A batch line: "not ready", or the kind and every discard with its waits.
std::string lineof(const WaitsAnswer& a) {
    // Carries no line break, as jsonof does not either; textof ends its own lines.
    if (a.discards.empty()) return "not ready";
    std::string line = handKindName(a.speciallisten);
    for (size_t i = 0; i < a.discards.size(); ++i)
        line += (i ? "; discard " : ": discard ") + tileName(Tile(a.discards[i].tile)) + " waits " +
                waitsOf(a, a.discards[i]);
    return line;
}

int runWaits(const std::vector<std::string>& args) {
    const Flags flags("waits", args, {"--mode", "--seen"}, {"--json", "--batch"}, true);
    const bool json = flags.has("--json");
    if (flags.has("--batch")) {
        // In a batch, hands and tiles in view belong to the single lines, so giving them on the
        // command line is refused. --mode stays allowed as the default for lines without their
        // own.
        if (!flags.operands().empty() || flags.has("--seen"))
            throw UsageError(
                "waits: --batch reads its hands, and their --seen, from standard input");
        const int mode = static_cast<int>(flags.integer("--mode", 1, kModeCount, 1));
        return runBatch(json, [mode, json](const std::vector<std::string>& words) {
            // Each line is parsed like a small command line of its own, but with no switches:
            // --json and --batch apply to the whole run. After --batch --mode 4, a line with
            // --mode 1 is analysed at mode 1 and the next plain line at 4 again.
            const Flags line("waits", words, {"--mode", "--seen"}, {}, true);
            const WaitsAnswer a = analyse(line, mode);
            return json ? jsonof(a) : lineof(a);
        });
    }
    const WaitsAnswer a = analyse(flags, 1);
    // Only the JSON form needs a newline added here.
    std::cout << (json ? jsonof(a) + "\n" : textof(a));
    return 0;
}

}  // namespace

// The help text repeats the mode range and default by hand, so a change to kModeCount or to the
// defaults in runWaits has to be made here too.
const Command kWaitsCommand{
    "waits",
    "  waits [--mode M] [--json] [--seen TILES] HAND\n"
    "  waits --batch [--mode M] [--json]\n"
    "      lists every discard that leaves HAND ready, each discard face once, and the faces\n"
    "      it then waits on in face order, as the table's ready-hand analysis finds them at\n"
    "      table mode M (1 to 9, default 1; seven pairs and unrelated tiles count from mode\n"
    "      4). HAND holds 14 tiles less 3 per meld; mark the drawn tile with '+'. --seen\n"
    "      names the tiles in view elsewhere (other seats' discards and melds, as in 55p9m):\n"
    "      each wait then shows how many of its copies are unseen. --batch reads one hand a\n"
    "      line from standard input (a line may carry its own --mode and --seen) and prints\n"
    "      one line for each: its waits, 'not ready' or 'error: ' and why (with --json one\n"
    "      object a line, an error as {\"error\", \"line\"}); it exits 1 when a line was refused.\n"
    "      Notation: see the README or hkmj score --help.",
    runWaits};

}  // namespace hk::tool
