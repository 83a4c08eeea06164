#include "sim/table_sim.hpp"

#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "platform/data_dir.hpp"
#include "progress/register.hpp"
#include "sim/win_choice.hpp"
#include "table/register.hpp"
#include "table/rules/ai.hpp"
#include "table/rules/fan_items.hpp"
#include "table/rules/win_split.hpp"

namespace hk::sim {

namespace {

// Whether the path's last part (after its last '/') is `clip`: read from the end, since every
// call and discard plays a clip and only the two win calls matter here.
// Character by character: the clips are two characters long, too short for a library compare.
bool namesClip(std::string_view path, std::string_view clip) {
    if (path.size() < clip.size()) return false;
    const size_t start = path.size() - clip.size();
    for (size_t i = 0; i < clip.size(); ++i)
        if (path[start + i] != clip[i]) return false;
    return start == 0 || path[start - 1] == '/';
}

}  // namespace

void SilentAudio::playOneShot(const std::string& path, float) {
    if (namesClip(path, "38")) lastWinCall = 38;
    if (namesClip(path, "39")) lastWinCall = 39;
}

TableSim::TableSim(int mode, uint64_t seed, const SimOptions& simOptions)
    : mode_(mode), runtime_(options(seed, audio_)) {
    registerProgressBehaviours(runtime_.registry());
    registerTableBehaviours(runtime_.registry());
    runtime_.loadScene("boot");
    Scene& boot = runtime_.scene();
    progress_ = boot.find("AllGameData")->get<Allgamedatanodestory>();
    progress_->gamemodei = mode;
    takeEveryWin_ = simOptions.takeEveryWin;
    refill_ = simOptions.refill;
    startMoney_ = progress_->money;
    if (simOptions.stock)
        for (size_t i = 0; i < 6; ++i) progress_->alltools[i][2] = (*simOptions.stock)[i];
    runtime_.loadScene("1");
    Scene& scene = runtime_.scene();
    table_ = scene.find("AllCard")->get<AllCsrd>();
    table_->seats.seatpolicy = simOptions.computers;
    start_ = scene.find("Canvas/Start");
    owner_ = scene.find("Canvas/Owner");
    ownerThrow_ = scene.find("Canvas/Ownerthrow");
    eat_ = scene.find("Canvas/Eat");
    pass_ = scene.find("Canvas/Pass");
    listen_ = scene.find("Canvas/Listen");
    for (const char* claim :
         {"Canvas/Steel", "Canvas/Collide", "Canvas/UP1", "Canvas/UP2", "Canvas/UP3"})
        claims_.push_back(scene.find(claim));
    for (const char* kong : {"Canvas/DSteel1", "Canvas/ASteel"})
        ownKongs_.push_back(scene.find(kong));
    toolOfferPass_ = scene.find("Canvas/Pan1/Pass");
    resultPanel_ = scene.find("Canvas/Winpan");
    nextHand_ = scene.find("Canvas/Winpan/Next");
    for (int seat = 1; seat <= 4; ++seat)
        resultLines_[seat - 1] =
            scene.find("Canvas/Winpan/Detail/Seat" + std::to_string(seat) + "v4");
    // The device keeps only its recent lines; the hand's scored items are gathered as they
    // are logged, so that no length of run can shift them away.
    runtime_.device().logSink = [this](const std::string& line) {
        if (isItemName(line)) handItems_.push_back(line);
    };
    if (simOptions.seatOne != SeatPolicy::table)
        policy_ = std::make_unique<PolicyPilot>(scene, *table_, simOptions.seatOne,
                                                [this](SceneObject* o) { return press(o); });
    if (simOptions.autopilot == Autopilot::items)
        items_ = std::make_unique<ItemAutopilot>(scene, *table_, seed,
                                                 [this](SceneObject* o) { return press(o); });
}

std::optional<HandRecord> TableSim::playHand() {
    if (stop_ != SimStop::none) return std::nullopt;
    refilledNow_ = false;
    if (hands_ > 0 && progress_->money <= 0) {
        if (!refill_) {
            stop_ = SimStop::bankrupt;
            return std::nullopt;
        }
        progress_->money = startMoney_;
        ++refills_;
        refilledNow_ = true;
    }
    const std::array<int64_t, 4> before = money();
    const double began = runtime_.scheduler().now();
    handItems_.clear();
    audio_->lastWinCall = 0;
    if (hands_ == 0) {
        press(start_);
    } else {
        progress_->enery = 8;  // the run measures play, not meals
        press(nextHand_);
    }
    ++hands_;
    // A hand that did not begin (the panel is still up) would repeat the last one.
    if (shown(resultPanel_) || !playToResult()) {
        stop_ = SimStop::stalled;
        return std::nullopt;
    }
    return record(before, runtime_.scheduler().now() - began);
}

Runtime::Options TableSim::options(uint64_t seed, SilentAudio*& audio) {
    Runtime::Options o;
    o.seed = seed;
    o.sceneDir = gameDataDir() + "/scenes";
    o.store = std::make_unique<MemoryStore>();
    // A run over many seeds makes one table after another, each loading the same two scenes.
    o.keepSceneDefinitions = true;
    auto silent = std::make_unique<SilentAudio>();
    audio = silent.get();
    o.audio = std::move(silent);
    return o;
}

bool TableSim::press(SceneObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    const uint64_t version = runtime_.scene().version();
    const size_t pending = runtime_.scheduler().pending();
    runtime_.tap(control);
    return runtime_.scene().version() != version || runtime_.scheduler().pending() != pending;
}

void TableSim::runToQuiet() {
    runtime_.scheduler().runWhileDueWithin(kQuietHorizon, [this] { runtime_.afterEvent(); });
}

// Runs the hand, answering every prompt, until the result panel shows. False when the table
// waits for something the autopilot cannot give, or keeps asking without the hand moving on.
bool TableSim::playToResult() {
    for (int answers = 0; answers < kMaxAnswersPerHand; ++answers) {
        runToQuiet();
        if (shown(resultPanel_)) return true;
        if (!answerPrompt()) return false;
    }
    return false;
}

// One answer to what the table waits for: the items when their moment has come (or go on
// without them), throw the dice, take a win, declare ready, claim the discard as a computer
// seat of the Hong Kong table would (kong, then pong, then the first chow), make his own
// kong, discard in his turn, or let the moment go.
bool TableSim::answerPrompt() {
    if (items_ && items_->act(moment())) return true;
    if (press(toolOfferPass_) || press(owner_) || press(ownerThrow_)) return true;
    if (policy_) return policy_->answer();
    if (shown(eat_)) {
        if ((takeEveryWin_ || winReachesMinimum(*table_)) && press(eat_)) return true;
        return press(pass_);
    }
    if (declareReady() || pressFirst(claims_)) return true;
    if (table_->turn.player1turn == 1) return pressFirst(ownKongs_) || discard();
    return press(pass_);
}

bool TableSim::pressFirst(const std::vector<SceneObject*>& controls) {
    for (SceneObject* c : controls)
        if (press(c)) return true;
    return false;
}

// The ready button, then the option whose button shows the most unseen tiles (the first of
// equals, as the computer seats choose).
bool TableSim::declareReady() {
    SceneObject* best = nullptr;
    int bestUnseen = -1;
    // The option buttons the table has put on the canvas, in the order they stand there.
    for (SceneObject* button : table_->ui.listenbtns) {
        if (!button->activeInHierarchy()) continue;
        const int unseen = shownNumber(*button);
        if (unseen > bestUnseen) {
            best = button;
            bestUnseen = unseen;
        }
    }
    return press(best) || press(listen_);
}

// The number an option button shows: its first text.
int TableSim::shownNumber(const SceneObject& o) {
    if (o.label()) return std::atoi(o.label()->text.c_str());
    for (const auto& child : o.children())
        if (child->label()) return std::atoi(child->label()->text.c_str());
    return 0;
}

// Tells the human's turns apart: the hand and the discards made so far.
long TableSim::moment() const {
    long discards = 0;
    for (int s = 1; s <= 4; ++s)
        discards += static_cast<long>(table_->seat(Seat(s)).throwlist.size());
    return hands_ * 1000L + discards;
}

bool TableSim::discard() {
    player& human = table_->seat(kHumanSeat);
    const DiscardContext context{human.poswind, table_->turn.wind, table_->turn.cardjustupped, {}};
    const int pos = AI1(human.handlist, context);
    if (pos < 0) return false;
    return press(table_->wall.allcards[human.handlist[pos]]);
}

std::array<int64_t, 4> TableSim::money() const {
    return {progress_->money, table_->seat(Seat(2)).playermoney, table_->seat(Seat(3)).playermoney,
            table_->seat(Seat(4)).playermoney};
}

HandRecord TableSim::record(const std::array<int64_t, 4>& before, double seconds) {
    const AllCsrd& t = *table_;
    HandRecord r;
    r.hand = hands_;
    r.mode = mode_;
    r.dealer = t.turn.boss;
    r.wind = t.turn.wind;
    r.cook = t.turn.cook;
    r.win = t.turn.activeplayer != 0;
    if (r.win) readWin(r);
    // Flower wins need no complete hand; every other win must hold one.
    if (r.win && t.turn.laststep < 40 && r.winner >= 1 && r.winner <= 4)
        r.incompleteWin = !completeHand(t.seat(Seat(r.winner)).handlist, t.rules());
    r.refilled = refilledNow_;
    r.money = money();
    for (size_t i = 0; i < 4; ++i) r.delta[i] = r.money[i] - before[i];
    r.wallLeft = static_cast<int>(t.wall.backlist.size());
    r.tiles.wall = r.wallLeft;
    for (int s = 1; s <= 4; ++s) {
        const player& p = t.seat(Seat(s));
        r.tiles.hands += static_cast<int>(p.handlist.size());
        r.tiles.flowers += static_cast<int>(p.flowerlist.size());
        for (const auto& meld : p.openlist) r.tiles.melds += static_cast<int>(meld.size());
        for (int tile : p.throwlist) r.tiles.discards += tile >= 0 ? 1 : 0;
        r.turns += static_cast<int>(p.throwlist.size());
    }
    r.gameSeconds = seconds;
    return r;
}

// The win as the result panel tells it: each seat's last line names the winner, how he won
// and the fan, and the seat that paid for the discard. A false win's line says neither; the
// last win call heard tells how it was won, and a won discard leaves its discarder in
// `loseplayer`. The scored items are the names the count writes to the log.
void TableSim::readWin(HandRecord& r) {
    r.winner = table_->turn.activeplayer;
    for (int seat = 1; seat <= 4; ++seat) {
        const SceneObject* line = resultLines_[seat - 1];
        const std::string text = line && line->label() ? line->label()->text : "";
        if (readFan(text, "自摸: ", r.fan)) {
            r.winner = seat;
            r.selfDraw = true;
        } else if (readFan(text, "食胡: ", r.fan)) {
            r.winner = seat;
        } else if (readFan(text, "詐胡! 只有 ", r.fan)) {
            r.winner = seat;
            r.falseWin = true;
        } else if (text.rfind("出銃: ", 0) == 0) {
            r.discarder = seat;
        }
    }
    if (r.falseWin) {
        r.selfDraw = audio_->lastWinCall == 38;
        r.discarder = r.selfDraw ? 0 : table_->scoring.loseplayer;
    }
    r.items = handItems_;
}

bool TableSim::readFan(const std::string& text, const std::string& prefix, int& fan) {
    if (text.rfind(prefix, 0) != 0) return false;
    fan = std::atoi(text.c_str() + prefix.size());
    return true;
}

bool TableSim::isItemName(const std::string& line) {
    // Every log line is asked: the names of all the tables, gathered once.
    static const std::unordered_set<std::string_view> names = [] {
        std::unordered_set<std::string_view> all;
        const auto add = [&all](const auto& table) {
            for (const FanItem& item : table)
                if (item.number > 0) all.insert(item.code);
        };
        add(kHkFanItems);
        add(kGdFanItems);
        add(kThirdFanItems);
        return all;
    }();
    return names.contains(line);
}

}  // namespace hk::sim
