/*
 * Keeps the player informed during a hand: call-outs and an action log, the seat in turn, the
 * waits, discard hints and the minimum fan. After start has looked up the scene objects, update
 * runs every frame, reads the table and brings the display up to date. The table reports nothing
 * to it; moves are found by comparing each seat's snapshot with the one kept from the frame
 * before. Most parts remember what they last showed and skip the work when nothing has changed.
 * Two buttons, reached through call, toggle the log and the hints.
 */
#include "table/table_guide.hpp"

#include "platform/button_methods.hpp"
#include "platform/platform.hpp"
#include "table/allcsrd.hpp"
#include "table/discard_hints_shown.hpp"
#include "table/shown_parts.hpp"
#include "table/talk_script.hpp"
#include "table/waits_reminder.hpp"

namespace hk {

namespace {

// A ready bubble, once seen for as long as a call bubble stays, shrinks to a marker this much
// smaller, so that it no longer hides walls and melds.
constexpr float kMarkerShrink = 0.4f;
// A ready bubble counts as raised only at exactly this height. shrinkReadyMarkers compares for
// equality, so code that raises a bubble has to use the same value.
constexpr float kBubbleUpHeight = 10;
// The light lies just under the wind marker it lights.
constexpr float kUnderMarker = 0.05f;

// The wind marker of seat s: markers 0..3 show the winds of seats 1, 4, 3, 2.
size_t windMarker(int s) { return s == 1 ? 0 : static_cast<size_t>(5 - s); }

// Where the edge of the table lies before seat s (the felt is 140 x 84), and its bar's size.
Vec3 edgeAt(int s) {
    switch (s) {
        case 1:
            return {0, 0.12f, 40.5f};
        case 2:
            return {-68.5f, 0.12f, 0};
        case 3:
            return {0, 0.12f, -40.5f};
        default:
            return {68.5f, 0.12f, 0};
    }
}
// Seats 1 and 3 lie along the x axis edges and get a bar long in x; seats 2 and 4 get one long in
// z.
Vec3 edgeSize(int s) { return s % 2 == 1 ? Vec3{124, 0.1f, 1.2f} : Vec3{1.2f, 0.1f, 78}; }

// handlesCall and call share this one map, so a button added here is both recognised and carried
// out.
const ButtonMethods<TableGuide>& methods() {
    static const ButtonMethods<TableGuide> m = {
        {"Btnactionlog", [](TableGuide& g, int) { g.toggleActionLog(); }},
        {"Btnhints", [](TableGuide& g, int) { g.toggleHints(); }},
    };
    return m;
}

// The hints shown at once: the best few discards.
constexpr size_t kHintsShown = 3;

// A cheap sign that the visible tiles have changed, compared by showHints. It is a plain total and
// does not tell which tiles they are.
size_t tilesInView(const AllCsrd& table) {
    size_t n = 0;
    for (int s = 1; s <= 4; ++s) {
        n += table.seat(Seat(s)).throwlist.size();
        for (const auto& meld : table.seat(Seat(s)).openlist) n += meld.size();
    }
    return n;
}

}  // namespace

// Objects that are not found stay null, which is why the methods below test their pointers;
// without a table, update does nothing. The call-outs start at seat 2 because the human's own
// moves get no bubble.
void TableGuide::start() {
    Scene& scene = platform().scene();
    SceneObject* card = scene.find("AllCard");
    table_ = card ? card->get<AllCsrd>() : nullptr;
    waits_ = scene.find("Canvas/Waits");
    hints_ = scene.find("Canvas/Hints");
    minimum_ = scene.find("Gametypefan");
    logPanel_ = scene.find("Canvas/Actionlog");
    turnLight_ = scene.find("Turnlight");
    turnEdge_ = scene.find("Turnedge");
    for (int s = 2; s <= 4; ++s)
        callouts_[static_cast<size_t>(s)] = scene.find("Canvas/Callout" + std::to_string(s));
    platform().scheduler.everyFrame(&object(), [this] { update(); });
}

bool TableGuide::handlesCall(std::string_view method) const { return methods().count(method) > 0; }

bool TableGuide::call(std::string_view method, int arg) {
    return callButton(methods(), *this, method, arg);
}

void TableGuide::toggleActionLog() {
    if (!logPanel_) return;
    logPanel_->setActive(!logPanel_->active());
    logChanged_ = true;
}

// Calls update at once so that the hints appear or vanish with the tap instead of at the next
// frame.
void TableGuide::toggleHints() {
    platform().settings.discardHints = !platform().settings.discardHints;
    platform().settingsChanged();
    update();
}

// The guard on seat 1 comes before everything that reads a seat. followActions runs before showLog
// so that a line added now is written in the same frame.
void TableGuide::update() {
    if (!table_ || !table_->seats.Allplayers[1]) return;
    followActions();
    showLog();
    markTurn();
    showWaits();
    showHints();
    showMinimum();
    shrinkReadyMarkers();
}

// A hand is in play from the end of the deal until its result panel comes up.
bool TableGuide::handInPlay() const {
    // The phase also leaves `playing` while the item panel is open, so this can turn false and
    // true again within one hand. A null scrollview counts as a panel that is not up.
    return table_->turn.gamestate == TablePhase::playing &&
           !(table_->ui.scrollview && table_->ui.scrollview->active());
}

void TableGuide::followActions() {
    if (!handInPlay()) {
        following_ = false;
        hideCallouts();
        return;
    }
    // The first frame in play only records where the seats stand. Comparing with snapshots from
    // before the break would report the deal itself as moves.
    if (!following_) {
        // A new hand starts with empty discard rows: its log starts empty too.
        size_t discards = 0;
        for (int s = 1; s <= 4; ++s) {
            seen_[static_cast<size_t>(s)] = snapshot(table_->seat(Seat(s)));
            discards += table_->seat(Seat(s)).throwlist.size();
        }
        // Discards already on the table mean that a hand is being resumed, so its log is kept.
        if (discards == 0 && !log_.empty()) {
            log_.clear();
            logChanged_ = true;
        }
        following_ = true;
        return;
    }
    const double now = platform().scheduler.now();
    for (int s = 1; s <= 4; ++s) {
        SeatSnapshot& before = seen_[static_cast<size_t>(s)];
        const SeatSnapshot after = snapshot(table_->seat(Seat(s)));
        // Several actions can come from one look. Each replaces the seat's bubble text, so the
        // last one stays visible, while the log receives them all except draws.
        for (const SeenAction& a : actionsBetween(Seat(s), before, after, table_->seat(Seat(s)))) {
            if (!Seat(s).isHuman()) showCallout(Seat(s), callout(a));
            if (a.action != SeatAction::draw) addLog(logLine(a));
        }
        // `before` refers into seen_, so this stores the new baseline. It has to follow the
        // comparison, or no move would ever be found.
        before = after;
    }
    for (int s = 2; s <= 4; ++s) {
        SceneObject* c = callouts_[static_cast<size_t>(s)];
        if (c && c->active() && now - calloutAt_[static_cast<size_t>(s)] >= kCalloutSeconds)
            c->setActive(false);
    }
}

// The time is renewed even when the text is the same, so a repeated call gets its full showing
// time.
void TableGuide::showCallout(Seat seat, const std::string& text) {
    SceneObject* c = callouts_[static_cast<size_t>(seat.number())];
    if (!c) return;
    setTextIf(*c, text);
    setActiveIf(*c, true);
    calloutAt_[static_cast<size_t>(seat.number())] = platform().scheduler.now();
}

void TableGuide::hideCallouts() {
    for (SceneObject* c : callouts_)
        if (c) setActiveIf(*c, false);
}

void TableGuide::addLog(const std::string& line) {
    log_.push_back(line);
    while (log_.size() > kLogLines) log_.pop_front();
    logChanged_ = true;
}

void TableGuide::showLog() {
    if (!logPanel_ || !logChanged_) return;
    logChanged_ = false;
    // Line0 holds the oldest kept entry. Lines past the end of the log are blanked, which removes
    // the text of an earlier hand.
    for (size_t k = 0; k < kLogLines; ++k)
        if (SceneObject* line = logPanel_->find("Line" + std::to_string(k)))
            setTextIf(*line, k < log_.size() ? log_[k] : "");
}

// Seat 0 stands for no turn and switches both marks off. Light and edge are placed only when the
// seat changes; for seat 2 the light goes to wind marker 5 - 2 = 3. Without a marker the light
// stays off, but the edge bar still shows.
void TableGuide::markTurn() {
    const int s = handInPlay() ? table_->turn.activeplayer : 0;
    if (s == markedSeat_) return;
    markedSeat_ = s;
    const bool shown = s >= 1 && s <= 4;
    SceneObject* marker = shown ? table_->ui.bosswind[windMarker(s)] : nullptr;
    if (turnLight_) {
        turnLight_->setActive(shown && marker);
        if (shown && marker) {
            const Vec3 p = marker->position();
            turnLight_->setPosition({p.x, p.y - kUnderMarker, p.z});
            turnLight_->setRotation(marker->rotation());
        }
    }
    if (turnEdge_) {
        turnEdge_->setActive(shown);
        if (shown) {
            turnEdge_->setPosition(edgeAt(s));
            turnEdge_->setScale(edgeSize(s));
        }
    }
}

void TableGuide::showWaits() {
    if (!waits_) return;
    const player& me = table_->seat(kHumanSeat);
    if (me.listenind != 3 || !handInPlay()) {
        setActiveIf(*waits_, false);
        return;
    }
    std::vector<WaitShown> list;
    for (int face : distinctWaits(me.listenlist))
        list.push_back({face, table_->findremaincard(Face(face))});
    // Filled before it is made active, so the panel does not come up with old waits.
    fillWaits(*waits_, list);
    setActiveIf(*waits_, true);
}

// In the human's turn to discard, before he has declared, when he wants them.
void TableGuide::showHints() {
    if (!hints_) return;
    const player& me = table_->seat(kHumanSeat);
    // A hand about to discard holds 14 tiles less 3 per meld, so 14, 11, 8, 5 or 2, each leaving 2
    // when divided by 3. A hand of 13 leaves 1 and gets no hints.
    const bool wanted = platform().settings.discardHints && handInPlay() &&
                        table_->turn.activeplayer == 1 && table_->turn.player1turn == 1 &&
                        me.listenind != 3 && me.handlist.size() % 3 == 2;
    if (!wanted) {
        setActiveIf(*hints_, false);
        // A hand that passes the test above has at least two tiles, so an empty remembered hand
        // forces fresh hints next time.
        hintedHand_.clear();
        return;
    }
    const size_t view = tilesInView(*table_);
    // The hints are worked out again only when the hand or the count of visible tiles differs, not
    // every frame.
    if (me.handlist != hintedHand_ || view != hintedView_) {
        std::vector<DiscardHint> hints = humanHints(*table_);
        if (hints.size() > kHintsShown) hints.resize(kHintsShown);
        fillHints(*hints_, hints);
        hintedHand_ = me.handlist;
        hintedView_ = view;
    }
    setActiveIf(*hints_, true);
}

// The minimum fan of the table written as a number: its picture is a dots tile.
void TableGuide::showMinimum() {
    if (minimum_) setTextIf(*minimum_, std::to_string(table_->scoring.fanrequired) + "番起糊");
}

// For each bubble, readyShownAt_ holds the time it was first seen raised, or -1 while it is not,
// and fullSize_ holds its scale at that moment.
void TableGuide::shrinkReadyMarkers() {
    SceneObject* bubbles[] = {table_->ui.P1listen, table_->ui.P2listen, table_->ui.P3listen,
                              table_->ui.P4listen};
    const double now = platform().scheduler.now();
    for (size_t k = 0; k < 4; ++k) {
        SceneObject* b = bubbles[k];
        if (!b) continue;
        if (b->position().y != kBubbleUpHeight) {
            // The full scale is put back once the bubble leaves its raised height. Otherwise the
            // next raising would record the shrunken scale as full, and the marker would get
            // smaller each time.
            if (readyShownAt_[k] >= 0) b->setScale(fullSize_[k]);
            readyShownAt_[k] = -1;
            continue;
        }
        if (readyShownAt_[k] < 0) {
            readyShownAt_[k] = now;
            fullSize_[k] = b->scale();
        } else if (now - readyShownAt_[k] >= TalkScript::kShownSeconds &&
                   b->scale() == fullSize_[k]) {
            // Runs once per raising: after shrinking, for example from 1 to 0.4, the scale no
            // longer equals the recorded full size. Depth is left as it was.
            const Vec3 full = fullSize_[k];
            b->setScale({full.x * kMarkerShrink, full.y * kMarkerShrink, full.z});
        }
    }
}

}  // namespace hk
