/*
 * Connects hand recording to the screen: it opens the store, lets a HandRecorder save finished
 * hands into it, and adds a records button to the menu scene and a replay button to the result
 * panel. The statistics panel is rebuilt from the store each time it opens and leads to the
 * viewer. The viewer builds its picture slots once; show then fills them for a given number of
 * applied events, and buttons and keys move by calling show again. sceneLoaded must run after each
 * scene change, because the viewer pointer belongs to the scene that made it.
 */
#include "records/records_ui.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/runtime.hpp"
#include "records/hand_recorder.hpp"
#include "records/hand_stats.hpp"
#include "records/record_store.hpp"
#include "records/table_view.hpp"

namespace hk::records {

namespace {

constexpr Vec3 kWhite{1, 1, 1};
constexpr Vec3 kGold{0.93f, 0.76f, 0.32f};
constexpr Vec3 kButtonBlue{0.25f, 0.4f, 0.6f};
constexpr Vec3 kButtonGrey{0.35f, 0.38f, 0.36f};
// These counts fit the columns laid out in buildViewer: 14 hand tiles 40 apart from x 220 end
// before the melds at 800, and 16 meld tiles 25 apart from there end at 1199, inside the row's
// 1200. Changing a count means checking its neighbours.
constexpr size_t kHandSlots = 14, kMeldSlots = 16, kDiscardSlots = 30, kFlowerSlots = 8;
constexpr int kListedHands = 6;
constexpr int kListedDays = 3;

// The parent owns the new object; the pointer returned is borrowed and ends with the object.
SceneObject* add(SceneObject& parent, const std::string& name, const std::string& shape,
                 const Rect& rect) {
    auto obj = std::make_unique<SceneObject>(name);
    obj->onScreen = true;
    obj->shape = shape;
    obj->setRect(rect);
    return parent.addChild(std::move(obj));
}

SceneObject* text(SceneObject& parent, const std::string& name, const Rect& rect,
                  const std::string& words, int size, Vec3 colour = kWhite,
                  const std::string& align = "left") {
    SceneObject* t = add(parent, name, "text", rect);
    t->setLabel({words, size, colour, align});
    return t;
}

SceneObject* button(SceneObject& parent, const std::string& name, const Rect& rect,
                    const std::string& words, std::function<void()> click,
                    Vec3 colour = kButtonBlue) {
    SceneObject* b = add(parent, name, "button", rect);
    b->color = colour;
    b->setLabel({words, 24, kWhite, "center"});
    b->onClick = std::move(click);
    return b;
}

// Takes a fraction, not a percentage: 0.253 gives "25.3%".
std::string percent(double share) {
    char out[16];
    std::snprintf(out, sizeof out, "%.1f%%", 100 * share);
    return out;
}

std::string fixed1(double v) {
    char out[16];
    std::snprintf(out, sizeof out, "%.1f", v);
    return out;
}

// One line per day, so the self-draw and deal-in rates that tallyText shows over two lines are
// left out.
std::string dayText(const HandTally& t) {
    return std::to_string(t.hands) + " 鋪  食糊 " + std::to_string(t.wins) + " (" +
           percent(t.winRate()) + ")  自摸 " + std::to_string(t.selfDraws) + "  出銃 " +
           std::to_string(t.dealIns) + "  流局 " + std::to_string(t.drawn) + "  詐胡 " +
           std::to_string(t.falseWins) + "  平均 " + fixed1(t.meanFan()) + " 番  贏 +" +
           std::to_string(t.won) + "  輸 -" + std::to_string(t.lost);
}

std::string tallyText(const HandTally& t) {
    return std::to_string(t.hands) + " 鋪  食糊 " + std::to_string(t.wins) + " (" +
           percent(t.winRate()) + ")  自摸 " + std::to_string(t.selfDraws) + " (" +
           percent(t.selfDrawRate()) + ")  出銃 " + std::to_string(t.dealIns) + " (" +
           percent(t.dealInRate()) + ")\n流局 " + std::to_string(t.drawn) + "  詐胡 " +
           std::to_string(t.falseWins) + "  平均番數 " + fixed1(t.meanFan()) + "  贏 +" +
           std::to_string(t.won) + "  輸 -" + std::to_string(t.lost);
}

const char* const kSeatNames[4] = {"你 (座位1)", "座位2", "座位3", "座位4"};

std::string seatName(int seat) { return seat == 1 ? "你" : "座位" + std::to_string(seat); }

// An event as the viewer says it.
std::string spoken(const HandEvent& e) {
    const std::string who = seatName(e.seat);
    const std::string tiles = tileNames(e.tiles);
    if (e.kind == "deal") return "開牌: " + seatName(e.seat) + "做莊, 骰 " + std::to_string(e.dice);
    if (e.kind == "draw") return who + " 摸 " + tiles;
    if (e.kind == "replacement") return who + " 補牌 " + tiles;
    if (e.kind == "flower") return who + " 補花 " + tiles;
    if (e.kind == "discard") return who + " 打 " + tiles;
    if (e.kind == "pong") return who + " 碰 " + tiles;
    if (e.kind == "chow") return who + " 上 " + tiles;
    if (e.kind == "kong") return who + " 槓 " + tiles;
    if (e.kind == "concealedkong") return who + " 暗槓 " + tiles;
    if (e.kind == "addedkong") return who + " 加槓 " + tiles;
    if (e.kind == "ready") return who + " 聽牌";
    if (e.kind == "reshuffle") return "發寶: 打出的牌變成牌牆";
    if (e.kind == "drawn") return "流局";
    if (e.kind == "win") {
        std::string line = who + (e.falseWin ? " 詐胡 " : " 食糊 ") + std::to_string(e.fan) + " 番";
        // A win with no discarder (from 0) reads as self-drawn even if the flag is not set. Seat 3
        // winning 5 fan on seat 1's discard reads "座位3 食糊 5 番 (你 出銃)".
        line += e.selfDraw || e.from == 0 ? " (自摸)" : " (" + seatName(e.from) + " 出銃)";
        return line;
    }
    // A kind not listed above is shown by its raw word, so such a record can still be stepped
    // through.
    return who + " " + e.kind;
}

}  // namespace

// When the store is not available, store_ and recorder_ both stay empty: nothing is recorded, and
// sceneLoaded, which checks store_, adds no buttons.
RecordsUi::RecordsUi(Runtime& runtime, const std::string& storePath, int kept, Log log)
    : runtime_(runtime), log_(std::move(log)) {
    // No path: the progress store is not written (in use elsewhere, read-only, not a file), so
    // its file is left alone here too.
    if (storePath.empty()) {
        if (log_) log_("hand records are not kept: progress is not being saved");
        return;
    }
    try {
        store_ = std::make_unique<RecordStore>(storePath, false, log_);
        store_->setKept(kept);
    } catch (const std::exception& e) {
        if (log_) log_(std::string("hand records are not kept: ") + e.what());
        return;
    }
    // The store sets r.id before the record is moved into lastPlayed_, so the viewer's title can
    // show its number. A failed write is caught and logged here, so it does not reach the game
    // code that reported the end of the hand.
    recorder_ = std::make_unique<HandRecorder>(runtime_, [this](HandRecord&& r) {
        try {
            store_->add(r);
        } catch (const std::exception& e) {
            if (log_) log_(e.what());
        }
        // Kept even when the write failed: the result panel still shows this hand.
        lastPlayed_ = std::move(r);
    });
}

// Defined here, where RecordStore and HandRecorder are complete types, as their unique_ptr members
// need.
RecordsUi::~RecordsUi() = default;

bool RecordsUi::viewerOpen() const {
    // Looks the viewer up by path and compares pointers without following viewer_, so a view that
    // has gone from the scene counts as closed.
    return viewer_ && runtime_.scene().find("Canvas/Replayview") == viewer_;
}

void RecordsUi::sceneLoaded() {
    // Forgets the old pointer without destroying anything, since it belongs to the scene before.
    // lastPlayed_ is kept, so the last hand can still be replayed.
    viewer_ = nullptr;
    shown_.reset();
    if (!store_) return;
    if (runtime_.scene().name() == "0") addMenuButton();
    if (runtime_.scene().name() == "1") addResultButton();
}

void RecordsUi::addMenuButton() {
    SceneObject* canvas = runtime_.scene().find("Canvas");
    // Does nothing if the button is there already, so a second call adds no duplicate.
    if (!canvas || canvas->child("Records")) return;
    // The menu's buttons stand in one row along the bottom, centred; this one joins the row's
    // right end, and the longer row is centred again.
    std::vector<SceneObject*> row;
    for (const auto& child : canvas->children())
        if (child->shape == "button") row.push_back(child.get());
    constexpr float kGap = 30, kWidth = 160;
    // With an empty row, right + kGap is 0, so the button starts at x 0 and the shift below
    // centres it.
    float left = 0, right = -kGap;  // no row: the button alone, centred
    for (size_t i = 0; i < row.size(); ++i) {
        const Rect& r = row[i]->rect();
        // The first button sets both bounds; taking the minimum with the starting 0 would stretch
        // the row to the left edge.
        left = i == 0 ? r.x : std::min(left, r.x);
        right = i == 0 ? r.x + r.w : std::max(right, r.x + r.w);
    }
    row.push_back(button(*canvas, "Records", {right + kGap, 38, kWidth, 64}, "紀錄",
                         [this] { openStats(); }));
    // On a canvas 1280 wide with buttons covering 500 to 850, the new one covers 880 to 1040. The
    // row is then 540 wide and should start at 370, so everything moves by -130.
    const float shift = (canvas->rect().w - (right + kGap + kWidth - left)) / 2 - left;
    for (SceneObject* b : row) {
        Rect r = b->rect();
        r.x += shift;
        b->setRect(r);
    }
    // The menu's settings panel covers the menu's buttons when open, this one too.
    if (SceneObject* settings = canvas->child("Settingpanel"))
        canvas->addChild(canvas->removeChild(settings));
}

void RecordsUi::addResultButton() {
    SceneObject* panel = runtime_.scene().find("Canvas/Winpan");
    if (!panel || panel->child("Replay")) return;
    // Top right, where the panel's title line leaves room.
    const Rect r = panel->rect();
    // lastPlayed_ is read at the click, not now: the button is made when the scene loads, before
    // the hand it will show has been played. With no hand finished yet the click does nothing.
    button(*panel, "Replay", {r.w - 220, r.h - 66, 200, 52}, "睇返呢鋪", [this] {
        if (lastPlayed_) openViewer(*lastPlayed_);
    });
}

void RecordsUi::openStats() {
    SceneObject* canvas = runtime_.scene().find("Canvas");
    if (!canvas) return;
    // An open panel is replaced, so its figures are fresh and no two panels share the name.
    if (SceneObject* old = canvas->child("Recordspanel")) runtime_.scene().destroy(old);
    SceneObject* panel = add(*canvas, "Recordspanel", "panel", {140, 40, 1000, 640});
    panel->color = {0.1f, 0.12f, 0.14f};
    panel->alpha = 1;
    text(*panel, "Title", {0, 580, 1000, 50}, "紀錄 · 統計", 34, kGold, "center");

    // Reads and checks every stored row, so the figures reach back only as far as the records
    // kept.
    const std::vector<HandRecord> all = store_->all();
    const HandStatistics stats = tally(all);
    text(*panel, "Overalltitle", {40, 520, 300, 40}, "全部", 28, kGold);
    text(*panel, "Overall", {40, 440, 920, 80}, tallyText(stats.overall), 24);
    std::string modes = "各枱:";
    for (int m = 1; m <= 9; ++m)
        modes += "  " + std::to_string(m) + "號 " +
                 std::to_string(stats.overall.handsPerMode[static_cast<size_t>(m - 1)]);
    text(*panel, "Modes", {40, 400, 920, 36}, modes, 22);
    text(*panel, "Daytitle", {40, 350, 400, 40}, "每日", 28, kGold);
    std::string days = all.empty() ? "未有紀錄" : "";
    int shownDays = 0;
    // The map sorts days oldest first, so walking it backwards lists the latest days.
    for (auto day = stats.byDay.rbegin(); day != stats.byDay.rend() && shownDays < kListedDays;
         ++day, ++shownDays)
        days += (shownDays ? "\n" : "") + day->first + "  " + dayText(day->second);
    const float lines = static_cast<float>(std::max(1, shownDays));
    // The y coordinate is the bottom edge, so the box grows downwards while its top stays at 348:
    // one line puts it at 318, three lines at 258.
    text(*panel, "Days", {40, 348 - 30 * lines, 920, 30 * lines}, days, 20);

    text(*panel, "Recenttitle", {40, 236, 400, 40}, "最近幾鋪", 28, kGold);
    if (all.empty()) text(*panel, "Norecent", {40, 188, 920, 42}, "未有牌局紀錄", 20);
    const size_t first = all.size() > kListedHands ? all.size() - kListedHands : 0;
    for (size_t i = first; i < all.size(); ++i) {
        const HandRecord& r = all[i];
        // Row 0 is the newest hand, and the hands fill two columns from the top. Of 10 records,
        // index 9 is row 0 at x 40, y 188; index 4 is row 5, in the right column at x 510, y 92.
        const int row = static_cast<int>(all.size() - 1 - i);
        const float x = 40.0f + 470.0f * static_cast<float>(row % 2);
        const float y = 188.0f - 48.0f * static_cast<float>(row / 2);
        // The click keeps its own copy of the record, because the list it comes from ends with
        // this method.
        button(
            *panel, "Hand" + std::to_string(row), {x, y, 450, 42},
            "#" + std::to_string(r.id) + " " + std::to_string(r.mode) + "號枱 " +
                (r.outcome() ? spoken(*r.outcome()) : "未完"),
            [this, r] { openViewer(r); }, kButtonGrey)
            ->setFontSize(18);
    }
    // biggestFan is -1 until seat 1 has a win, so the button is left out then; a win of 0 fan
    // still counts.
    if (stats.overall.biggestFan >= 0) {
        const int64_t id = stats.overall.biggestId;
        // Holds the id alone and looks it up at the click, so nothing opens if the record has
        // since been trimmed or fails its check.
        button(*panel, "Biggest", {540, 20, 260, 56},
               "最大一鋪 " + std::to_string(stats.overall.biggestFan) + " 番", [this, id] {
                   if (std::optional<HandRecord> r = store_->find(id)) openViewer(*r);
               });
    }
    button(
        *panel, "Close", {820, 20, 150, 56}, "返回",
        [this, panel] { runtime_.scene().destroy(panel); }, kButtonGrey);
}

void RecordsUi::openViewer(const HandRecord& record) {
    // The order matters: the old view goes first, buildViewer reads shown_ for the title, and show
    // needs both the new view and the record.
    closeViewer();
    shown_ = record;
    buildViewer();
    show(0);
}

void RecordsUi::closeViewer() {
    if (viewerOpen()) runtime_.scene().destroy(viewer_);
    // Cleared even when the view was already gone, so no stale pointer stays behind. shown_ is
    // kept; show and key check viewerOpen before they use it.
    viewer_ = nullptr;
}

// Needs shown_ to be set. Makes the full set of slots here, so that stepping changes pictures
// without creating or destroying objects. The names given here, such as "Seat1" and "Hand0", are
// what show looks up, so both must change together.
void RecordsUi::buildViewer() {
    SceneObject* canvas = runtime_.scene().find("Canvas");
    if (!canvas) return;
    viewer_ = add(*canvas, "Replayview", "panel", {20, 10, 1240, 700});
    viewer_->color = {0.06f, 0.2f, 0.12f};
    viewer_->alpha = 1;  // the game under it goes on moving (the spinning marker)
    const HandRecord& r = *shown_;
    text(*viewer_, "Title", {20, 650, 1200, 44},
         "睇返呢鋪  #" + std::to_string(r.id) + "  " + std::to_string(r.mode) + "號枱  " + r.played,
         28, kGold);
    for (int s = 0; s < 4; ++s) {
        // A row without a shape of its own groups one seat's parts, which are placed relative to
        // it. Rows go down the screen by 135, from y 505 for seat 1 to 100 for seat 4.
        SceneObject* row = add(*viewer_, "Seat" + std::to_string(s + 1), "",
                               {20, 505.0f - 135.0f * static_cast<float>(s), 1200, 135});
        text(*row, "Name", {0, 100, 220, 36}, kSeatNames[s], 22, kGold);
        for (size_t k = 0; k < kHandSlots; ++k)
            add(*row, "Hand" + std::to_string(k), "image",
                {220.0f + 40.0f * static_cast<float>(k), 80, 38, 52});
        for (size_t k = 0; k < kMeldSlots; ++k)
            add(*row, "Meld" + std::to_string(k), "image",
                {800.0f + 25.0f * static_cast<float>(k), 86, 24, 33});
        for (size_t k = 0; k < kFlowerSlots; ++k)
            add(*row, "Flower" + std::to_string(k), "image",
                {20.0f + 25.0f * static_cast<float>(k), 50, 24, 33});
        for (size_t k = 0; k < kDiscardSlots; ++k)
            add(*row, "Discard" + std::to_string(k), "image",
                {240.0f + 25.0f * static_cast<float>(k), 14, 24, 33});
    }
    text(*viewer_, "Step", {20, 66, 1200, 38}, "", 22, kWhite);
    // Signed arithmetic, so a step back from 0 gives -1 and is held at 0; in size_t it would wrap
    // round and jump to the end. The buttons copy this lambda, and steps_ is read at each click.
    const auto step = [this](long by) {
        const long to = static_cast<long>(steps_) + by;
        show(to < 0 ? 0 : static_cast<size_t>(to));
    };
    button(*viewer_, "Back", {20, 12, 120, 50}, "◀ 上一步", [step] { step(-1); });
    button(*viewer_, "Forward", {150, 12, 120, 50}, "下一步 ▶", [step] { step(1); });
    for (int s = 1; s <= 4; ++s)
        button(*viewer_, "Turn" + std::to_string(s),
               {290.0f + 130.0f * static_cast<float>(s - 1), 12, 120, 50},
               "座位" + std::to_string(s),
               [this, s] { show(nextTurnOf(*shown_, steps_, Seat(s))); });
    // Asking for as many steps as there are events applies them all, the outcome included.
    button(*viewer_, "End", {830, 12, 120, 50}, "結果", [this] { show(shown_->events.size()); });
    button(
        *viewer_, "Close", {1100, 12, 120, 50}, "關閉", [this] { closeViewer(); }, kButtonGrey);
}

void RecordsUi::show(size_t steps) {
    if (!viewerOpen() || !shown_) return;
    // steps_ counts applied events: 0 is before the first, events.size() after the last. The clamp
    // here lets callers ask for one step too many without checking.
    steps_ = std::min(steps, shown_->events.size());
    // The table is worked out from the record for the step wanted, so going back needs no undoing
    // of events.
    const TableView view = viewAt(*shown_, steps_);
    for (int s = 0; s < 4; ++s) {
        SceneObject* row = viewer_->child("Seat" + std::to_string(s + 1));
        const SeatView& seat = view.seats[static_cast<size_t>(s)];
        std::string name = kSeatNames[s];
        // Dealer and actor are numbered from 1, the loop from 0.
        if (s + 1 == view.dealer) name += " 莊";
        if (seat.ready) name += " 聽";
        if (s + 1 == view.actor) name = "▶ " + name;
        row->child("Name")->setText(name);
        // Hides the slots past the last tile, so none left from an earlier step stays visible, and
        // sets a sprite only where there is a tile. Tiles beyond the slot count are not shown.
        const auto fill = [row](const std::string& slot, size_t count,
                                const std::vector<int>& tiles) {
            for (size_t k = 0; k < count; ++k) {
                SceneObject* picture = row->child(slot + std::to_string(k));
                picture->setActive(k < tiles.size());
                if (k < tiles.size()) picture->setSprite("Pic/Tiles/" + std::to_string(tiles[k]));
            }
        };
        // Melds are laid end to end with no gap: one of three tiles and one of four fill slots 0
        // to 6.
        std::vector<int> meldTiles;
        for (const auto& meld : seat.melds)
            meldTiles.insert(meldTiles.end(), meld.begin(), meld.end());
        fill("Hand", kHandSlots, seat.hand);
        fill("Meld", kMeldSlots, meldTiles);
        fill("Flower", kFlowerSlots, seat.flowers);
        fill("Discard", kDiscardSlots, seat.discards);
    }
    // Names the event applied last, at index steps_ - 1; at step 0 there is none, so the line
    // gives just the step count and the wall.
    std::string line = "第 " + std::to_string(steps_) + " / " +
                       std::to_string(shown_->events.size()) + " 步  牌牆 " +
                       std::to_string(view.wall) +
                       (steps_ > 0 ? "  " + spoken(shown_->events[steps_ - 1]) : "");
    if (steps_ == shown_->events.size()) {
        // Money and items appear only after the last event, and only for a win, false wins
        // included; an exhaustive draw adds nothing here.
        if (const HandEvent* end = shown_->outcome(); end && end->kind == "win") {
            line += "  ·  錢:";
            for (int s = 0; s < 4; ++s)
                line += " " + std::string(end->change[static_cast<size_t>(s)] >= 0 ? "+" : "") +
                        std::to_string(end->change[static_cast<size_t>(s)]);
            // The first item is written apart so that commas fall between items and not before
            // them.
            if (!end->items.empty()) line += "  ·  " + end->items.front();
            for (size_t i = 1; i < end->items.size(); ++i) line += ", " + end->items[i];
        }
    }
    viewer_->child("Step")->setText(line);
}

bool RecordsUi::key(const std::string& name) {
    // Returns false for any key while the viewer is closed, and for keys it does not use while
    // open, so the caller can tell which keys were taken.
    if (!viewerOpen()) return false;
    if (name == "Left") {
        // steps_ is unsigned, so 0 is handled apart rather than being lowered.
        show(steps_ > 0 ? steps_ - 1 : 0);
    } else if (name == "Right") {
        show(steps_ + 1);
    } else if (name == "Home") {
        show(0);
    } else if (name == "End") {
        show(shown_->events.size());
    } else if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') {
        // Digits 1 to 4 do the same as the seat buttons. The length test keeps a longer name that
        // merely starts with such a digit from matching.
        show(nextTurnOf(*shown_, steps_, Seat(name[0] - '0')));
    } else if (name == "Escape") {
        closeViewer();
    } else {
        return false;
    }
    return true;
}

}  // namespace hk::records
