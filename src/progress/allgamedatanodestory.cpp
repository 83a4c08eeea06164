/*
 * Restores the player's progress from a key-value store into plain fields and writes those fields
 * back at save points. start() keeps the object across scene loads, loads from the platform's
 * store and then starts the play timer. load() sets defaults first, reads the stored keys over
 * them and ends with keepWithinBounds(), which limits money, energy, the coupon day and the item
 * counts. The item table ties these steps together: updatebag() doubles its capacities, and that
 * must come before the counts are held against them.
 */
#include "progress/allgamedatanodestory.hpp"

#include <charconv>
#include <string>

#include "platform/platform.hpp"
#include "progress/money_bounds.hpp"

namespace hk {

namespace {

// A stored money text: a signed decimal integer and nothing else.
bool parseMoney(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes a leading minus but no plus or space, and stops at the first foreign
    // character: "-250" passes, "12x" fails because ptr falls short of the end. On failure `out`
    // keeps its value.
    if (ec != std::errc{} || ptr != end) return false;
    out = value;
    return true;
}

// The latest day number a coupon can carry: 1 January 1995 plus some eight thousand years.
constexpr int kLastDay = 3'000'000;

}  // namespace

void Allgamedatanodestory::start() {
    platform().scenes->keepAcrossLoads(&object());
    settargetfps();
    load(platform().store, [this](const std::string& line) { platform().device.log(line); });
    count30min();
}

void Allgamedatanodestory::load(const KeyValueStore& store, const LogLine& log) {
    hasbreadornot = 0;
    hasshoeornot = 0;
    locationi = 1;
    morf = 1;
    fpstarget = 20;
    luckdrawi = -1;
    enery = 8;
    money = 10000;
    hasbagornot = 0;
    canget1400ornot = 0;
    lasttimedrawdate = 0;
    // Back to the base capacities, so that a second load does not double them twice for the bag.
    alltools = kBaseTools;

    // A lambda, so that its early returns skip only the reading; the bounds check below still
    // runs.
    [&] {
        if (store.getText("savemoney").empty()) return;  // a new game
        enery = store.getInt("saveenery");
        // A damaged money text ends the loading; what was read so far stays.
        if (!parseMoney(store.getText("savemoney"), money)) return;
        hasbreadornot = store.getInt("savehasbreadornot");
        hasbagornot = store.getInt("savehasbagornot");
        hasshoeornot = store.getInt("savehasshoeornot");
        canget1400ornot = store.getInt("savecanget1400ornot");
        luckdrawi = store.getInt("saveluckdrawi");
        lasttimedrawdate = store.getInt("saveluckdrawdatei");
        morf = store.getInt("savemorfi");
        fpstarget = store.getInt("savefpstarget");
        firstplay = store.getInt("savefirstplay");
        achievementi = store.getInt("saveachievementi");
        for (int i = 0; i < 6; ++i)
            alltools[i][2] = store.getInt("savetool" + std::to_string(i + 1));
        // The bag's doubled capacities are not stored, only its flag: apply them again.
        if (hasbagornot == 1) updatebag();
    }();
    // Must follow the bag: with it a stored 7 of item 1 fits the capacity of 8, without it 7 is
    // cut to 4.
    keepWithinBounds(log);

    if (firstplay != 100) firstplay = 0;
    played30 = 0;
}

// A stored value outside what the game can reach is taken to the nearest it can.
void Allgamedatanodestory::keepWithinBounds(const LogLine& log) {
    const auto bound = [&log](auto& value, auto lo, auto hi, const std::string& what) {
        if (value >= lo && value <= hi) return;
        const auto kept = value < lo ? lo : hi;
        if (log)
            log("progress: stored " + what + " " + std::to_string(value) + " is out of range; " +
                std::to_string(kept) + " is used");
        value = kept;
    };
    bound(money, -kMoneyBound, kMoneyBound, "money");
    bound(enery, 0, 8, "energy");
    bound(lasttimedrawdate, 0, kLastDay, "coupon day");
    for (size_t i = 0; i < alltools.size(); ++i)
        bound(alltools[i][2], 0, alltools[i][3], "count of item " + std::to_string(i + 1));
}

void Allgamedatanodestory::savePoint(KeyValueStore& store) const {
    store.begin();
    store.setInt("saveenery", enery);
    // load() takes an empty money text for a new game, so this key also marks that there is
    // progress to read.
    store.setText("savemoney", std::to_string(money));
    store.setInt("savehasbreadornot", hasbreadornot);
    store.setInt("savehasbagornot", hasbagornot);
    store.setInt("savehasshoeornot", hasshoeornot);
    store.setInt("savecanget1400ornot", canget1400ornot);
    store.setInt("saveluckdrawi", luckdrawi);
    store.setInt("saveluckdrawdatei", lasttimedrawdate);
    store.setInt("savemorfi", morf);
    for (int i = 0; i < 6; ++i) store.setInt("savetool" + std::to_string(i + 1), alltools[i][2]);
    store.commit();
}

void Allgamedatanodestory::savePoint() { savePoint(platform().store); }

void Allgamedatanodestory::saveenery() { platform().store.setInt("saveenery", enery); }

// One transaction, so that the store cannot keep the changed energy without the matching bread
// flag.
void Allgamedatanodestory::saveBreadEaten() {
    KeyValueStore& store = platform().store;
    store.begin();
    store.setInt("saveenery", enery);
    store.setInt("savehasbreadornot", hasbreadornot);
    store.commit();
}

void Allgamedatanodestory::settargetfps() { platform().device.targetFrameRate = fpstarget; }

// Not repeatable: a second call doubles again, 4 to 8 to 16.
void Allgamedatanodestory::updatebag() {
    for (auto& row : alltools) row[3] *= 2;
}

void Allgamedatanodestory::count30min() { count30min(&object()); }

void Allgamedatanodestory::count30min(const SceneObject* owner) {
    // The callback writes to this object whoever the owner is, so this object must outlive the
    // timer.
    platform().scheduler.after(kPlayTimerSeconds, owner, [this] { played30 = 1; });
}

}  // namespace hk
