// The alien unlock through the headless driver with the local house ads: three free unlocks,
// then an ad watched to the end, an ad closed early, the back key on the ad, no fill and a
// failed show.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "e2e/Driver.h"

namespace {

using nlohmann::json;

constexpr long kReady = 80;  // the menu's curtain has opened by then

json tap(long frame, const std::string& binding) {
    return {{"frame", frame}, {"tap", binding}};
}
// The name is the file that d.dump reads once the program has ended, so the dumps of one script
// need different names.
json dumpAt(long frame, const std::string& name) {
    return {{"frame", frame}, {"dump", name}};
}

// Refers into the dump, which has to stay alive as long as the result is used.
const json& grid(const json& dump) {
    return fields(dump, "CanvasCarrousel/Cartes", "GestionCartesScript");
}
// Counts the false entries of alienLocked: false, false, true gives 2.
int unlockedIn(const json& dump) {
    int n = 0;
    const json& v = fields(dump, "Variables", "Variables");
    for (const auto& locked : v["alienLocked"]) n += locked.get<bool>() ? 0 : 1;
    return n;
}
// An object that is absent counts as not shown, like an inactive one. The null test has to come
// first, because a null value has no "active" to read.
bool shown(const json& dump, const std::string& path) {
    const json& o = object(dump, path);
    return !o.is_null() && o["active"].get<bool>();
}

// The save starts with one alien, three free unlocks bring it to four and the ad to five. The ad's
// own steps are dumped one by one, to tell the reward being recorded from the alien being
// unlocked.
TEST(UnlockFlowTest, ThreeFreeUnlocksThenAnAdWatchedToTheEndUnlocksOnceBothAreReported) {
    Driver d;
    writeSave(d.dataDir(), aliensSave(firstAliens(1)));
    std::vector<json> s = {dumpAt(kReady, "start.json")};
    // Each unlock's roller and reveal are over before the next tap.
    for (int n = 0; n < 3; ++n) {
        // The taps fall on frames 80, 330 and 580, with a dump 140 frames after each. The next
        // step of 250 is frame 830, where the ad is asked for.
        s.push_back(tap(kReady + 250 * n, "GestionCartesScript.ClickUnlock"));
        s.push_back(dumpAt(kReady + 250 * n + 140, "free" + std::to_string(n) + ".json"));
    }
    const long ad = kReady + 750;
    s.push_back(tap(ad, "GestionCartesScript.ClickUnlock"));
    s.push_back(dumpAt(ad + 3, "ad.json"));
    // This tap is aimed at the unlock button while the ad is open. Had it got through, the counts
    // or the number of ad loads checked below could differ.
    s.push_back(tap(ad + 200, "GestionCartesScript.ClickUnlock"));  // behind the ad: nothing
    s.push_back(tap(ad + 320, "HouseAdScreen.ClickClose"));         // 5 s after it opened
    s.push_back(dumpAt(ad + 322, "closed.json"));  // the close is in, reported between frames
    s.push_back(dumpAt(ad + 323, "unlocking.json"));
    const RunResult r = d.run(s, {"--scene", "MenuScene"});
    ASSERT_EQ(r.status, 0) << r.output;

    const json start = d.dump("start.json");
    EXPECT_EQ(object(start, "CanvasBandes/CombienFreeAliens")["text"], "3");
    const char* counts[] = {"2", "1"};
    for (int n = 0; n < 3; ++n) {
        const json free = d.dump("free" + std::to_string(n) + ".json");
        // One alien from the save and n + 1 free ones: the first dump has 2, the last 4.
        EXPECT_EQ(unlockedIn(free), n + 2);
        // The third unlock uses up the free ones and the label is hidden, so there is no third
        // text to compare; counts holds only two entries.
        if (n < 2) {
            EXPECT_EQ(object(free, "CanvasBandes/CombienFreeAliens")["text"], counts[n]);
        }
        EXPECT_FALSE(logHas(free, "info", "Rewarded ad recorded an impression."));
    }
    // With no free unlock left, the button changes to its ad picture.
    const json paid = d.dump("free2.json");
    EXPECT_FALSE(shown(paid, "CanvasBandes/CombienFreeAliens"));
    EXPECT_EQ(object(paid, "CanvasBandes/ButtonUnlock/A")["sprite"], "BoutonUnlockPub");

    const json atAd = d.dump("ad.json");
    EXPECT_TRUE(shown(atAd, "CanvasMessage/Wait"));
    EXPECT_TRUE(shown(atAd, "HouseAd"));
    // Opening the ad grants nothing yet: the count stays at the four from before.
    EXPECT_EQ(unlockedIn(atAd), 4);
    EXPECT_TRUE(logHas(atAd, "info", "Rewarded ad recorded an impression."));
    // The ad shows what it can bring: the first page's locked aliens, dark, and no other.
    const json& locked = fields(atAd, "Variables", "Variables")["alienLocked"];
    std::vector<std::string> pageLocked, stage;
    // The first page is the first twelve aliens. They are gathered in rising order, which the
    // comparison with the ad's objects relies on.
    for (int q = 0; q < 12; ++q) {
        if (locked[q].get<bool>()) pageLocked.push_back("HouseAd/Alien" + std::to_string(q));
    }
    for (const json& o : atAd["objects"]) {
        const std::string path = o["path"];
        // The search for a slash starts at 8, just past "HouseAd/", so only the aliens themselves
        // are kept: "HouseAd/Alien5" passes, "HouseAd/Alien5/Body" does not.
        if (path.rfind("HouseAd/Alien", 0) == 0 && path.find('/', 8) == std::string::npos) {
            stage.push_back(path);
            EXPECT_EQ(object(atAd, path + "/Body")["color"], json::array({0, 0, 0, 1})) << path;
        }
    }
    // Compares the order as well, so a missing alien, an extra one or two swapped ones fail.
    EXPECT_EQ(stage, pageLocked);

    const json closed = d.dump("closed.json");
    // The reward is recorded here but not yet paid out: the count is still 4, and becomes 5 in the
    // dump one frame later.
    EXPECT_EQ(unlockedIn(closed), 4);
    EXPECT_EQ(grid(closed)["rewardedCompleted"], true);
    const json unlocking = d.dump("unlocking.json");
    EXPECT_FALSE(shown(unlocking, "HouseAd"));
    EXPECT_FALSE(shown(unlocking, "CanvasMessage"));
    EXPECT_EQ(unlockedIn(unlocking), 5);
    // The alien won has to be one of those the ad showed.
    const int won = grid(unlocking)["quelAlienUnlocked"];
    EXPECT_NE(std::find(stage.begin(), stage.end(), "HouseAd/Alien" + std::to_string(won)),
              stage.end());
    EXPECT_EQ(grid(unlocking)["unlockAnim"], true);
    EXPECT_EQ(grid(unlocking)["state"], 1);
    // The next ad was asked for as soon as this one closed.
    int loads = 0;
    // Each matching line adds 1. One load belongs to the ad just watched and one to the next, so
    // the free unlocks caused none.
    for (const auto& line : unlocking["log"]) loads += line["text"] == "Loading the rewarded ad.";
    EXPECT_EQ(loads, 2);
}

TEST(UnlockFlowTest, ClosedEarlyItUnlocksNothingTheNextTapClearsTheMarkTheOneAfterShowsAnAd) {
    Driver d;
    // In this save the free unlocks are spent, so the very first tap leads to an ad.
    writeSave(d.dataDir(), aliensSave(firstAliens(4)));
    // The skip comes 60 frames after the tap that opens the ad, well before the reward at 300. The
    // tap at frame 190 is used up by clearing adClosed, and only the one at 200 opens an ad again.
    const RunResult r = d.run(
        {tap(kReady, "GestionCartesScript.ClickUnlock"),
         tap(kReady + 60, "HouseAdScreen.ClickSkip"), dumpAt(kReady + 100, "skipped.json"),
         tap(kReady + 110, "GestionCartesScript.ClickUnlock"), dumpAt(kReady + 113, "cleared.json"),
         tap(kReady + 120, "GestionCartesScript.ClickUnlock"), dumpAt(kReady + 123, "again.json")},
        {"--scene", "MenuScene"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json skipped = d.dump("skipped.json");
    EXPECT_EQ(unlockedIn(skipped), 4);
    EXPECT_EQ(grid(skipped)["adClosed"], true);
    EXPECT_FALSE(shown(skipped, "CanvasMessage"));
    const json cleared = d.dump("cleared.json");
    EXPECT_EQ(grid(cleared)["adClosed"], false);
    EXPECT_FALSE(shown(cleared, "HouseAd"));
    const json again = d.dump("again.json");
    EXPECT_TRUE(shown(again, "HouseAd"));
    EXPECT_EQ(unlockedIn(again), 4);
}

TEST(UnlockFlowTest, TheBackKeyThatClosesTheAdStaysInTheMenu) {
    struct Case {
        const char* name;
        long backAfter;  // frames after the ad opened: the reward comes at 300
        int unlocked;
        bool reveal;
    };
    // With the tap at frame 80 the reward is due at 380. Back at 400 therefore closes an ad
    // already earned, giving the fifth alien and its reveal, while back at 140 gives up the reward
    // and leaves four.
    for (Case c : {Case{"after the reward", 320, 5, true}, Case{"before it", 60, 4, false}}) {
        SCOPED_TRACE(c.name);
        Driver d;
        writeSave(d.dataDir(), aliensSave(firstAliens(4)));
        const long back = kReady + c.backAfter;
        const RunResult r = d.run({tap(kReady, "GestionCartesScript.ClickUnlock"),
                                   {{"frame", back}, {"key", "back"}},
                                   dumpAt(back + 3, "closed.json"),
                                   dumpAt(back + 150, "later.json")},
                                  {"--scene", "MenuScene"});
        ASSERT_EQ(r.status, 0) << r.output;
        const json closed = d.dump("closed.json");
        EXPECT_FALSE(shown(closed, "HouseAd"));
        EXPECT_EQ(unlockedIn(closed), c.unlocked);
        EXPECT_EQ(grid(closed)["unlockAnim"], c.reveal);
        // A press that also reached the menu would have made it leave. The 150 frames give that
        // time to show, and ready must still be true, not just the scene unchanged.
        const json later = d.dump("later.json");
        ASSERT_EQ(later["scene"], "MenuScene");
        EXPECT_EQ(fields(later, "MenuControler", "MenuControler")["ready"], true);
        EXPECT_EQ(unlockedIn(later), c.unlocked);
    }
}

TEST(UnlockFlowTest, WithoutAnAdTheNoConnectionMessageShowsAndATapDismissesIt) {
    for (const char* mode : {"no-fill", "offline"}) {
        // Each mode has its own Driver and a newly written save, so both start from the same four
        // aliens.
        Driver d;
        writeSave(d.dataDir(), aliensSave(firstAliens(4)));
        const RunResult r = d.run(
            {tap(kReady, "GestionCartesScript.ClickUnlock"), dumpAt(kReady + 2, "message.json"),
             tap(kReady + 10, "MessageScript.Click"), dumpAt(kReady + 12, "after.json")},
            {"--scene", "MenuScene", "--ads", mode});
        ASSERT_EQ(r.status, 0) << r.output;
        const json message = d.dump("message.json");
        // The message canvas holds both texts: NoInternet has to be up with Wait gone, and the tap
        // then has to close the whole canvas.
        EXPECT_TRUE(shown(message, "CanvasMessage/NoInternet")) << mode;
        EXPECT_FALSE(shown(message, "CanvasMessage/Wait"));
        EXPECT_TRUE(logHas(message, "error", "Rewarded ad failed to load an ad with error : "));
        EXPECT_FALSE(shown(d.dump("after.json"), "CanvasMessage"));
        EXPECT_EQ(unlockedIn(d.dump("after.json")), 4);
    }
}

TEST(UnlockFlowTest, AFailedShowHidesTheMessageAndChangesNothing) {
    Driver d;
    writeSave(d.dataDir(), aliensSave(firstAliens(4)));
    const RunResult r =
        d.run({tap(kReady, "GestionCartesScript.ClickUnlock"), dumpAt(kReady + 3, "failed.json")},
              {"--scene", "MenuScene", "--ads", "show-fails", "--development"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json failed = d.dump("failed.json");
    EXPECT_FALSE(shown(failed, "CanvasMessage"));
    EXPECT_FALSE(shown(failed, "HouseAd"));
    EXPECT_EQ(unlockedIn(failed), 4);
    // A failed show counts neither as a reward nor as an ad closed early. Were adClosed set, the
    // player's next tap would be spent on clearing it, as in the test of the skipped ad.
    EXPECT_EQ(grid(failed)["rewardedCompleted"], false);
    EXPECT_EQ(grid(failed)["adClosed"], false);
    // Development builds load the published test unit, named right after the load line.
    EXPECT_NE(r.output.find("Loading the rewarded ad.\n[info] Rewarded ad unit : "
                            "ca-app-pub-3940256099942544/5224354917\n"),
              std::string::npos)
        << r.output;
}

}  // namespace
