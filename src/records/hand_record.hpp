#pragma once

// The record of one hand: where the table stood when it began, every tap of the person in order
// with the game clock's time, and what happened, event by event. The starting point and the taps
// are enough to replay the hand exactly (one seeded generator makes every random choice); the
// events let a reader follow the hand without replaying it, and let a replay check itself.
// docs/hand-records.md describes the JSON form; docs/hand-record.schema.json is its schema.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hk::records {

// The version of the JSON form written by this build.
constexpr int kRecordFormat = 1;

// The table and the progress as the hand found them, just before the tap that began it.
struct HandStart {
    uint64_t seed = 0;   // the generator's seed...
    uint64_t draws = 0;  // ...and the numbers taken from it since
    double clock = 0;    // game clock at the first tap, seconds
    int dealer = 0;      // `boss`: 0 before the first dealer is found
    int wind = 1;
    int cook = 0;
    int dealerWins = 0;              // `continueboss`
    int lastWinner = 0;              // `activeplayer` as the last hand left it (0: drawn or none)
    int lastChow = 0;                // `cardjustupped`
    int firstPanel = 1;              // `firstgame`
    std::array<int64_t, 4> money{};  // seat 1 (the person's money), seats 2..4
    int energy = 0;
    int bread = 0;
    int bag = 0;
    std::array<int, 6> items{};     // counts carried of items 1..6
    std::array<int, 6> capacity{};  // how many of each may be carried
    // The player's settings that shape a hand: how long the table waits between the computer
    // seats' actions ("normal", "fast", "instant"), and whether a tile is thrown by a second tap.
    std::string speed = "normal";
    bool secondTap = false;
    friend bool operator==(const HandStart&, const HandStart&) = default;
};

// A tap of the person: a control by its path ("Canvas/Pass") or a tile piece ("Card37").
struct HandInput {
    double time = 0;
    std::string tap;
    friend bool operator==(const HandInput&, const HandInput&) = default;
};

// One step of the hand. `kind` is one of: deal, draw, replacement, flower, discard, pong, chow,
// kong, concealedkong, addedkong, ready, reshuffle, win (tiles: the winning tile), drawn.
struct HandEvent {
    std::string kind;
    int seat = 0;
    std::vector<int> tiles;
    int from = 0;  // claims: the discarder; win: the discarder, 0 on a self-draw
    // deal
    int dice = 0;
    std::array<std::vector<int>, 4> hands{}, flowers{};
    // win
    bool selfDraw = false;
    bool falseWin = false;
    int fan = 0;
    std::vector<std::string> items;
    std::array<int64_t, 4> change{};
    friend bool operator==(const HandEvent&, const HandEvent&) = default;
};

struct HandRecord {
    int64_t id = 0;      // the store's number; 0 before it is stored
    std::string played;  // local date at the hand's end, "YYYY-MM-DD"
    int mode = 0;        // table mode 1..9
    HandStart start;
    std::vector<HandInput> inputs;
    std::vector<HandEvent> events;

    // The last event: the win or the drawn hand; null for an unfinished record.
    const HandEvent* outcome() const;
};

nlohmann::json toJson(const HandEvent& event);
nlohmann::json toJson(const HandRecord& record);  // without id and digest
// Reads a record; throws std::runtime_error naming the first field that is missing or wrong.
HandRecord recordFromJson(const nlohmann::json& json);

// The text that is stored and digested: compact JSON with sorted keys.
std::string canonicalText(const HandRecord& record);
// SHA-256 of the canonical text, as 64 lower-case hex digits.
std::string digestOf(const std::string& canonical);

// Tiles by their faces, "5筒東"; "?" for a number that is no tile.
std::string tileNames(const std::vector<int>& tiles);

// One line about an event or a whole hand, for listings and replays.
std::string describe(const HandEvent& event);
std::string summary(const HandRecord& record);

}  // namespace hk::records
