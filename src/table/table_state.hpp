#pragma once

// The state of the mahjong table in parts by concern. The fields keep the names the game is
// designed with; the part says what they are about.

#include <array>
#include <memory>
#include <vector>

#include "table/rules/pattern_tables.hpp"
#include "table/rules/player.hpp"
#include "table/rules/seat_policy.hpp"
#include "table/rules/tiles.hpp"
#include "table/table_codes.hpp"

namespace hk {

class SceneObject;

// The tiles and the wall: the 144 pieces, the tile table, the wall and the dice.
struct WallState {
    std::vector<SceneObject*> allcards;  // the 144 pieces, in tile-id order
    TileTable allcardarray{};
    std::vector<int> listall;   // scratch list of the shuffle and of the wall rotation
    std::vector<int> backlist;  // the wall in drawing order
    int dicesum = 0;            // the last three dice
    int drawfrombackup = 0;     // which of the wall's last two tiles the replacement draw takes
    int reshuffind = 0;         // the draw (a TurnStep) that the reshuffle item resumes
};

// The four seats and their hands.
struct SeatState {
    std::unique_ptr<player> Player1, Player2, Player3, Player4;
    std::array<player*, 5> Allplayers{};  // by seat number; slot 0 is seat 1 again
    // The first and second suit the human discarded this hand (-1 none): the computers
    // remember them.
    int p11type = 0;
    int p12type = 0;
    // The policy of each computer seat (index = seat; 0 and 1 unused): the table's own unless
    // the player's setting or the sim asks for another.
    std::array<SeatPolicy, 5> seatpolicy{};
};

// Whose turn it is, where the chain of a hand stands and what the human is asked.
struct TurnState {
    int wind = 0;  // the prevailing wind
    int cook = 0;  // the hand within the wind round
    int boss = 0;  // the dealer's seat
    int activeplayer = 0;
    int player1turn = 0;  // 1 while the human may discard by tapping a tile
    int activecard = 0;   // the tile in play
    int cardjustupped = 0;
    int matched = 0;  // 1 when the check in progress has acted
    Prompt passind = Prompt::claimOrder;
    int laststep = 0;  // a LastStep
    int afterdrawturn = 0;
    std::vector<std::vector<int>> checkplayers;  // the claim orders, by discarder
    int cpindex = 0;
    TablePhase gamestate = TablePhase::idle;
};

// What the last checks found: the claim, kong and ready-hand options of a prompt.
struct OptionState {
    int usefulornot = 0;                      // the hand position of the kong or pong
    std::array<int, 7> usefulornotarr{};      // chow options, pairs of hand positions
    std::array<int, 9> detecteddsteelind{};   // concealed kongs, then the added kong
    std::vector<std::vector<int>> forlisten;  // ready options: discard, then the waits
    int speciallisten = 0;
};

// What a win is scored by and what the table remembers of the wins.
struct ScoringState {
    std::vector<PatternGrid> checkarray;
    std::vector<PatternGrid> precomplete;
    int hkorgd = 0;  // the rule-set code of the table mode
    int fanrequired = 0;
    int loseplayer = 0;    // the seat whose discard was won on
    int continueboss = 0;  // wins of the seat that was dealing
    int firstgame = 0;     // 1 until the first result panel is laid out
};

// The items used at the table this hand.
struct ItemState {
    std::array<int, 42> cardpreselected{};  // the tile choice's counters
    int cardselectedcount = 0;
    std::array<int, 6> toolusedcount{};  // this hand
    std::array<int, 6> toolusenew{};     // since the panel opened
};

}  // namespace hk
