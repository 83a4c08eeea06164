#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.hpp"
#include "platform/vec3.hpp"
#include "table/hand_observer.hpp"
#include "table/rules/pattern_tables.hpp"
#include "table/rules/player.hpp"
#include "table/rules/seat_policy.hpp"
#include "table/rules/tiles.hpp"
#include "table/rules/vocabulary.hpp"
#include "table/table_codes.hpp"
#include "table/table_state.hpp"

namespace hk {

class Allgamedatanodestory;
class Audio;
class BoxPosition;
struct FanContext;
struct FanCount;
struct FanCount;
struct Settlement;
class SceneObject;

// The mahjong table of the scene "1", on the object "AllCard". It holds the whole state of the
// table, in parts by concern (table_state.hpp), and drives a hand as a chain of callbacks: every
// step either acts or calls the next one, every tile flight ends in `resopne`, and a prompt to
// the human stops the chain until a button or a tile tap resumes it. The pieces, the buttons,
// the sim and the window read the parts; the table alone moves a hand on.
class AllCsrd : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "AllCsrd";
    std::string_view typeName() const override { return kTypeName; }

    // Table setup, once when the scene starts.
    void start() override;

    // ---- Shuffle, dice and deal ----
    // 1: first hand and item offer; 2: item panel; 3: shuffle and dice.
    void Gamestart(int stepi);
    void throwdiceforboss();
    // Tumbles the dice counti more times, 0.15 s apart, then throws.
    void dicemove(int counti);
    void throwdice();
    void setbossbydice();
    void throwdicetodraw();
    void starttodistribute();
    void reorderbacklist();
    void distribute(Seat theboss);
    // Seat p's four tiles, or one, of a dealing pass: the wall's tiles from `from` on, which
    // the pass takes off the wall together once every seat has its share.
    void distribute4(Seat p, int from);
    void distribute1(Seat p, int from);
    void filldistributeflower(Seat theboss, int times);
    // Sorts and places the hand of seat `no`, or of every seat with 5.
    void reordercards(int no);

    // ---- Turn cycle ----
    void turnstoaction(TurnStep t);
    void drawfrontcard(Seat p);
    void drawbackcard(Seat p);
    // A tile flight has landed.
    void resopne(Arrival indexi);
    void afterdraw(int indexi);
    void checkflower();
    void choosetoflower();
    // Discards the tile at hand position orderi of the active seat.
    void playerthrowcard(int orderi);
    void afterthrow(int indexi);
    void choosetopass();
    void buttondisable();

    // ---- Check steps filled by the claim, ready-hand, win and scoring rules ----
    // Each one that does not act hands the chain on (nextAfterDrawStep / nextClaimStep).
    void checkwin(Seat p);
    void choosetowin(Seat p, int drawthrow, int drawthrow2);
    // The count of the win shown, paid and reported; `counted`, when given, is the count already
    // made as the hand was read.
    void tocountfan(int drawthrow2, const FanCount* counted = nullptr);
    void p1checkothers();
    void otherchecksteel(Seat p);
    void othercheckcol(Seat p);
    void othercheckup(Seat p);
    void checkdasteel();
    void choosetosteel(Seat p, int ind);
    void choosetocol(Seat p, int ind);
    void choosetoup(Seat p, int ind1, int ind2);
    void choosetodsteel(Seat p, int lineorend, int ind);
    void choosetoasteel(Seat p, int oind, int hind);
    std::vector<std::vector<int>> listen(const std::vector<int>& handL);
    void p1checkall();
    void checklisten(int fromdraworeat);
    void choosetolisten(Seat p);
    // Declares the active seat ready with option forlisteni and discards hand position orderinhand.
    void nowlisten(int orderinhand, int forlisteni);
    // Tiles of face cardUI not in public view nor in the human's hand.
    int findremaincard(Face cardUI);
    // findremaincard of every face index below 64 at once, from one reading of the table.
    std::array<int, 64> unseenOfEveryFace() const;
    // The fan seat p would score by winning on activecard now (cardid is not read).
    int precheckfan(Seat p, Tile cardid, int drawthrow2);
    // What the fan checks read of the table; discarder kNoSeat on a self-draw.
    FanContext fanContext(Seat discarder) const;

    // ---- Items ----
    void toolseltouse(int ind);
    void toolusego();
    void selectcardsam(int ind);
    void toolmglass(int stepi);
    void toolbadhand(int stepi);
    // Item 6: the discards, shuffled, become the new wall.
    void reshuffle();
    void reshuffcontin();

    // ---- Round end ----
    void nocard();
    void nocarddraw();
    void checknextcook();
    void nextcook();
    void eatbread();

    // The record of seat `p`.
    player& seat(Seat p) const { return *seats.Allplayers[static_cast<size_t>(p.number())]; }
    // The seat in turn.
    Seat activeSeat() const { return Seat(turn.activeplayer); }
    // The rules the table plays by, from its rule-set code.
    RuleSet rules() const { return RuleSet(scoring.hkorgd); }
    // The tile in play.
    Tile activeTile() const { return Tile(turn.activecard); }

    // ---- The table's state ----
    WallState wall;
    SeatState seats;
    TurnState turn;
    OptionState options;
    ScoringState scoring;
    ItemState items;

    // ---- The scene objects it shows and listens to ----
    TableBindings ui;

    // Told of each step of a hand when set (the hand recorder); not owned by the table.
    HandObserver* observer = nullptr;

    // Where a tile lies in the wall, discards, melds and flowers; and in the human's hand.
    static constexpr Vec3 kLyingScale{3.6f, 4.7f, 2};
    static constexpr Vec3 kHumanHandScale{7.2f, 9.4f, 2};
    // A kong's fourth tile lies on top of the others.
    static constexpr Vec3 kKongTopOffset{0, 3, 0};

  private:
    // Tells the observer, if any; nothing is built without one.
    void tell(TableEventKind kind, Seat seatno, std::initializer_list<int> tiles = {}) {
        if (observer) observer->tableEvent(*this, {kind, seatno.number(), tiles, 0});
    }
    void tell(TableEventKind kind, Seat seatno, const std::vector<int>& tiles,
              Seat from = kNoSeat) {
        if (observer) observer->tableEvent(*this, {kind, seatno.number(), tiles, from.number()});
    }

    // Setup steps.
    void bindScene();
    void applyGameMode();
    void buildCheckPlayers();
    void loadVoices();

    void drawIntoHand(Seat p, Tile tile);

    // Melds: where tile k of seat p's meld m lies; the call's voice and bubble; the group-table
    // row of meld m; a claim of the discard in play.
    Vec3 meldPlace(Seat p, int m, int k) const;
    void announceMeld(Seat p, ClaimKind claim);
    void writeMeldRow(Seat p, int m, GroupKind kind);
    void claimDiscard(Seat p, std::initializer_list<int> handpositions, ClaimKind claim);
    // Robbing a kong: whether seat p waits on acard's face; the offer after a kong; the robbed
    // tile leaving its kong again when the rob is taken.
    int checkrobwin(Seat p, Tile acard) const;
    void afterOwnKong(Seat p, Tile kongtile, bool concealed);
    void takeRobbedTile();

    // The chain hands over to the next after-draw step, or to the next claim step.
    void nextAfterDrawStep();
    void nextClaimStep();

    // Item offer before a hand: shows it, or goes straight on to the shuffle.
    void offerTools();
    void openToolPanel();
    void shuffleWall();
    // Dealer bubble, dealer marker and seat-wind markers for the current dealer.
    void showBoss();
    void setPosWinds();
    // Takes the replacement tile from the wall's end (removed from the wall).
    int takeBackCard();
    void dealFront(Seat p, int from, int n);

    void wait(double seconds, std::function<void()> then);
    void playVoice(Seat seat, int column);
    void playVoice(Seat seat, Voice voice) { playVoice(seat, column(voice)); }
    void showBubble(SceneObject* bubble, int positioni);
    SceneObject& piece(int tile) const { return *wall.allcards[tile]; }
    BoxPosition& box(int tile) const;
    // The pieces' own behaviour, by tile id: every flight and hand layout asks for it.
    std::array<BoxPosition*, kTileCount> boxes_{};
    // Each piece's materials version when its back was last reset (none yet: no version).
    std::array<uint64_t, kTileCount> plainBackAt_ = [] {
        std::array<uint64_t, kTileCount> none;
        none.fill(UINT64_MAX);
        return none;
    }();
    SceneObject* bind(std::string_view path) const;

    // Ready options, wins and the count. The analysis of a hand into `options`; `again` when the
    // same hand is read next (a seat's first draw is looked at for a complete hand, then for a
    // ready one), which keeps the hand and rules (-1: none) for that reading.
    void readReadyOptions(const std::vector<int>& hand, bool again = false);
    std::vector<int> readyHand_;
    int readyRules_ = -1;
    int readySpecial_ = 0;
    void showOptionButton(int optioni, int orderinhand, int remaining);
    void rereadWaitsAfterKong();
    void showFanPictures(const FanCount& count);
    WinReport winReport(const FanCount& count, const Settlement& pay, Seat winner,
                        Seat discarder) const;

    // Whether each seat holds two or more tiles of the discard in play and has not declared ready,
    // found once as it lands (-1: not known), so that the kong and pong checks of the many seats
    // that cannot claim it so need not read their hands. An answered prompt forgets the counts:
    // every claim and win answers one, and only they change a hand while a discard is in play. They
    // count for that tile only.
    std::array<int8_t, 5> discardPairs_ = {-1, -1, -1, -1, -1};
    int discardPairsTile_ = -1;
    void countDiscardPairs();
    // The claim steps that would only hand on to the next one, a bit per step number, found with
    // the counts and forgotten with them: the win checks of seats that do not wait on the
    // discard, the kong and pong checks of computers that do not hold two of it. Most steps of
    // most discards are such, and the claim order passes over them without a call each.
    uint32_t idleClaimSteps_ = 0;
    bool mayClaimByPair(Seat p) const {
        return discardPairsTile_ != turn.activecard ||
               discardPairs_[static_cast<size_t>(p.number())] != 0;
    }
};

}  // namespace hk
