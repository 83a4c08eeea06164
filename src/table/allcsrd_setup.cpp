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

void AllCsrd::start() {
    alldata = bind("AllGameData");
    gamedatas = &findprogress(platform().scene());
    energyval = bind("Canvas/Pan0/Energy/Energyi");
    moneyval = bind("Canvas/Pan0/Energy/Moneyi");

    // Sitting down at the table costs one unit of energy, saved at once.
    gamedatas->enery -= 1;
    gamedatas->saveenery();
    energyval->setText(std::to_string(gamedatas->enery));
    moneyval->setText(std::to_string(gamedatas->money));

    applyGameMode();
    // The player's 電腦強度 setting: the strong policy plays the three computer seats.
    if (platform().settings.computerStrength == ComputerStrength::strong)
        seats.seatpolicy = {SeatPolicy::table, SeatPolicy::table, SeatPolicy::strong,
                            SeatPolicy::strong, SeatPolicy::strong};

    items.cardselectedcount = 0;
    turn.boss = 0;
    turn.player1turn = 0;
    turn.wind = 1;

    seats.Player1 = std::make_unique<player>(1);
    seats.Player2 = std::make_unique<player>(2);
    seats.Player3 = std::make_unique<player>(3);
    seats.Player4 = std::make_unique<player>(4);
    seats.Allplayers = {seats.Player1.get(), seats.Player1.get(), seats.Player2.get(),
                        seats.Player3.get(), seats.Player4.get()};

    options.forlisten.clear();
    bindScene();
    buildCheckPlayers();
    wall.allcardarray = buildTileTable();
    scoring.checkarray = buildcheckarray();
    scoring.precomplete = buildprecomplete();

    // Until the first shuffle lays the wall, one enlarged flower decorates the table.
    const int flower = platform().device.random().range(kFirstFlower, kTileCount);
    piece(flower).setScale({20, 30, 2});
    piece(flower).setPosition({-50, 3, 20});

    audioSource = &platform().audio;
    loadVoices();
}

void AllCsrd::applyGameMode() {
    const int mode = gamedatas->gamemodei;
    SceneObject* ruleimg = bind("Gametypeimg");
    scoring.hkorgd = 0;
    scoring.fanrequired = 0;
    if (mode >= 1 && mode <= static_cast<int>(kGameModes.size())) {
        const GameMode& m = kGameModes[mode - 1];
        scoring.hkorgd = m.hkorgd;
        scoring.fanrequired = m.fanrequired;
        ruleimg->setSprite(m.rulepicture);
    }
    bind("Gametypefan")->setSprite("Pic/UI/" + std::to_string(scoring.fanrequired));
}

SceneObject* AllCsrd::bind(std::string_view path) const {
    return &findobject(platform().scene(), path);
}

void AllCsrd::bindScene() {
    wall.allcards.assign(kTileCount, nullptr);
    for (int j = 0; j < kTileCount; ++j)
        wall.allcards[j] =
            &findbehaviour<BoxPosition>(platform().scene(), "Card" + std::to_string(j)).object();

    Buttonstart = bind("Canvas/Start");
    Buttonboss = bind("Canvas/Owner");
    Buttonboss2 = bind("Canvas/Ownerthrow");
    Buttonsteel = bind("Canvas/Steel");
    Buttonasteel = bind("Canvas/ASteel");
    Buttoncoll = bind("Canvas/Collide");
    Buttonup1 = bind("Canvas/UP1");
    Buttonup2 = bind("Canvas/UP2");
    Buttonup3 = bind("Canvas/UP3");
    Btnup1p1 = bind("Canvas/UP1/U1p1");
    Btnup1p2 = bind("Canvas/UP1/U1p2");
    Btnup1p3 = bind("Canvas/UP1/U1p3");
    Btnup2p1 = bind("Canvas/UP2/U1p1");
    Btnup2p2 = bind("Canvas/UP2/U1p2");
    Btnup2p3 = bind("Canvas/UP2/U1p3");
    Btnup3p1 = bind("Canvas/UP3/U1p1");
    Btnup3p2 = bind("Canvas/UP3/U1p2");
    Btnup3p3 = bind("Canvas/UP3/U1p3");
    Buttondsteel1 = bind("Canvas/DSteel1");
    Buttondsteel2 = bind("Canvas/DSteel2");
    Buttondsteel3 = bind("Canvas/DSteel3");
    Buttoneat = bind("Canvas/Eat");
    Buttonlisten = bind("Canvas/Listen");
    Buttonpass = bind("Canvas/Pass");
    maincanvas = bind("Canvas");
    scrollview = bind("Canvas/Winpan");
    scroolview = bind("Canvas/Winpan/ScrollView/Viewport/Content");
    scrolltext = bind("Canvas/Winpan/Detail");
    listfanpic.clear();
    scoring.firstgame = 1;
    scrollview->setActive(false);
    for (SceneObject* b : {Buttonboss, Buttonboss2, Buttonsteel, Buttonasteel, Buttoncoll,
                           Buttonup1, Buttonup2, Buttonup3, Buttoneat, Buttonlisten, Buttonpass,
                           Buttondsteel1, Buttondsteel2, Buttondsteel3})
        b->setActive(false);

    line1 = bind("Line1");
    line2 = bind("Line2");
    trace = bind("Trace");
    trace2 = bind("Trace2");
    diceobj1 = bind("Dice1");
    diceobj2 = bind("Dice2");
    diceobj3 = bind("Dice3");
    windobj = bind("Wind");
    bossobj = bind("Boss");
    for (int k = 0; k < 4; ++k) bosswind[k] = bind("Bosswind" + std::to_string(k + 1));
    Ownerimg = bind("Ownerimg");
    Fillflower1 = bind("Fillflower1");
    Fillflower2 = bind("Fillflower2");
    P1talkflower = bind("Flower1");
    P2talkflower = bind("Flower2");
    P3talkflower = bind("Flower3");
    P4talkflower = bind("Flower4");
    P1listen = bind("Listen1");
    P2listen = bind("Listen2");
    P3listen = bind("Listen3");
    P4listen = bind("Listen4");
    P2talkup = bind("UpP2");
    P2talkcol = bind("CollideP2");
    P2talksteel = bind("SteelP2");
    P3talkup = bind("UpP3");
    P3talkcol = bind("CollideP3");
    P3talksteel = bind("SteelP3");
    P4talkup = bind("UpP4");
    P4talkcol = bind("CollideP4");
    P4talksteel = bind("SteelP4");
    listenbtns.clear();
    eatencards.clear();

    pannofood = bind("Canvas/Pannofood");
    usetoolbtn = bind("Canvas/Pan1/Usetool");
    notusetoolbtn = bind("Canvas/Pan1/Pass");
    continbtn = bind("Canvas/Pan1/Contin");
    pantools = bind("Canvas/Pan1/Toolpanel");
    for (int k = 0; k < 6; ++k)
        pantoolbtn[k] = bind("Canvas/Pan1/Toolpanel/Btn" + std::to_string(k + 1));
    pantooltext.clear();
    for (const auto& child : pantools->children())
        if (child->shape == "text") pantooltext.push_back(child.get());
    panselectcard = bind("Canvas/Pan1/Selectcard");
    panmglass = bind("Canvas/Pan1/Mglasspan");
    panbadhand = bind("Canvas/Pan1/Bhandpan");
    for (SceneObject* p : {pannofood, usetoolbtn, notusetoolbtn, continbtn, pantools, panselectcard,
                           panmglass, panbadhand})
        p->setActive(false);

    listenbtntemplate = bind("Canvas/Templates/Listenbtn");
    eatencardtemplate = bind("Templates/Eatencard");
    fanpictemplate = bind("Canvas/Templates/Fanpic");
}

// Row d: the claim steps asked, in order, after a discard of seat d. The human's win and claims
// come first, then the computers' wins, kongs and pongs from the discarder on, the chow last.
void AllCsrd::buildCheckPlayers() {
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
        if (gamedatas->morf != 1 && (r == 0 || r == 2)) folder = 2 - r;
        const std::string base = "Sound/" + std::to_string(folder) + "/";
        for (int c = 0; c < 47; ++c) soundall4[r][c] = base + std::to_string(c + 1);
    }
}

void AllCsrd::wait(double seconds, std::function<void()> then) {
    // The player's computer speed shortens the waits; the order of what follows stays.
    platform().scheduler.after(seconds * waitScale(platform().settings.computerSpeed), &object(),
                               std::move(then));
}

void AllCsrd::playVoice(int seatno, int column) {
    audioSource->playOneShot(soundall4[seatno - 1][column]);
}

void AllCsrd::showBubble(SceneObject* bubble, int positioni) {
    bubble->get<TalkScript>()->showup(positioni);
}

BoxPosition& AllCsrd::box(int tile) const { return *wall.allcards[tile]->get<BoxPosition>(); }

}  // namespace hk
