// The step mechanism on a small probe cake of its own (a tier to place, a
// single layer, two pairs, pieces that live on into the next step), and the
// three real step tables against the expected rows and the game's art.
#include <gmock/gmock.h>

#include "platform/library.h"
#include "screens/Level_1.h"
#include "screens/Level_2.h"
#include "screens/Level_3.h"
#include "screens/level_host.h"
#include "sequences/cake_sequence.h"
#include "sequences/saveData11_45.h"
#include "sequences/saveData33_205.h"
#include "sequences/saveData_196.h"
#include "tests/harness/test_platform.h"
#include "tests/play/level_play.h"

namespace {

using namespace steps;

// Seven rows, one for each frame of the probe symbol, which the tests below play by drags and
// button clicks while they read back layer frames and visibility. Steps 3 and 4 both use the Fc
// set, so the same piece objects can serve two steps in a row; step 5 changes to FFC. The table is
// built on the first call and then shared by reference.
const Table& probeTable() {
    static const Table table = {
        /* 1 */ placing(kCake),
        /* 2 */ placing("tier2"),
        /* 3 */ choosing("Fc", "layerA", "Reset3"),
        /* 4 */ pairedChoosing("Fc", {"work1", "show1"}, "Reset4"),
        /* 5 */ pairedChoosing("FFC", {"work2", "show2"}, "Reset5"),
        /* 6 */ finishing(),
        /* 7 */ end("ProbeNext"),
    };
    return table;
}

struct ProbeSequence : CakeSequence {
    ProbeSequence() : CakeSequence("probe.sequence", probeTable()) {}
};

// Three rows on the same seven-frame symbol, so constructing one has to fail.
struct ShortSequence : CakeSequence {
    ShortSequence() : CakeSequence("probe.sequence", Table{placing(kCake), finishing(), end("x")}) {}
};

struct ProbeHost : LevelHost {
    ProbeHost() : LevelHost("probe.host", "", "") {}
};

class Mechanism : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the host is created, so that the sequence built inside it is a
        // ProbeSequence with the probe table.
        rt::registerClass<ProbeSequence>("probe.sequence");
        host = rt::create<ProbeHost>();
        platform.stage().addChild(host);
    }
    // The registry is reached without an instance and outlives the fixture, so the probe name is
    // taken out again after each test.
    void TearDown() override { rt::ClassRegistry::remove("probe.sequence"); }

    std::shared_ptr<rt::Clip> sequence() { return host->get<rt::Clip>("mcCheese"); }
    std::shared_ptr<rt::Clip> cake() { return sequence()->get<rt::Clip>("Cake_mc"); }
    std::shared_ptr<rt::Clip> layer(const std::string& name) { return cake()->get<rt::Clip>(name); }
    int frame() { return sequence()->currentFrame(); }
    void drop(const std::string& piece) { platform.drag(piece, "Cake_mc"); }
    void next() { platform.click("Next_btn"); }
    // A snapshot of the cake and its six layers. Comparing the whole map shows a layer that moved
    // by mistake as well as the one that should have.
    std::map<std::string, int> layerFrames() {
        std::map<std::string, int> frames{{"Cake_mc", cake()->currentFrame()}};
        for (const char* name : {"tier2", "layerA", "work1", "show1", "work2", "show2"})
            frames[name] = layer(name)->currentFrame();
        return frames;
    }

    // Declared before host, so it is destroyed after it: members go in reverse order.
    harness::TestPlatform platform{LEVEL_TEST_ASSETS};
    std::shared_ptr<ProbeHost> host;
};

TEST_F(Mechanism, ATierIsPlacedByADropAnywhereOnTheWholeCakeAndNothingElseMoves) {
    drop("Fc01");
    next();
    ASSERT_EQ(frame(), 2);
    auto fc01 = sequence()->get("Fc01");
    EXPECT_TRUE(fc01->visible()) << "the placing frame presents its own shown piece";
    // The piece's box just overlaps the cake's bottom-right corner, far from the tier layer.
    rt::Rect cakeBox = cake()->boundsInRoot(), pieceBox = fc01->boundsInRoot();
    rt::Point grip = platform.centreOf("Fc01");
    // The pointer keeps its grip on the piece, so the distance from the box's corner to the grip
    // is added to the wanted corner. With the cake's right edge at 500, the piece's left edge at
    // 40 and the grip at 65, the pointer goes to 499 + 25 = 524 and the piece's left edge lands at
    // 499, one unit inside.
    platform.dragTo("Fc01", {cakeBox.right() - 1 + (grip.x - pieceBox.x), cakeBox.bottom() - 1 + (grip.y - pieceBox.y)});
    // The cake's 2 comes from step 1 and tier2's 2 from this drop; the five other layers are still
    // bare at frame 1.
    auto expected = std::map<std::string, int>{{"Cake_mc", 2}, {"tier2", 2}, {"layerA", 1}, {"work1", 1},
                                               {"show1", 1},   {"work2", 1}, {"show2", 1}};
    EXPECT_EQ(layerFrames(), expected);
    EXPECT_FALSE(fc01->visible());
    EXPECT_EQ(fc01->x(), cake()->x());
    EXPECT_TRUE(sequence()->get("Next_btn")->visible());
}

TEST_F(Mechanism, PiecesThatLiveOnIntoTheNextStepServeThatStepAlone) {
    // Steps 1 and 2 both place with Fc01, so the same drop and Next run twice lead to step 3.
    for (int i = 0; i < 2; ++i) {
        drop("Fc01");
        next();
    }
    ASSERT_EQ(frame(), 3);
    auto fc03 = sequence()->get("Fc03");
    drop("Fc03");
    // Frame 1 is the bare layer, so piece k shows frame k + 1: piece 3 gives frame 4.
    EXPECT_EQ(layer("layerA")->currentFrame(), 4);
    next();
    ASSERT_EQ(frame(), 4);
    ASSERT_EQ(sequence()->get("Fc03"), fc03) << "the probe keeps step 3's pieces for step 4";
    // Fc03 was hidden by its hit in step 3, so entering step 4 has to show it again with the rest.
    // The names run Fc01 to Fc09 and then Fc010.
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(sequence()->get("Fc0" + std::to_string(k))->visible());

    drop("Fc05");
    // Fc05 took the pair to frame 6; this second hit brings both layers to 4, hides Fc03 and shows
    // Fc05 again.
    drop("Fc03");
    EXPECT_EQ(layer("layerA")->currentFrame(), 4) << "step 3's handlers on the same pieces stay silent";
    EXPECT_EQ(layer("work1")->currentFrame(), 4);
    EXPECT_EQ(layer("show1")->currentFrame(), 4);
    EXPECT_FALSE(fc03->visible());
    EXPECT_TRUE(sequence()->get("Fc05")->visible());
    // Step 3's Next listener must be gone: with two on the button, one click would run both steps'
    // handlers.
    EXPECT_EQ(sequence()->get("Next_btn")->listenerCount(rt::EventType::Click), 1u);
    platform.click("Reset4");
    EXPECT_EQ(layer("work1")->currentFrame(), 1);
    EXPECT_EQ(layer("layerA")->currentFrame(), 4);
}

TEST_F(Mechanism, ALaterPairedStepSetsEveryEarlierPairAndTheFinishingStepSwapsThemAll) {
    for (int i = 0; i < 2; ++i) {
        drop("Fc01");
        next();
    }
    drop("Fc01");
    next();
    // Piece 2 takes work1 and show1 to frame 3, a choice that has to last through step 5 and its
    // reset.
    drop("Fc02");
    // Whatever the pairs show now, the next paired step sets them all again.
    layer("work1")->setVisible(false);
    layer("show1")->setVisible(true);
    layer("work2")->setVisible(false);
    layer("show2")->setVisible(true);
    next();
    ASSERT_EQ(frame(), 5);
    // Entering step 5 sets step 4's pair as well as its own: working layers shown, show layers
    // hidden.
    EXPECT_TRUE(layer("work1")->visible());
    EXPECT_FALSE(layer("show1")->visible());
    EXPECT_TRUE(layer("work2")->visible());
    EXPECT_FALSE(layer("show2")->visible());
    EXPECT_FALSE(sequence()->childByName("Fc01")) << "step 5 offers its own set only";

    drop("FFC07");
    EXPECT_EQ(layer("work2")->currentFrame(), 8);
    EXPECT_EQ(layer("show2")->currentFrame(), 8);
    platform.click("Reset5");
    EXPECT_EQ(layer("work2")->currentFrame(), 1);
    EXPECT_EQ(layer("show2")->currentFrame(), 1);
    EXPECT_EQ(layer("work1")->currentFrame(), 3) << "the reset drives its own pair only";
    // A new choice after the reset: the tenth piece gives frame 11, which the finishing step must
    // still show.
    drop("FFC010");
    EXPECT_FALSE(host->get("save_btnCapcter")->visible());
    next();

    ASSERT_EQ(frame(), 6);
    // The swap changes visibility alone; each show layer appears at the frame its own step left, 3
    // and 11.
    for (const char* show : {"show1", "show2"}) EXPECT_TRUE(layer(show)->visible()) << show;
    for (const char* work : {"work1", "work2"}) EXPECT_FALSE(layer(work)->visible()) << work;
    EXPECT_EQ(layer("show1")->currentFrame(), 3);
    EXPECT_EQ(layer("show2")->currentFrame(), 11);
    EXPECT_TRUE(host->get("save_btnCapcter")->visible());
    EXPECT_TRUE(host->get("Home_btn")->visible());
}

TEST_F(Mechanism, AnEndStepWithNoApplicationObjectAroundLeadsNowhereAndCrashesNothing) {
    // Jumping straight to the finishing step is enough, since entering the frame is what shows the
    // Home button.
    sequence()->gotoAndStop(6);
    platform.click("Home_btn");
    ASSERT_EQ(frame(), 7);
    EXPECT_FALSE(host->get("Home_btn")->visible());
    EXPECT_TRUE(sequence()->get("Next_btn")->visible());
    // The end row names ProbeNext, but with no application object to switch screens the click
    // leaves the sequence on frame 7.
    next();
    EXPECT_EQ(frame(), 7);
    platform.click("moreGame4");
    EXPECT_EQ(platform.links.size(), 1u);
}

TEST_F(Mechanism, ATableThatDoesNotFitItsSymbolIsRefusedWithBothCounts) {
    try {
        // Construction has to throw. Reaching FAIL means the table was accepted, and an exception
        // of another type would pass the catch below and fail the test too.
        rt::create<ShortSequence>();
        FAIL() << "a three-row table on a seven-frame symbol was accepted";
    } catch (const rt::AssetError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("probe.sequence"));
        EXPECT_THAT(e.what(), testing::HasSubstr("7 frames"));
        EXPECT_THAT(e.what(), testing::HasSubstr("3 steps"));
    }
}

TEST(StepTable, PieceSetsRunFrom01To09ThenTake010) {
    const Step row = pairedChoosing("FFCCC", {"two8", "showTwo8"}, "Close_btn24");
    EXPECT_EQ(row.pieceCount(), 10);
    EXPECT_EQ(row.piece(1), "FFCCC01");
    EXPECT_EQ(row.piece(9), "FFCCC09");
    // The name is the prefix, a 0 and the number, so the tenth piece ends in 010 and not in 10.
    EXPECT_EQ(row.piece(10), "FFCCC010");
    EXPECT_EQ(placing("cake2").pieceCount(), 1);
    EXPECT_EQ(placing("cake2").piece(1), "Fc01");
    EXPECT_EQ(finishing().pieceCount(), 0);
}

TEST(StepTable, PairsComeInTheOrderOfTheirSteps) {
    auto names = [](const std::vector<LayerPair>& pairs) {
        std::vector<std::string> out;
        for (const auto& p : pairs) out.push_back(p.working + "/" + p.show);
        return out;
    };
    // The step limit is inclusive. Steps 24, 25 and 26 are the paired ones here, so 27 takes in
    // three pairs and 25 stops before tree9.
    EXPECT_THAT(names(pairsUpTo(saveData33_205::stepTable(), 27)),
                testing::ElementsAre("two8/showTwo8", "two9/showtwo9", "tree9/showtree9"));
    EXPECT_THAT(names(pairsUpTo(saveData33_205::stepTable(), 25)), testing::ElementsAre("two8/showTwo8", "two9/showtwo9"));
    EXPECT_THAT(names(pairsUpTo(saveData_196::stepTable(), 19)), testing::ElementsAre("two8/showTwo8", "two9/showtwo9"));
    EXPECT_THAT(names(pairsUpTo(saveData11_45::stepTable(), 11)), testing::ElementsAre("first8/showVisible"));
}

// --- the real tables against the rows written out in tests/play, and the game's art ---

struct LevelCase {
    const char* host;
    // A plain function pointer, so the lambdas in kLevels may capture nothing and must return
    // exactly this type, hence their casts to rt::Clip.
    std::shared_ptr<rt::Clip> (*create)();
    const play::CakeSteps& (*expected)();
    const char* endTrace;
};

const LevelCase kLevels[] = {
    {"Level_1", [] { return std::static_pointer_cast<rt::Clip>(rt::create<Level_1>()); }, &play::oneTier,
     "Level 12 tracing..."},
    {"Level_2", [] { return std::static_pointer_cast<rt::Clip>(rt::create<Level_2>()); }, &play::twoTier,
     "Level 1 tracing..."},
    {"Level_3", [] { return std::static_pointer_cast<rt::Clip>(rt::create<Level_3>()); }, &play::threeTier,
     "Level 1 tracing..."},
};

// Translates the tests' own step kinds to the game's, so the expected rows need not depend on the
// game's enum. The switch has no default, which lets a compiler warn about an unhandled kind.
Kind kindOf(play::StepKind k) {
    switch (k) {
        case play::StepKind::Placing: return Kind::Placing;
        case play::StepKind::Choosing: return Kind::Choosing;
        case play::StepKind::Paired: return Kind::PairedChoosing;
        case play::StepKind::Finishing: return Kind::Finishing;
        case play::StepKind::End: return Kind::End;
    }
    return Kind::End;
}

class TableMeetsArt : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        rt::registerClass<saveData11_45>("saveData11_45");
        rt::registerClass<saveData_196>("saveData_196");
        rt::registerClass<saveData33_205>("saveData33_205");
        if (!platform.runtime().library().has(GetParam().host)) GTEST_SKIP() << "no art for " << GetParam().host << " yet";
    }
    harness::TestPlatform platform;
};

// Every frame set up in turn: the game's row is the one expected, and the
// frame holds every instance and layer the row names.
TEST_P(TableMeetsArt, EveryStepsRowIsTheExpectedOneAndFindsWhatItNamesOnItsFrame) {
    const LevelCase& c = GetParam();
    const play::CakeSteps& expected = c.expected();
    // Cleared before the host is made: frame 1 is entered as the host comes up, and its trace is
    // checked in the first round of the loop.
    platform.traces.clear();
    auto host = c.create();
    platform.stage().addChild(host);
    auto sequence = std::dynamic_pointer_cast<CakeSequence>(host->get("mcCheese"));
    ASSERT_TRUE(sequence) << c.host << " holds its cake sequence as mcCheese";
    // Both sizes are asserted first, because the loop indexes the table without a bounds check.
    ASSERT_EQ(sequence->endFrame(), expected.endFrame());
    const Table& table = sequence->table();
    ASSERT_EQ(table.size(), expected.steps.size());
    auto cake = sequence->get<rt::Clip>(kCake);
    for (int f = 1; f <= expected.endFrame(); ++f) {
        SCOPED_TRACE(std::string(c.host) + " frame " + std::to_string(f));
        const play::StepRow& want = expected.row(f);
        const Step& row = table[static_cast<std::size_t>(f - 1)];
        EXPECT_EQ(row.kind, kindOf(want.kind));
        EXPECT_EQ(row.layer, want.layer);
        EXPECT_EQ(row.showLayer, want.show);
        EXPECT_EQ(row.reset, want.reset);
        EXPECT_EQ(row.pieces, want.pieces);
        EXPECT_EQ(row.nextScreen, want.kind == play::StepKind::End ? expected.nextScreen : "");

        // Frame 1 is already current and its trace is waiting to be checked; later frames are
        // entered here with the traces cleared.
        if (f > 1) {
            platform.traces.clear();
            EXPECT_NO_THROW(sequence->gotoAndStop(f));
        }
        EXPECT_EQ(sequence->currentFrame(), f);
        // Exactly one trace for each frame entered, so a frame set up twice fails here.
        EXPECT_EQ(platform.traces, std::vector<std::string>{f == expected.endFrame() ? c.endTrace : "Level 1 tracing..."});
        for (const std::string& name : expected.offeredPieces(f))
            EXPECT_TRUE(sequence->childByName(name)) << name << " is placed on its step's frame";
        EXPECT_TRUE(want.reset.empty() || sequence->childByName(want.reset)) << want.reset;
        // Placing sends its layer to frame 2, so a tier needs at least two frames. The cake is
        // left out because it is the clip searched, not a child of it.
        if (want.kind == play::StepKind::Placing && want.layer != kCake) {
            EXPECT_GE(cake->get<rt::Clip>(want.layer)->totalFrames(), 2);
        }
        if (want.kind == play::StepKind::Choosing || want.kind == play::StepKind::Paired) {
            // Eleven frames: the bare layer and one for each of the ten pieces.
            EXPECT_EQ(cake->get<rt::Clip>(want.layer)->totalFrames(), 11) << want.layer;
        }
        if (want.kind == play::StepKind::Paired) {
            EXPECT_EQ(cake->get<rt::Clip>(want.show)->totalFrames(), 11) << want.show;
        }
        if (expected.drags(f)) {
            EXPECT_FALSE(sequence->get(kNextButton)->visible());
        }
        if (want.kind == play::StepKind::Placing) {
            EXPECT_TRUE(sequence->get("Fc01")->visible()) << "the frame presents it shown";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TableMeetsArt, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.host); });

}  // namespace
