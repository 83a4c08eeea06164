// hkmj score: a winning hand scored and paid as the table scores and pays it.

#include <iostream>
#include <sstream>

#include "args.hpp"
#include "batch.hpp"
#include "commands.hpp"
#include "hand_operand.hpp"
#include "hand_score.hpp"
#include "json_line.hpp"
#include "table/rules/vocabulary.hpp"
#include "table/rules/win_split.hpp"

namespace hk::tool {

namespace {

// The Hong Kong case breaks out to the last return, so that name also answers for a value outside
// the three enumerators. With no default label, a compiler that checks enum switches can point at
// an enumerator added later.
const char* tableName(FanTable t) {
    switch (t) {
        case FanTable::guangdong:
            return "Guangdong";
        case FanTable::third:
            return "third";
        case FanTable::hongkong:
            break;
    }
    return "Hong Kong";
}

const char* groupTypeName(int type) {
    switch (type) {
        case kGroupConcealedKong:
            return "concealed kong";
        case kGroupAddedKong:
            return "added kong";
        case kGroupExposedKong:
            return "kong";
        case kGroupPong:
            return "pong";
        case kGroupChow:
            return "chow";
        case kGroupPair:
            return "pair";
        default:
            return "none";
    }
}

// The tiles of a group-table row, in its column order.
std::string groupTiles(const WinRow& row) {
    // A row[1] of 0, 1 or 2 starts its run of nine faces at 1, 10 or 19; 3 starts at face 28 and
    // anything else at 32. The columns from row[3] on are offsets from that base, so row[1] = 1
    // with an offset of 4 is face 14.
    const int base = row[1] <= 2 ? row[1] * 9 + 1 : row[1] == 3 ? 28 : 32;
    // This leans on the numeric order of the group constants: the pair is tested first, then pong
    // and everything at or above it counts three tiles, and what is left, the kongs, counts four.
    // A renumbering of the constants has to keep the kongs below the pong.
    const int size = row[0] == kGroupPair ? 2 : row[0] >= kGroupPong ? 3 : 4;
    std::string digits;
    // Only the leading digit of each name is kept, and the kind letter is added once from the base
    // face, so 4p, 5p and 6p come out as 456p. It needs names of one digit followed by the kind.
    for (int k = 0; k < size; ++k) digits += faceName(Face(base + row[3 + k])).substr(0, 1);
    return digits + faceName(Face(base)).substr(1);
}

// Builds the situation from the flags and throws UsageError for combinations that cannot describe
// one win, so scoreHand gets no contradictory input from here. The fields are filled first, then
// checked against each other, and the discarder comes last because it depends on the seat wind and
// on the final self-draw state.
Situation readSituation(const Flags& flags) {
    Situation s;
    s.selfdraw = flags.has("--self-draw");
    s.wind = static_cast<int>(flags.integer("--wind", 1, 4, 1));
    s.lasttile = flags.has("--last-tile");
    // The default 0 lies outside the accepted range 1 to 2, so 0 can only mean that the flag was
    // not given.
    s.kongreplacement = static_cast<int>(flags.integer("--kong-replacement", 1, 2, 0));
    s.robkong = flags.has("--rob-kong");
    s.firstdraw = flags.has("--first-draw");
    s.ready = flags.has("--ready");
    s.seen = static_cast<int>(flags.integer("--seen", 0, 3, 0));
    const bool dealer = flags.has("--dealer");
    // The default follows --dealer, so --dealer alone gives seat wind 1 and passes the check
    // below, while --dealer with --seat-wind 3 is refused. With neither flag the winner sits at
    // wind 2 and does not deal.
    s.seatwind = static_cast<int>(flags.integer("--seat-wind", 1, 4, dealer ? 1 : 2));
    if (dealer && s.seatwind != 1)
        throw UsageError("score: --dealer sits at seat wind 1, not " + std::to_string(s.seatwind));

    // The three conditions add up as 0 or 1 each, so a sum of 2 or 3 means that more than one was
    // given.
    if ((s.kongreplacement > 0) + s.robkong + s.firstdraw > 1)
        throw UsageError("score: give one of --kong-replacement, --rob-kong and --first-draw");
    // Only an explicit --self-draw can clash here: the check above has already refused --rob-kong
    // beside the two flags that imply a self-draw.
    if (s.robkong && s.selfdraw)
        throw UsageError("score: --rob-kong wins on another seat's tile, not a self-draw");
    if (s.firstdraw && s.ready)
        throw UsageError("score: --first-draw wins before the seat could declare --ready");
    // A replacement draw and a first draw are self-draws even when --self-draw is not written.
    // This has to happen before the discarder is settled, or --kong-replacement 1 with
    // --discarder-wind 3 would be accepted.
    s.selfdraw = s.selfdraw || s.kongreplacement > 0 || s.firstdraw;
    if (flags.has("--discarder-wind")) {
        // Tested before the general case because --first-draw has already set selfdraw; the other
        // way round this more exact message could not be reached.
        if (s.firstdraw)
            throw UsageError("score: --first-draw wins on the seat's own draw, not on a discard");
        if (s.selfdraw) throw UsageError("score: a self-drawn win has no --discarder-wind");
        s.discarderwind = static_cast<int>(flags.integer("--discarder-wind", 1, 4));
        if (s.discarderwind == s.seatwind)
            throw UsageError("score: --discarder-wind is the winner's own seat wind");
    } else if (!s.selfdraw) {
        // Reached only for a win on a discard with no discarder named. A self-drawn win leaves
        // discarderwind at its initial value.
        s.discarderwind = defaultDiscarderWind(s.seatwind);
    }
    return s;
}

// The winner is scored at seat 1 whatever his seat wind, so the seat number alone settles the
// first case.
std::string role(const ScoredHand& h, int seat) {
    if (seat == 1) return "winner";
    return seat == h.discarder ? "discarder" : "other";
}

// Writes the whole scoring as one JSON object. Each key is present for each hand, with an empty
// array where there are no groups or items, so a reader need not test for missing keys. The open
// and close calls must stay paired in nesting order.
std::string jsonof(const TableRules& rules, const Situation& situation, const ScoredHand& h) {
    JsonLine j;
    j.open()
        .field("mode", rules.mode)
        .field("rules", ruleSetName(rules.ruleSet))
        .field("fan_required", rules.fanrequired)
        .field("hand", handKindName(h.splisten));
    j.key("waits").openArray();
    for (int face : h.waits) j.value(faceName(Face(face)));
    j.closeArray().key("groups").openArray();
    // Only the first groupcount rows belong to this hand, so the count and not the size of the
    // table bounds the loop.
    for (int r = 0; r < h.groupcount; ++r) {
        const WinRow& row = h.groups[static_cast<size_t>(r)];
        j.open()
            .field("type", groupTypeName(row[0]))
            .field("tiles", groupTiles(row))
            .field("concealed", row[2] == 1)
            .close();
    }
    j.closeArray().key("items").openArray();
    for (const ScoredItem& i : h.items) {
        j.open()
            .field("table", tableName(i.table))
            .field("number", i.item->number)
            .field("code", i.item->code)
            .field("name", i.item->name)
            .field("fan", i.value)
            .close();
    }
    j.closeArray()
        .field("total", h.count.total)
        .field("fan", h.count.fan)
        .field("false_win", h.settlement.falsewin)
        .field("self_draw", situation.selfdraw)
        .key("payments")
        .openArray();
    // seatwinds and change are indexed by the seat number itself, 1 to 4, here and in the two text
    // forms below.
    for (int s = 1; s <= 4; ++s) {
        j.open()
            .field("seat", s)
            .field("seat_wind", h.seatwinds[s])
            .field("role", role(h, s))
            .field("change", h.settlement.change[s])
            .close();
    }
    return j.closeArray().close().text();
}

// The readable form of what jsonof writes, but parts with nothing to say are left out or replaced
// by a phrase: the groups line, the cap and the false win appear only when they apply.
std::string textof(const TableRules& rules, const Situation& situation, const ScoredHand& h) {
    std::ostringstream o;
    o << ruleSetName(rules.ruleSet) << " rules (mode " << rules.mode << "), "
      << (rules.ruleSet.scoresHongKongOnly() ? "at most 13 fan" : "no cap") << ", minimum "
      << rules.fanrequired << " fan\n";
    o << handKindName(h.splisten) << " hand, waiting on " << faceNames(h.waits) << "\n";
    if (h.groupcount > 0) {
        o << "groups:";
        for (int r = 0; r < h.groupcount; ++r) {
            const WinRow& row = h.groups[static_cast<size_t>(r)];
            o << (r ? ", " : " ") << groupTypeName(row[0]) << " " << groupTiles(row)
              << (row[2] == 1 ? "" : " (exposed)");
        }
        o << "\n";
    }
    for (const ScoredItem& i : h.items)
        o << "  " << tableName(i.table) << " " << i.item->number << " " << i.item->code << " "
          << i.item->name << ": " << i.value << " fan\n";
    if (h.items.empty()) o << "  no items\n";
    o << "total " << h.count.total << " fan";
    // The cap is mentioned only when it changed something: a total of 15 counted as 13 reads
    // "total 15 fan, 13 after the cap".
    if (h.count.fan != h.count.total) o << ", " << h.count.fan << " after the cap";
    o << "\n";
    if (h.settlement.falsewin)
        o << "false win: below the minimum of " << rules.fanrequired << " fan, the winner pays\n";
    o << (situation.selfdraw ? "self-drawn" : "on a discard") << ":";
    for (int s = 1; s <= 4; ++s) {
        const int64_t c = h.settlement.change[s];
        // A gain gets an explicit plus sign; a loss brings its own minus and zero stays bare.
        o << (s > 1 ? "," : "") << " seat wind " << h.seatwinds[s] << " (" << role(h, s) << ") "
          << (c > 0 ? "+" : "") << c;
    }
    o << "\n";
    return o.str();
}

// A batch line: the fan, the items by code and each seat's change, seat 1 (the winner) first.
std::string lineof(const TableRules& rules, const ScoredHand& h) {
    // The fan after the cap leads, since that is what counts, and the uncapped total follows in
    // brackets only when it differs, as in "13 fan (15 before the cap)".
    std::string line = std::to_string(h.count.fan) + " fan";
    if (h.count.fan != h.count.total)
        line += " (" + std::to_string(h.count.total) + " before the cap)";
    if (h.settlement.falsewin) line += ", a false win below " + std::to_string(rules.fanrequired);
    line += ":";
    for (const ScoredItem& i : h.items) line += " " + std::string(i.item->code);
    if (h.items.empty()) line += " no items";
    line += ";";
    for (int s = 1; s <= 4; ++s) {
        const int64_t c = h.settlement.change[s];
        line += (c > 0 ? " +" : " ") + std::to_string(c);
    }
    return line;
}

// The flags of one scoring: the situation, the mode and the hand.
Flags scoreFlags(const std::vector<std::string>& args, bool batchline) {
    // A batch line's list leaves out --json and --batch, which belong to the whole run, but keeps
    // --mode so that one line can be scored at another mode. A new situation flag has to go into
    // both lists and into the list runScore refuses beside --batch.
    if (batchline)
        return Flags(
            "score", args,
            {"--mode", "--seat-wind", "--discarder-wind", "--wind", "--kong-replacement", "--seen"},
            {"--self-draw", "--dealer", "--last-tile", "--rob-kong", "--first-draw", "--ready"},
            true);
    return Flags(
        "score", args,
        {"--mode", "--seat-wind", "--discarder-wind", "--wind", "--kong-replacement", "--seen"},
        {"--json", "--batch", "--self-draw", "--dealer", "--last-tile", "--rob-kong",
         "--first-draw", "--ready"},
        true);
}

// The inputs travel with the result because the printers need the rules and the situation as well
// as the scored hand.
struct Scored {
    TableRules rules;
    Situation situation;
    ScoredHand hand;
};

// The one path from flags to a scored hand, shared by the single hand and each batch line. With
// --batch --mode 3, defaultmode is 3: a line without --mode is scored at 3 and a line with --mode
// 5 at 5.
Scored scoreOf(const Flags& flags, int defaultmode) {
    const int mode = static_cast<int>(flags.integer("--mode", 1, kModeCount, defaultmode));
    // The members are initialised in order, so a contradictory situation is reported before the
    // hand is even read. The empty hand is filled in below, after requireFullHand has had its say.
    Scored s{tableRules(mode), readSituation(flags), {}};
    const WrittenHand hand = readHandOperand("score", flags);
    requireFullHand("score", hand);
    s.hand = scoreHand("score", hand, s.situation, s.rules);
    return s;
}

int runScore(const std::vector<std::string>& args) {
    const Flags flags = scoreFlags(args, false);
    const bool json = flags.has("--json");
    if (flags.has("--batch")) {
        if (!flags.operands().empty())
            throw UsageError("score: --batch reads its hands from standard input");
        // Situation flags beside --batch are refused instead of being applied to all hands or
        // dropped silently. Of the flags, that leaves --mode and --json for the command line.
        for (const char* f :
             {"--seat-wind", "--discarder-wind", "--wind", "--kong-replacement", "--seen",
              "--self-draw", "--dealer", "--last-tile", "--rob-kong", "--first-draw", "--ready"})
            if (flags.has(f))
                throw UsageError(std::string("score: with --batch, ") + f +
                                 " goes on the line of its hand");
        const int mode = static_cast<int>(flags.integer("--mode", 1, kModeCount, 1));
        // Each line is parsed into its own Flags, so only the default mode and the output form
        // carry over from one hand to the next.
        return runBatch(json, [mode, json](const std::vector<std::string>& words) {
            const Scored s = scoreOf(scoreFlags(words, true), mode);
            return json ? jsonof(s.rules, s.situation, s.hand) : lineof(s.rules, s.hand);
        });
    }
    const Scored s = scoreOf(flags, 1);
    std::cout << (json ? jsonof(s.rules, s.situation, s.hand) + "\n"
                       : textof(s.rules, s.situation, s.hand) + "\n");
    return 0;
}

}  // namespace

// The usage text restates ranges and defaults set in readSituation and scoreOf, so they have to
// change together. Its example writes 14 tiles: three chows, a claimed pong and a pair of 1z that
// the +1z completes.
const Command kScoreCommand{
    "score",
    "  score [--mode M] [--json] [situation] HAND\n"
    "  score --batch [--mode M] [--json]\n"
    "      scores the winning HAND as the table does at table mode M (1 to 9, default 1): its\n"
    "      groups, every item (table, number, code, name, fan), the total, the fan after the\n"
    "      cap and what each seat pays. The winner sits at seat 1. Situation:\n"
    "        --self-draw            won on his own draw (default: on a discard)\n"
    "        --seat-wind N          the winner's seat wind 1 to 4 (default 2; 1 deals)\n"
    "        --dealer               the winner deals (seat wind 1)\n"
    "        --discarder-wind N     the seat that discarded the tile or made the robbed kong\n"
    "                               (default: a seat that neither wins nor deals)\n"
    "        --wind N               the prevailing wind 1 to 4 (default 1)\n"
    "        --last-tile            the winning tile was the wall's last\n"
    "        --kong-replacement K   a self-draw on the replacement after one kong (1) or a\n"
    "                               second kong in a row (2)\n"
    "        --rob-kong             won by robbing a kong\n"
    "        --first-draw           a self-draw on the seat's first draw\n"
    "        --ready                the winner had declared a ready hand\n"
    "        --seen N               copies of the winning face (0 to 3) in other discards\n"
    "      HAND: tiles as digits and a kind letter, p dots, s bamboo, m characters, z honours\n"
    "      (1z-4z winds, 5z 中, 6z 發, 7z 白), f flowers 1f-8f; runs like 123p; claimed melds\n"
    "      [555m] (a chow's claimed tile last), concealed kongs (1111s); '+' marks the winning\n"
    "      tile, as in +4p. Example: hkmj score --self-draw '123p 456p 789s [555m] 1z +1z'",
    runScore};

}  // namespace hk::tool
