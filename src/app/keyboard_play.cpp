/*
 * Turns key names into taps on scene objects and keeps a chosen position in the hand of seat 1.
 * Button keys look up a list of calls and tap the first usable button; hand keys only move the
 * position, and Return or Space taps the tile there. followTurn() resets the position when a turn
 * begins, and chosenPiece() brings it back into the hand's range.
 */
#include "app/keyboard_play.hpp"

#include <algorithm>
#include <map>

#include "table/allcsrd.hpp"

namespace hk::app {

namespace {

// Accepts null, so the result of a failed find() can be passed straight in.
bool isShownControl(const SceneObject* o) {
    return o && o->activeInHierarchy() && o->interactable && o->onClick;
}

}  // namespace

const std::map<std::string, std::vector<std::string_view>, std::less<>>&
KeyboardPlay::buttonKeys() {
    static const std::map<std::string, std::vector<std::string_view>, std::less<>> keys = {
        {"E", {"Btneat"}},
        {"P", {"Btnpass"}},
        {"C", {"Btncol", "Btnsteel", "Btnup1", "Btnup2", "Btnup3"}},
        {"F2", {"Btncol"}},
        {"F3", {"Btnsteel"}},
        {"F4", {"Btnup1"}},
        {"F5", {"Btnup2"}},
        {"F6", {"Btnup3"}},
        {"K", {"Btndarksteel1", "Btndarksteel2", "Btndarksteel3", "Btnaddsteel"}},
        {"F7", {"Btndarksteel1"}},
        {"F8", {"Btndarksteel2"}},
        {"F9", {"Btndarksteel3"}},
        {"F10", {"Btnaddsteel"}},
        {"L", {"Btnlisten"}},
        {"N", {"Btnnextcook"}},
        // The start button, the deal of chosen tiles, going on after a reshuffle; the item
        // buttons share the start's operation and have a key of their own.
        {"S", {"Btnstart 1", "Btnstart 3", "Btnreshuffcon"}},
        {"T", {"Btnstart 2"}},
        {"D", {"Btnfindowner", "Btnowner"}},
        {"B", {"Btneatbread"}},
        // The table's fan list, its action log and the discard hints.
        {"F", {"Btnfanlist 2"}},
        {"G", {"Btnactionlog"}},
        {"I", {"Btnhints"}},
    };
    return keys;
}

AllCsrd* KeyboardPlay::table() {
    const Scene& scene = runtime_.scene();
    // tableSerial_ starts empty and so differs from the first serial, which forces a lookup; a
    // scene without a table is remembered as nullptr.
    if (tableSerial_ != scene.serial()) {
        SceneObject* obj = scene.find("AllCard");
        table_ = obj ? obj->get<AllCsrd>() : nullptr;
        tableSerial_ = scene.serial();
    }
    return table_;
}

// The outer loop runs over the calls, so their order decides, not that of the scene's buttons: C
// taps a shown Btnup1 only when neither Btncol nor Btnsteel is shown.
bool KeyboardPlay::tapFirstShown(const std::vector<std::string_view>& calls) {
    for (std::string_view call : calls)
        for (const ButtonCall& b : buttons_) {
            if (!makesCall(b, call)) continue;
            SceneObject* obj = runtime_.scene().find(b.path);
            if (isShownControl(obj)) return runtime_.tap(obj);
        }
    return false;
}

// A new turn of the human starts with his freshly drawn tile, the last of the hand, chosen.
void KeyboardPlay::followTurn() {
    AllCsrd* t = table();
    bool humanTurn = t && t->turn.player1turn == 1 && t->seats.Allplayers[1];
    // Only the step into the turn resets the choice; resetting on each call would undo the
    // player's arrow keys. A hand of 14 gives position 13.
    if (humanTurn && !wasHumanTurn_) {
        chosen_ = int(t->seat(Seat(1)).handlist.size()) - 1;
        chosenByPlayer_ = false;
    }
    wasHumanTurn_ = humanTurn;
}

const SceneObject* KeyboardPlay::chosenPiece() {
    followTurn();
    AllCsrd* t = table();
    // The flag is set only when followTurn() found a table, so t is not null below.
    if (!wasHumanTurn_) return nullptr;
    const auto& hand = t->seat(Seat(1)).handlist;
    if (hand.empty()) return nullptr;
    // The keys move chosen_ without a range check: in a hand of 5, key 9 asks for position 8 and
    // gets 4 here.
    chosen_ = std::clamp(chosen_, 0, int(hand.size()) - 1);
    int tile = hand[size_t(chosen_)];
    if (tile < 0 || size_t(tile) >= t->wall.allcards.size()) return nullptr;
    return t->wall.allcards[size_t(tile)];
}

bool KeyboardPlay::press(const std::string& key) {
    if (key == "H" || key == "F1") {
        toggleHelp();
        return true;
    }
    if (auto it = buttonKeys().find(key); it != buttonKeys().end())
        return tapFirstShown(it->second);
    // Must come before the position moves, or a turn not yet noticed would later overwrite the
    // key's choice.
    followTurn();
    if (key == "Left" || key == ",") {
        --chosen_;
        chosenByPlayer_ = true;
        return true;
    }
    if (key == "Right" || key == ".") {
        ++chosen_;
        chosenByPlayer_ = true;
        return true;
    }
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        chosen_ = key[0] == '0' ? 9 : key[0] - '1';
        chosenByPlayer_ = true;
        return true;
    }
    if (key == "Return" || key == "Space" || key == "Keypad Enter") {
        const SceneObject* piece = chosenPiece();
        return piece && runtime_.tap(const_cast<SceneObject*>(piece));
    }
    return false;
}

}  // namespace hk::app

namespace hk::app {

bool KeyboardPlay::raiseOrDiscard(const SceneObject* piece) {
    followTurn();
    AllCsrd* t = table();
    if (!wasHumanTurn_ || !piece) return false;
    const auto& hand = t->seat(Seat(1)).handlist;
    for (size_t i = 0; i < hand.size(); ++i) {
        int tile = hand[i];
        if (tile < 0 || size_t(tile) >= t->wall.allcards.size() ||
            t->wall.allcards[size_t(tile)] != piece)
            continue;
        // The tile chosen at the start of a turn fails this test, so the first click on it raises
        // it and the second returns false.
        if (chosenByPlayer_ && chosen_ == int(i)) return false;
        chosen_ = int(i);
        chosenByPlayer_ = true;
        return true;
    }
    return false;
}

}  // namespace hk::app
