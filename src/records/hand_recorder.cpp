/*
 * Builds one hand record at a time from the person's taps and the table's callbacks. A tap at a
 * table attaches the recorder as observer and snapshots the state a hand would start from;
 * handBegan opens a record on that snapshot, and tableEvent and later taps add to it. An
 * exhaustive draw or a win closes it through finish, which gives it to the sink. While hand_ is
 * empty no hand is being recorded, and table events are ignored.
 */
#include "records/hand_recorder.hpp"

#include <cstdio>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"

namespace hk::records {

namespace {

// These words go into the record and are compared as text by HandTally::add and by the viewer's
// spoken, so a changed word must change there too, and records already stored keep the old one.
// "draw" is a tile taken; "drawn" is a hand nobody won.
const char* kindName(TableEventKind kind) {
    switch (kind) {
        case TableEventKind::deal:
            return "deal";
        case TableEventKind::draw:
            return "draw";
        case TableEventKind::replacement:
            return "replacement";
        case TableEventKind::flower:
            return "flower";
        case TableEventKind::discard:
            return "discard";
        case TableEventKind::pong:
            return "pong";
        case TableEventKind::chow:
            return "chow";
        case TableEventKind::kong:
            return "kong";
        case TableEventKind::concealedKong:
            return "concealedkong";
        case TableEventKind::addedKong:
            return "addedkong";
        case TableEventKind::ready:
            return "ready";
        case TableEventKind::reshuffle:
            return "reshuffle";
        case TableEventKind::drawn:
            return "drawn";
    }
    return "?";
}

const char* speedName(ComputerSpeed speed) {
    switch (speed) {
        case ComputerSpeed::fast:
            return "fast";
        case ComputerSpeed::instant:
            return "instant";
        case ComputerSpeed::normal:
            break;
    }
    return "normal";
}

// Zero padding, as in "2024-03-07", makes text order equal date order, which the per-day map of
// the statistics relies on.
std::string dateText(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

}  // namespace

HandRecorder::HandRecorder(Runtime& runtime, Sink sink)
    : runtime_(runtime), sink_(std::move(sink)) {
    // The hook holds a bare this, so the destructor has to clear it before the recorder goes.
    runtime_.onTap = [this](SceneObject& object) { tapped(object); };
}

HandRecorder::~HandRecorder() {
    runtime_.onTap = nullptr;
    // Detaches only if the table still points here, so an observer set by someone else since then
    // stays.
    if (AllCsrd* table = tableInScene(); table && table->observer == this)
        table->observer = nullptr;
}

AllCsrd* HandRecorder::tableInScene() const {
    SceneObject* host = runtime_.scene().find("AllCard");
    return host ? host->get<AllCsrd>() : nullptr;
}

std::string HandRecorder::pathOf(const SceneObject& object) {
    std::string path = object.name();
    // Stops before the object without a parent, so the root's name is left out: a Replay button in
    // Winpan on the Canvas gives "Canvas/Winpan/Replay".
    for (const SceneObject* up = object.parent(); up && up->parent(); up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

HandStart HandRecorder::startOf(const AllCsrd& t, Runtime& r) {
    const Allgamedatanodestory& progress = *t.ui.gamedatas;
    HandStart s;
    // Seed and draw count go together: the seed names the sequence, the count says how far along
    // it the generator stands.
    s.seed = r.device().random().seed();
    s.draws = r.device().random().draws();
    s.clock = r.scheduler().now();
    s.dealer = t.turn.boss;
    s.wind = t.turn.wind;
    s.cook = t.turn.cook;
    s.dealerWins = t.scoring.continueboss;
    s.lastWinner = t.turn.activeplayer;
    s.lastChow = t.turn.cardjustupped;
    s.firstPanel = t.scoring.firstgame;
    // Seat 1's money comes from the progress data, the other three from their seats at the table.
    s.money = {progress.money, t.seat(Seat(2)).playermoney, t.seat(Seat(3)).playermoney,
               t.seat(Seat(4)).playermoney};
    s.energy = progress.enery;
    s.bread = progress.hasbreadornot;
    s.bag = progress.hasbagornot;
    const PlayerSettings& settings = r.platform().settings;
    s.speed = speedName(settings.computerSpeed);
    s.secondTap = settings.secondClickDiscard;
    for (size_t i = 0; i < 6; ++i) {
        s.items[i] = progress.alltools[i][2];
        s.capacity[i] = progress.alltools[i][3];
    }
    return s;
}

void HandRecorder::tapped(SceneObject& object) {
    AllCsrd* table = tableInScene();
    if (!table) {
        // Away from the table no hand begins, and one in play was left unfinished.
        lastTap_.reset();
        hand_.reset();
        return;
    }
    // Set again on every tap, because a scene change can bring a different table that has no
    // observer yet.
    table->observer = this;
    beforeLastTap_ = startOf(*table, runtime_);
    lastTap_ = HandInput{runtime_.scheduler().now(), pathOf(object)};
    // For the tap that begins a first hand, hand_ is still empty here; handBegan adds that tap
    // itself. Later taps are appended directly.
    if (hand_) hand_->inputs.push_back(*lastTap_);
}

void HandRecorder::handBegan(const AllCsrd& table) {
    // A hand still open at this point is dropped without reaching the sink.
    hand_.reset();
    // Only a hand begun by the person's tap can be replayed from that tap.
    if (!lastTap_) return;
    hand_.emplace();
    hand_->mode = table.ui.gamedatas->gamemodei;
    hand_->start = beforeLastTap_;
    hand_->inputs.push_back(*lastTap_);
}

void HandRecorder::tableEvent(const AllCsrd& table, const TableEvent& event) {
    if (!hand_) return;
    HandEvent e;
    e.kind = kindName(event.kind);
    e.seat = event.seat;
    e.tiles = event.tiles;
    e.from = event.from;
    // The deal alone carries the dice and the four full hands; seats 1 to 4 go to indexes 0 to 3.
    if (event.kind == TableEventKind::deal) {
        e.dice = table.wall.dicesum;
        for (int s = 1; s <= 4; ++s) {
            e.hands[s - 1] = table.seat(Seat(s)).handlist;
            e.flowers[s - 1] = table.seat(Seat(s)).flowerlist;
        }
    }
    if (event.kind == TableEventKind::drawn)
        finish(std::move(e));
    else
        hand_->events.push_back(std::move(e));
}

void HandRecorder::handWon(const AllCsrd&, const WinReport& win) {
    // A false win comes through here as well and ends the hand with the kind "win", told apart by
    // its falseWin flag.
    if (!hand_) return;
    HandEvent e;
    e.kind = "win";
    e.seat = win.winner;
    e.from = win.discarder;
    e.tiles = {win.tile};
    e.selfDraw = win.selfDraw;
    e.falseWin = win.falseWin;
    e.fan = win.fan;
    e.items = win.items;
    e.change = win.change;
    finish(std::move(e));
}

// Needs hand_ to be set; both callers return early when it is not.
void HandRecorder::finish(HandEvent&& last) {
    hand_->events.push_back(std::move(last));
    hand_->played = dateText(runtime_.device().today());
    HandRecord done = std::move(*hand_);
    // Cleared before the sink runs, so the recorder is already idle if the sink throws.
    hand_.reset();
    if (sink_) sink_(std::move(done));
}

}  // namespace hk::records
