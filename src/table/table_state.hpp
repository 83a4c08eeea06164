#pragma once

// The state of the mahjong table in parts by concern. The fields keep the names the game is
// designed with; the part says what they are about.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "table/rules/pattern_tables.hpp"
#include "table/rules/player.hpp"
#include "table/rules/seat_policy.hpp"
#include "table/rules/tiles.hpp"
#include "table/table_codes.hpp"

namespace hk {

class Allgamedatanodestory;
class Audio;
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
    // How many discards each seat (index seat - 1) had made when seat p declared ready, just
    // before its declaring discard: what it did not win on since then is in view.
    std::array<std::array<int, 4>, 5> declaredat{};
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

// The scene objects the table binds at its start (buttons, markers, bubbles, panels, templates),
// the voice clips, and the objects it makes during a hand.
struct TableBindings {
    // Voice clip paths: row = seat - 1, column = clip number - 1.
    std::array<std::array<std::string, 47>, 4> soundall4{};
    // Objects made during a hand: ready-option buttons, claimed-discard markers, fan pictures.
    std::vector<SceneObject*> listenbtns;
    std::vector<SceneObject*> eatencards;
    std::vector<SceneObject*> listfanpic;
    SceneObject* alldata = nullptr;
    Allgamedatanodestory* gamedatas = nullptr;
    Audio* audioSource = nullptr;
    SceneObject *energyval = nullptr, *moneyval = nullptr;
    SceneObject* Buttonstart = nullptr;
    SceneObject *Buttonboss = nullptr, *Buttonboss2 = nullptr;
    SceneObject *Buttonsteel = nullptr, *Buttonasteel = nullptr, *Buttoncoll = nullptr;
    SceneObject *Buttonup1 = nullptr, *Buttonup2 = nullptr, *Buttonup3 = nullptr;
    SceneObject *Btnup1p1 = nullptr, *Btnup1p2 = nullptr, *Btnup1p3 = nullptr;
    SceneObject *Btnup2p1 = nullptr, *Btnup2p2 = nullptr, *Btnup2p3 = nullptr;
    SceneObject *Btnup3p1 = nullptr, *Btnup3p2 = nullptr, *Btnup3p3 = nullptr;
    SceneObject *Buttondsteel1 = nullptr, *Buttondsteel2 = nullptr, *Buttondsteel3 = nullptr;
    SceneObject *Buttoneat = nullptr, *Buttonlisten = nullptr, *Buttonpass = nullptr;
    SceneObject* maincanvas = nullptr;
    SceneObject *scrollview = nullptr, *scroolview = nullptr, *scrolltext = nullptr;
    SceneObject* drawnHandText = nullptr;  // the result panel's line for a drawn hand
    SceneObject *line1 = nullptr, *line2 = nullptr, *trace = nullptr, *trace2 = nullptr;
    SceneObject *diceobj1 = nullptr, *diceobj2 = nullptr, *diceobj3 = nullptr;
    SceneObject *windobj = nullptr, *bossobj = nullptr;
    std::array<SceneObject*, 4> bosswind{};
    SceneObject *Ownerimg = nullptr, *Fillflower1 = nullptr, *Fillflower2 = nullptr;
    SceneObject *P1talkflower = nullptr, *P2talkflower = nullptr, *P3talkflower = nullptr,
                *P4talkflower = nullptr;
    SceneObject *P1listen = nullptr, *P2listen = nullptr, *P3listen = nullptr, *P4listen = nullptr;
    SceneObject *P2talkup = nullptr, *P2talkcol = nullptr, *P2talksteel = nullptr;
    SceneObject *P3talkup = nullptr, *P3talkcol = nullptr, *P3talksteel = nullptr;
    SceneObject *P4talkup = nullptr, *P4talkcol = nullptr, *P4talksteel = nullptr;
    SceneObject* pannofood = nullptr;
    SceneObject *usetoolbtn = nullptr, *notusetoolbtn = nullptr, *continbtn = nullptr;
    SceneObject* pantools = nullptr;
    std::array<SceneObject*, 6> pantoolbtn{};
    std::vector<SceneObject*> pantooltext;
    SceneObject *panselectcard = nullptr, *panmglass = nullptr, *panbadhand = nullptr;
    // Object templates: a ready-option button, the marker of a claimed discard, a fan picture.
    SceneObject *listenbtntemplate = nullptr, *eatencardtemplate = nullptr,
                *fanpictemplate = nullptr;
};

}  // namespace hk
