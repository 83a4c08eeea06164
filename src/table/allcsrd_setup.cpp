// Table setup: bindings, game mode, seats, claim orders, tile table and voices.
#include <string>

#include "platform/platform.hpp"
#include "platform/scene_lookup.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/find_progress.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/talk_script.hpp"

namespace hk {

namespace {

// One row of the mode table. applyGameMode copies its two numbers into scoring and hands the
// picture path to the rule sign.
struct GameMode {
    int hkorgd;
    int fanrequired;
    const char* rulepicture;
};

// Rule set, minimum fan and rule picture of the table modes 1..9.
constexpr std::array<GameMode, 9> kGameModes{{
    {1, 0, "Pic/hk1"},
    {2, 0, "Pic/hk2"},
    {2, 3, "Pic/hk2"},
    {3, 0, "Pic/gd1"},
    {3, 3, "Pic/gd1"},
    {4, 0, "Pic/gd2"},
    {4, 5, "Pic/gd2"},
    {5, 0, "Pic/table5"},
    {5, 5, "Pic/table5"},
}};

}  // namespace

// Runs in a fixed order: ui.gamedatas is looked up first because the energy charge, the game mode
// and the voice choice all read it, and bindScene fills the piece tables before the decorating
// flower is picked.
void AllCsrd::start() {
    ui.alldata = bind("AllGameData");
    ui.gamedatas = &findProgress(platform().scene());
    ui.energyval = bind("Canvas/Pan0/Energy/Energyi");
    ui.moneyval = bind("Canvas/Pan0/Energy/Moneyi");

    // Sitting down at the table costs one unit of energy, saved at once.
    ui.gamedatas->enery -= 1;
    // This pays for the first hand only; checknextcook takes and saves one unit before each later
    // one.
    ui.gamedatas->saveenery();
    ui.energyval->setText(std::to_string(ui.gamedatas->enery));
    ui.moneyval->setText(std::to_string(ui.gamedatas->money));

    applyGameMode();
    // The player's 電腦強度 setting: the strong policy plays the three computer seats.
    if (platform().settings.computerStrength == ComputerStrength::strong)
        seats.seatpolicy = {SeatPolicy::table, SeatPolicy::table, SeatPolicy::strong,
                            SeatPolicy::strong, SeatPolicy::strong};

    items.cardselectedcount = 0;
    // Seats are numbered 1 to 4, so 0 means that no dealer has been chosen yet.
    turn.boss = 0;
    turn.player1turn = 0;
    // nextcook moves the wind on after every four hands and wraps from 4 back to 1.
    turn.wind = 1;

    // The unique_ptrs own the players. Assigning new ones destroys those of an earlier start, so
    // the raw pointers in Allplayers have to be refilled straight afterwards.
    seats.Player1 = std::make_unique<player>(kHumanSeat);
    seats.Player2 = std::make_unique<player>(Seat(2));
    seats.Player3 = std::make_unique<player>(Seat(3));
    seats.Player4 = std::make_unique<player>(Seat(4));
    // Indexed directly by seat number, 1 to 4. Slot 0 only repeats seat 1 to fill the place, so a
    // loop over all five entries would meet the human twice.
    seats.Allplayers = {seats.Player1.get(), seats.Player1.get(), seats.Player2.get(),
                        seats.Player3.get(), seats.Player4.get()};

    options.forlisten.clear();
    readyRules_ = -1;
    bindScene();
    buildCheckPlayers();
    wall.allcardarray = buildTileTable();
    scoring.checkarray = buildCheckArray();
    scoring.precomplete = buildPrecomplete();

    // Until the first shuffle lays the wall, one enlarged flower decorates the table.
    const int flower = platform().device.random().range(kFirstFlower, kTileCount);
    piece(flower).setScale({20, 30, 2});
    piece(flower).setPosition({-50, 3, 20});

    // A borrowed pointer to the platform's audio. playVoice dereferences it unchecked, so no voice
    // may be played before this point.
    ui.audioSource = &platform().audio;
    loadVoices();
}

// Turns the saved mode into the rule set and minimum fan. A mode outside 1 to 9 leaves both at 0
// and the rule picture as the scene has it, while the fan picture is still set.
void AllCsrd::applyGameMode() {
    const int mode = ui.gamedatas->gamemodei;
    SceneObject* ruleimg = bind("Gametypeimg");
    scoring.hkorgd = 0;
    scoring.fanrequired = 0;
    if (mode >= 1 && mode <= static_cast<int>(kGameModes.size())) {
        // Modes count from 1 and rows from 0: mode 7 reads row 6, giving hkorgd 4, a minimum of 5
        // fan and "Pic/gd2".
        const GameMode& m = kGameModes[mode - 1];
        scoring.hkorgd = m.hkorgd;
        scoring.fanrequired = m.fanrequired;
        ruleimg->setSprite(m.rulepicture);
    }
    bind("Gametypefan")->setSprite("Pic/UI/" + std::to_string(scoring.fanrequired));
}

// The lookup yields a reference, so the pointer is never null and callers use it without a check.
SceneObject* AllCsrd::bind(std::string_view path) const {
    return &findObject(platform().scene(), path);
}

void AllCsrd::bindScene() {
    wall.allcards.assign(kTileCount, nullptr);
    for (int j = 0; j < kTileCount; ++j) {
        // The scene must hold one object per tile, named from Card0 upwards, each carrying a
        // BoxPosition.
        BoxPosition& piece =
            findBehaviour<BoxPosition>(platform().scene(), "Card" + std::to_string(j));
        // Both tables share the tile number as index: boxes_ keeps the behaviour, allcards the
        // scene object it belongs to.
        boxes_[j] = &piece;
        wall.allcards[j] = &piece.object();
    }

    ui.Buttonstart = bind("Canvas/Start");
    ui.Buttonboss = bind("Canvas/Owner");
    ui.Buttonboss2 = bind("Canvas/Ownerthrow");
    ui.Buttonsteel = bind("Canvas/Steel");
    ui.Buttonasteel = bind("Canvas/ASteel");
    ui.Buttoncoll = bind("Canvas/Collide");
    ui.Buttonup1 = bind("Canvas/UP1");
    ui.Buttonup2 = bind("Canvas/UP2");
    ui.Buttonup3 = bind("Canvas/UP3");
    ui.Btnup1p1 = bind("Canvas/UP1/U1p1");
    ui.Btnup1p2 = bind("Canvas/UP1/U1p2");
    ui.Btnup1p3 = bind("Canvas/UP1/U1p3");
    // The children under UP2 and UP3 are also called U1p1 to U1p3, so only the full path tells the
    // three groups apart.
    ui.Btnup2p1 = bind("Canvas/UP2/U1p1");
    ui.Btnup2p2 = bind("Canvas/UP2/U1p2");
    ui.Btnup2p3 = bind("Canvas/UP2/U1p3");
    ui.Btnup3p1 = bind("Canvas/UP3/U1p1");
    ui.Btnup3p2 = bind("Canvas/UP3/U1p2");
    ui.Btnup3p3 = bind("Canvas/UP3/U1p3");
    ui.Buttondsteel1 = bind("Canvas/DSteel1");
    ui.Buttondsteel2 = bind("Canvas/DSteel2");
    ui.Buttondsteel3 = bind("Canvas/DSteel3");
    ui.Buttoneat = bind("Canvas/Eat");
    ui.Buttonlisten = bind("Canvas/Listen");
    ui.Buttonpass = bind("Canvas/Pass");
    ui.maincanvas = bind("Canvas");
    ui.scrollview = bind("Canvas/Winpan");
    ui.scroolview = bind("Canvas/Winpan/ScrollView/Viewport/Content");
    ui.scrolltext = bind("Canvas/Winpan/Detail");
    ui.drawnHandText = bind("Canvas/Winpan/NocardT");
    ui.listfanpic.clear();
    // Makes showFanPictures place the first result panel's pictures at the left edge; it then
    // clears the flag, and later panels are shifted right.
    scoring.firstgame = 1;
    ui.scrollview->setActive(false);
    // Canvas/Start is left out of this list, so its visibility stays as the scene has it.
    for (SceneObject* b :
         {ui.Buttonboss, ui.Buttonboss2, ui.Buttonsteel, ui.Buttonasteel, ui.Buttoncoll,
          ui.Buttonup1, ui.Buttonup2, ui.Buttonup3, ui.Buttoneat, ui.Buttonlisten, ui.Buttonpass,
          ui.Buttondsteel1, ui.Buttondsteel2, ui.Buttondsteel3})
        b->setActive(false);

    ui.line1 = bind("Line1");
    ui.line2 = bind("Line2");
    ui.trace = bind("Trace");
    ui.trace2 = bind("Trace2");
    ui.diceobj1 = bind("Dice1");
    ui.diceobj2 = bind("Dice2");
    ui.diceobj3 = bind("Dice3");
    ui.windobj = bind("Wind");
    ui.bossobj = bind("Boss");
    for (int k = 0; k < 4; ++k) ui.bosswind[k] = bind("Bosswind" + std::to_string(k + 1));
    ui.Ownerimg = bind("Ownerimg");
    ui.Fillflower1 = bind("Fillflower1");
    ui.Fillflower2 = bind("Fillflower2");
    ui.P1talkflower = bind("Flower1");
    ui.P2talkflower = bind("Flower2");
    ui.P3talkflower = bind("Flower3");
    ui.P4talkflower = bind("Flower4");
    ui.P1listen = bind("Listen1");
    ui.P2listen = bind("Listen2");
    ui.P3listen = bind("Listen3");
    ui.P4listen = bind("Listen4");
    ui.P2talkup = bind("UpP2");
    ui.P2talkcol = bind("CollideP2");
    ui.P2talksteel = bind("SteelP2");
    ui.P3talkup = bind("UpP3");
    ui.P3talkcol = bind("CollideP3");
    ui.P3talksteel = bind("SteelP3");
    ui.P4talkup = bind("UpP4");
    ui.P4talkcol = bind("CollideP4");
    ui.P4talksteel = bind("SteelP4");
    ui.listenbtns.clear();
    ui.eatencards.clear();

    ui.pannofood = bind("Canvas/Pannofood");
    ui.usetoolbtn = bind("Canvas/Pan1/Usetool");
    ui.notusetoolbtn = bind("Canvas/Pan1/Pass");
    ui.continbtn = bind("Canvas/Pan1/Contin");
    ui.pantools = bind("Canvas/Pan1/Toolpanel");
    for (int k = 0; k < 6; ++k)
        ui.pantoolbtn[k] = bind("Canvas/Pan1/Toolpanel/Btn" + std::to_string(k + 1));
    ui.pantooltext.clear();
    // Takes direct children only, in scene order, so the order of the texts in the panel decides
    // their index here.
    for (const auto& child : ui.pantools->children())
        if (child->shape == "text") ui.pantooltext.push_back(child.get());
    ui.panselectcard = bind("Canvas/Pan1/Selectcard");
    ui.panmglass = bind("Canvas/Pan1/Mglasspan");
    ui.panbadhand = bind("Canvas/Pan1/Bhandpan");
    for (SceneObject* p : {ui.pannofood, ui.usetoolbtn, ui.notusetoolbtn, ui.continbtn, ui.pantools,
                           ui.panselectcard, ui.panmglass, ui.panbadhand})
        p->setActive(false);

    ui.listenbtntemplate = bind("Canvas/Templates/Listenbtn");
    ui.eatencardtemplate = bind("Templates/Eatencard");
    ui.fanpictemplate = bind("Canvas/Templates/Fanpic");
}

// Row d: the claim steps asked, in order, after a discard of seat d. The human's win and claims
// come first, then the computers' wins, kongs and pongs from the discarder on, the chow last.
void AllCsrd::buildCheckPlayers() {
    // Row 0 is a filler, since seats start at 1. In row 3 the steps 5, 8 and 11 stand before 3, 6
    // and 9 because seat 4 follows the discarder and is asked ahead of seat 2. The discarder's own
    // steps 4, 7 and 10 are missing, and 15 closes each real row.
    turn.checkplayers = {
        {0},
        {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15},
        {1, 2, 4, 5, 7, 8, 10, 11, 13, 15},
        {1, 2, 5, 3, 8, 6, 11, 9, 14, 15},
        {1, 2, 3, 4, 6, 7, 9, 10, 15},
    };
}

// Row r speaks for seat r + 1. The female voice set swaps the human's folder with seat 3's.
void AllCsrd::loadVoices() {
    for (int r = 0; r < 4; ++r) {
        int folder = r;
        // 2 - r turns 0 into 2 and 2 into 0; rows 1 and 3 keep their own folders.
        if (ui.gamedatas->morf != 1 && (r == 0 || r == 2)) folder = 2 - r;
        const std::string base = "Sound/" + std::to_string(folder) + "/";
        // Columns count from 0 but file names from 1, so column 0 of folder 2 is "Sound/2/1". Only
        // paths are stored here.
        for (int c = 0; c < 47; ++c) ui.soundall4[r][c] = base + std::to_string(c + 1);
    }
}

void AllCsrd::wait(double seconds, std::function<void()> then) {
    // The player's computer speed shortens the waits; the order of what follows stays.
    platform().scheduler.after(seconds * waitScale(platform().settings.computerSpeed), &object(),
                               std::move(then));
}

// Expects a seat from 1 to 4 and a column from 0 to 46, and needs loadVoices to have run.
void AllCsrd::playVoice(Seat seatno, int column) {
    ui.audioSource->playOneShot(ui.soundall4[seatno.number() - 1][column]);
}

// The bubble must carry a TalkScript, as the result of the lookup is used unchecked.
void AllCsrd::showBubble(SceneObject* bubble, int positioni) {
    bubble->get<TalkScript>()->showup(positioni);
}

// Valid only after bindScene, for tiles from 0 to kTileCount - 1.
BoxPosition& AllCsrd::box(int tile) const { return *boxes_[tile]; }

}  // namespace hk
