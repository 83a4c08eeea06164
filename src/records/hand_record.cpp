/*
 * Converts hand records to and from JSON, digests their text and describes them in words. Reading
 * goes from recordFromJson() through startFromJson() and eventFromJson(), which take each value by
 * way of field() or optionalField(), so that a bad one is reported by its key. Writing goes
 * through the two toJson() functions to canonicalText(), whose result is what digestOf() expects.
 * The key names are spelled out separately on the reading and the writing side and must stay the
 * same on both. Changing what is written also changes the digest of the same hand.
 */
#include "records/hand_record.hpp"

#include <nettle/sha2.h>

#include <stdexcept>

namespace hk::records {

namespace {

using nlohmann::json;

// Turns the library's exception into one that names the key. at() also throws when `j` is not an
// object, so that case ends in the same message.
template <class T>
T field(const json& j, const char* key) {
    try {
        return j.at(key).get<T>();
    } catch (const json::exception&) {
        throw std::runtime_error(std::string("field \"") + key + "\" is missing or not valid");
    }
}

// Only an absent key gives `otherwise`; a key that is present with a value of the wrong type still
// throws.
template <class T>
T optionalField(const json& j, const char* key, T otherwise) {
    return j.contains(key) ? field<T>(j, key) : otherwise;
}

json startJson(const HandStart& s) {
    return {{"seed", s.seed},
            {"draws", s.draws},
            {"clock", s.clock},
            {"dealer", s.dealer},
            {"wind", s.wind},
            {"cook", s.cook},
            {"dealer_wins", s.dealerWins},
            {"last_winner", s.lastWinner},
            {"last_chow", s.lastChow},
            {"first_panel", s.firstPanel},
            {"money", s.money},
            {"energy", s.energy},
            {"bread", s.bread},
            {"bag", s.bag},
            {"items", s.items},
            {"capacity", s.capacity},
            {"speed", s.speed},
            {"second_tap", s.secondTap}};
}

// Every key is required here, so a key added to this list makes records written without it
// unreadable.
HandStart startFromJson(const json& j) {
    HandStart s;
    s.seed = field<uint64_t>(j, "seed");
    s.draws = field<uint64_t>(j, "draws");
    s.clock = field<double>(j, "clock");
    s.dealer = field<int>(j, "dealer");
    s.wind = field<int>(j, "wind");
    s.cook = field<int>(j, "cook");
    s.dealerWins = field<int>(j, "dealer_wins");
    s.lastWinner = field<int>(j, "last_winner");
    s.lastChow = field<int>(j, "last_chow");
    s.firstPanel = field<int>(j, "first_panel");
    s.money = field<std::array<int64_t, 4>>(j, "money");
    s.energy = field<int>(j, "energy");
    s.bread = field<int>(j, "bread");
    s.bag = field<int>(j, "bag");
    s.items = field<std::array<int, 6>>(j, "items");
    s.capacity = field<std::array<int, 6>>(j, "capacity");
    s.speed = field<std::string>(j, "speed");
    s.secondTap = field<bool>(j, "second_tap");
    if (s.speed != "normal" && s.speed != "fast" && s.speed != "instant")
        throw std::runtime_error("start: speed is normal, fast or instant");
    // Dealer and last winner may be 0, meaning none yet, while the wind counts from 1.
    if (s.dealer < 0 || s.dealer > 4 || s.wind < 1 || s.wind > 4 || s.lastWinner < 0 ||
        s.lastWinner > 4)
        throw std::runtime_error("start: dealer, wind or last winner out of range");
    return s;
}

// Only kind and seat are required, because toJson() leaves out what a kind does not use; the rest
// falls back to empty or zero. The kind itself is not checked against a list.
HandEvent eventFromJson(const json& j) {
    HandEvent e;
    e.kind = field<std::string>(j, "kind");
    e.seat = field<int>(j, "seat");
    e.tiles = optionalField<std::vector<int>>(j, "tiles", {});
    e.from = optionalField<int>(j, "from", 0);
    e.dice = optionalField<int>(j, "dice", 0);
    using Lists = std::array<std::vector<int>, 4>;
    e.hands = optionalField<Lists>(j, "hands", {});
    e.flowers = optionalField<Lists>(j, "flowers", {});
    e.selfDraw = optionalField<bool>(j, "self_draw", false);
    e.falseWin = optionalField<bool>(j, "false_win", false);
    e.fan = optionalField<int>(j, "fan", 0);
    e.items = optionalField<std::vector<std::string>>(j, "items", {});
    e.change = optionalField<std::array<int64_t, 4>>(j, "change", {});
    if (e.seat < 0 || e.seat > 4) throw std::runtime_error("event seat out of range");
    return e;
}

// Numbers 0..107 are three suits of 36, four copies of each rank; 108..135 are seven honours, four
// copies each; 136..143 are single flowers. Tile 57 is in suit 57 / 36 = 1 with rank 21 / 4 + 1 =
// 6, so "6索"; tile 110 gives honour 2 / 4 = 0, "東". The higher ranges are tested first, so the
// suit formula sees only numbers below 108.
std::string tileName(int tile) {
    static const char* const kSuits[3] = {"筒", "索", "萬"};
    static const char* const kHonours[7] = {"東", "南", "西", "北", "中", "發", "白"};
    static const char* const kFlowers[8] = {"梅", "蘭", "菊", "竹", "春", "夏", "秋", "冬"};
    if (tile < 0 || tile > 143) return "?";
    if (tile >= 136) return kFlowers[tile - 136];
    if (tile >= 108) return kHonours[(tile - 108) / 4];
    return std::to_string(tile % 36 / 4 + 1) + kSuits[tile / 36];
}

}  // namespace

std::string tileNames(const std::vector<int>& tiles) {
    std::string out;
    for (int t : tiles) out += tileName(t);
    return out;
}

// The pointer leads into `events`, so it is valid only until that vector changes or the record
// goes away.
const HandEvent* HandRecord::outcome() const {
    if (events.empty()) return nullptr;
    const HandEvent& last = events.back();
    return last.kind == "win" || last.kind == "drawn" ? &last : nullptr;
}

json toJson(const HandEvent& e) {
    json j{{"kind", e.kind}, {"seat", e.seat}};
    if (!e.tiles.empty()) j["tiles"] = e.tiles;
    if (e.kind == "deal") {
        j["dice"] = e.dice;
        j["hands"] = e.hands;
        j["flowers"] = e.flowers;
    }
    // Written even when it is 0, as on a self-drawn win. The kinds "concealedkong" and "addedkong"
    // carry no discarder and do not match here.
    if (e.kind == "pong" || e.kind == "chow" || e.kind == "kong" || e.kind == "win")
        j["from"] = e.from;
    if (e.kind == "win") {
        j["self_draw"] = e.selfDraw;
        j["false_win"] = e.falseWin;
        j["fan"] = e.fan;
        j["items"] = e.items;
        j["change"] = e.change;
    }
    return j;
}

// The id is left out, so a record has the same text and digest before and after the store numbers
// it.
json toJson(const HandRecord& r) {
    json inputs = json::array();
    for (const HandInput& in : r.inputs) inputs.push_back({{"t", in.time}, {"tap", in.tap}});
    json events = json::array();
    for (const HandEvent& e : r.events) events.push_back(toJson(e));
    return {{"format", kRecordFormat},     {"played", r.played}, {"mode", r.mode},
            {"start", startJson(r.start)}, {"inputs", inputs},   {"events", events}};
}

HandRecord recordFromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a record is a JSON object");
    // Checked before the other keys, so that a record of another format is refused for its format
    // and not for some key it lacks.
    const int format = field<int>(j, "format");
    if (format != kRecordFormat)
        throw std::runtime_error("record format " + std::to_string(format) + " is not the format " +
                                 std::to_string(kRecordFormat) + " this build reads");
    HandRecord r;
    // Optional because toJson() does not write it.
    r.id = optionalField<int64_t>(j, "id", 0);
    r.played = field<std::string>(j, "played");
    r.mode = field<int>(j, "mode");
    if (r.mode < 1 || r.mode > 9) throw std::runtime_error("mode out of range");
    r.start = startFromJson(field<json>(j, "start"));
    for (const json& in : field<json>(j, "inputs"))
        r.inputs.push_back({field<double>(in, "t"), field<std::string>(in, "tap")});
    // The loop holds the temporary array itself, which keeps it alive; looping over something
    // obtained from the temporary could leave a dangling reference.
    for (const json& e : field<json>(j, "events")) r.events.push_back(eventFromJson(e));
    return r;
}

// dump() throws if a string in the record is not valid UTF-8.
std::string canonicalText(const HandRecord& record) { return toJson(record).dump(); }

std::string digestOf(const std::string& canonical) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, canonical.size(), reinterpret_cast<const uint8_t*>(canonical.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        // High half first, so that the byte 0xA7 becomes "a7".
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// Tests the kinds one by one; a kind without a wording of its own falls through to the last line,
// which prints its name after the seat.
std::string describe(const HandEvent& e) {
    const std::string who = "seat " + std::to_string(e.seat);
    const std::string tiles = tileNames(e.tiles);
    if (e.kind == "deal")
        return "deal: seat " + std::to_string(e.seat) + " deals, dice " + std::to_string(e.dice);
    if (e.kind == "draw") return who + " draws " + tiles;
    if (e.kind == "replacement") return who + " draws " + tiles + " from the wall's end";
    if (e.kind == "flower") return who + " sets aside " + tiles;
    if (e.kind == "discard") return who + " discards " + tiles;
    if (e.kind == "pong" || e.kind == "chow" || e.kind == "kong")
        return who + " " + e.kind + "s " + tiles + " from seat " + std::to_string(e.from);
    if (e.kind == "concealedkong") return who + " makes a concealed kong " + tiles;
    if (e.kind == "addedkong") return who + " adds to a kong " + tiles;
    if (e.kind == "ready") return who + " declares ready";
    if (e.kind == "reshuffle")
        return "the discards become the wall (" + std::to_string(e.tiles.size()) + " tiles)";
    if (e.kind == "drawn") return "drawn hand";
    if (e.kind == "win") {
        std::string line =
            who + (e.falseWin ? " false win, " : " wins ") + std::to_string(e.fan) + " fan";
        // Either sign of a self-draw is enough, the flag or a discarder of 0. Seat 2 winning 5 fan
        // with `from` 3 and no flag reads "seat 2 wins 5 fan on seat 3's discard".
        line += e.selfDraw || e.from == 0 ? ", self-drawn"
                                          : " on seat " + std::to_string(e.from) + "'s discard";
        return line;
    }
    return who + " " + e.kind;
}

// A record whose last event is neither a win nor a drawn hand counts as unfinished, as does one
// with no events.
std::string summary(const HandRecord& r) {
    const HandEvent* end = r.outcome();
    return end ? describe(*end) : "unfinished";
}

}  // namespace hk::records
