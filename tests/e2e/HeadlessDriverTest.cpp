// The headless driver's contract: options, script actions, dump, screenshots and exit status.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/Driver.h"

namespace {
using nlohmann::json;

TEST(HeadlessDriverTest, SampleSceneDumpsAndDrawsWhatItHolds) {
    Driver d;
    const RunResult r = d.run(
        {{{"frame", 60}, {"dump", "state.json"}}, {{"frame", 60}, {"screenshot", "shot.png"}}},
        {"--frames", "60", "--scene", "EngineSample", "--screen", "540x1080", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json dump = d.dump("state.json");
    ASSERT_TRUE(dump.is_object());
    // Script frames count from 1 but the dumped counter from 0, so an action on frame 60 sees
    // frame 59 and a time of 59/60, about 0.983 s.
    EXPECT_EQ(dump["frame"], 59);
    EXPECT_NEAR(dump["time"].get<double>(), 59.0 / 60.0, 1e-4);
    EXPECT_EQ(dump["scene"], "EngineSample");
    const json& title = object(dump, "Canvas/Title");
    EXPECT_EQ(title["text"], "Engine sample");
    EXPECT_EQ(title["active"], true);
    // Kept objects are listed too (the sample has none), each object carries its transform.
    const json& crate = object(dump, "Crate");
    // Stops here if the crate is not listed, since the reads below need its members.
    ASSERT_FALSE(crate.is_null());
    EXPECT_EQ(crate["sprite"], "SampleCrate");
    EXPECT_EQ(crate["position"].size(), 3u);
    EXPECT_LT(crate["position"][1].get<float>(), 10.f);  // it has fallen
    // Searches by type and binding, so the order of the button's components does not matter. The
    // binding is the same string that a tap action names.
    bool button = false;
    for (const auto& c : object(dump, "Canvas/DropButton")["components"]) {
        button = button || (c["type"] == "Button" && c["fields"]["binding"] == "Sample.DropCrate");
    }
    EXPECT_TRUE(button);
    EXPECT_TRUE(dump["log"].is_array());

    // The picture shows the sample: the night background and the orange drop button.
    SDL_Surface* loaded = IMG_Load(d.file("shot.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // IMG_Load picks the pixel format from the file. RGBA32 puts the bytes in the order R, G, B, A
    // on any platform, which pixel() relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 1080);
    auto pixel = [&](int x, int y) {
        // Rows are pitch bytes apart, which may be more than width times 4. The fourth byte,
        // alpha, is left out of the comparison.
        const Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{20, 12, 40}));
    // Left of the label on the button, whose centre (0, -54) in world units is 270 px across
    // and 540 + 54 * 540/63 down.
    const auto b = pixel(270 - 115, 540 + 54 * 540 / 63);
    // The probe is pixel (155, 1002), as 54 * 540 / 63 is 462 in integer division. The colour is
    // compared exactly, so the point has to stay on the plain fill, clear of the label and the
    // button's edge.
    EXPECT_EQ(b, (std::array<int, 3>{255, 150, 60}));
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
}

TEST(HeadlessDriverTest, TapClicksTheShownButtonAndFailsWithoutOne) {
    Driver d;
    const RunResult ok =
        d.run({{{"frame", 2}, {"tap", "Sample.DropCrate"}}, {{"frame", 5}, {"dump", "after.json"}}},
              {"--scene", "EngineSample"});
    ASSERT_EQ(ok.status, 0) << ok.output;
    int crates = 0;
    const json after = d.dump("after.json");
    // Each comparison adds 0 or 1, so this counts the objects named Crate. The tap is judged by
    // its effect, three frames later.
    for (const auto& o : after["objects"]) crates += o["name"] == "Crate";
    EXPECT_EQ(crates, 7);

    // A tap that finds no button ends the run with status 1, so a script cannot pass by silently
    // missing its target.
    const RunResult missing =
        d.run({{{"frame", 2}, {"tap", "Nobody.Clicks"}}}, {"--scene", "EngineSample"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no shown button bound to Nobody.Clicks"), std::string::npos);
}

// The status tells the two kinds of mistake apart: 1 for a script that cannot be read or holds a
// bad action, 2 for a bad option. A new row should keep to that.
TEST(HeadlessDriverTest, BadScriptsAndOptionsFailClearly) {
    Driver d;
    struct Case {
        std::string script;
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {"{\"frame\": 1, \"touch\": \"down\"}\n", {}, 1, "script line 1"},
        {"{\"frame\": 1}\n{\"frame\": 2, \"quit\": true}\n", {}, 1, "has no action"},
        {"not json\n", {}, 1, "is not valid JSON"},
        {"{\"frame\": 1, \"key\": \"home\"}\n", {}, 1, "knows only"},
        {"{\"frame\": 1, \"button\": \"x\"}\n", {}, 1, "\"button\" knows only a, b,"},
        {"{\"frame\": 1, \"button\": 3}\n", {}, 1, "\"button\" needs a non-empty string"},
        {"{\"frame\": 1, \"stick\": 1.5}\n", {}, 1, "\"stick\" needs a number"},
        {"{\"frame\": 1, \"stick\": \"left\"}\n", {}, 1, "\"stick\" needs a number"},
        {"", {"--screen", "wide"}, 2, "--screen needs"},
        // Beyond what a display can be: a screenshot would need gigabytes.
        {"", {"--screen", "65536x65536"}, 2, "each at most 16384"},
        {"", {"--screen", "16385x100"}, 2, "each at most 16384"},
        {"", {"--frames", "-3"}, 2, "--frames needs"},
        {"", {"--bogus"}, 2, "unknown option --bogus"},
        {"", {"--bogus"}, 2, "\nTry 'glowcrater --help' for more information.\n"},
        {"", {"--frames=-3"}, 2, "--frames needs"},
        {"", {"--scene", "Nope"}, 2, "no scene named Nope"},
        {"", {"--dpi", "nan"}, 2, "--dpi needs"},
        {"", {"--dpi", "inf"}, 2, "--dpi needs"},
        {"", {"--dpi", "1e-45"}, 2, "--dpi needs"},
        {"", {"--script", "/"}, 1, "not a regular file"},
        {"{\"frame\": 1, \"touch\": \"down\", \"x\": 1e39, \"y\": 0}\n", {}, 1, "float range"},
        {"{\"frame\": 18446744073709551615, \"quit\": true}\n", {}, 1, "\"frame\" outside"},
        {"{\"frame\": -1, \"quit\": true}\n", {}, 1, "\"frame\" outside"},
        {"{\"frame\": 1, \"touch\": \"up\", \"id\": 9999999999, \"x\": 0, \"y\": 0}\n",
         {},
         1,
         "finger id"},
        {"", {"--ads", "sometimes"}, 2, "--ads needs fill, no-fill, show-fails or offline"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the program starts. Opening it also empties what the previous row wrote.
        std::ofstream(d.file("bad.jsonl")) << c.script;
        // The command is built by hand because the rows need raw, even malformed, script text,
        // while Driver::run takes JSON values. A row's arguments come after the standard ones, so
        // the row with --script / relies on the later option winning.
        std::string cmd = std::string(GLOWCRATER_BINARY) + " --headless --data-dir " + d.dataDir() +
                          " --script " + d.file("bad.jsonl");
        // The arguments reach the shell unquoted, so a row must not use spaces or characters
        // special to the shell.
        for (const auto& a : c.args) cmd += " " + a;
        // popen captures standard output only; the redirection brings the error messages into the
        // same text.
        cmd += " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        // The output is read to its end first, so the program is never cut off while writing.
        // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
        const int st = pclose(p);
        EXPECT_EQ(WEXITSTATUS(st), c.status) << c.script << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

// JSON text must be valid UTF-8, and nlohmann::json by default throws when it serialises a string
// that is not. A file name with the bytes FF FE gets such bytes into the log, and the dump must
// still be written.
TEST(HeadlessDriverTest, LogLinesThatAreNotUtf8StillDump) {
    Driver d;
    const RunResult r = d.run({{{"frame", 2}, {"dump", "odd.json"}}},
                              {"--scene", "EngineSample", "--audio-out", "/nowhere/\xff\xfe.wav"});
    EXPECT_EQ(r.status, 0) << r.output;
    const auto dump = d.dump("odd.json");
    ASSERT_TRUE(dump.is_object());
    // Each bad byte becomes one U+FFFD, the three bytes EF BF BD, so two bad bytes give two of
    // them. The audio target that cannot be opened is only a warning, hence status 0 above.
    EXPECT_TRUE(logHas(dump, "warning", "/nowhere/\xef\xbf\xbd\xef\xbf\xbd.wav"));
}

// The dump is due on frame 4, well within the 100 frames allowed, so only the quit on frame 3 can
// keep x.json from appearing.
TEST(HeadlessDriverTest, QuitEndsTheRunAndActionsAfterItDoNotRun) {
    Driver d;
    const RunResult r = d.run({{{"frame", 3}, {"quit", true}}, {{"frame", 4}, {"dump", "x.json"}}},
                              {"--scene", "EngineSample", "--frames", "100"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(d.file("x.json")));
}

namespace {
// A file that cannot be opened gives an empty string, so two missing files would compare equal;
// the caller has to check for emptiness.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(HeadlessDriverTest, TheSameSeedAndScriptReplayTheSameToTheLastPixel) {
    // A first launch: the privacy panel, then the play scene with its flames' embers, the
    // start swipe and the floors scrolling.
    const std::vector<json> script = {
        {{"frame", 30}, {"tap", "PrivacyScript.AcceptPrivacyPolicy"}},
        {{"frame", 95}, {"touch", "down"}, {"id", 0}, {"x", 200}, {"y", 500}},
        {{"frame", 100}, {"touch", "move"}, {"id", 0}, {"x", 700}, {"y", 500}},
        {{"frame", 101}, {"touch", "up"}, {"id", 0}, {"x", 700}, {"y", 500}},
        {{"frame", 160}, {"dump", "state.json"}},
        {{"frame", 160}, {"screenshot", "shot.png"}}};
    const std::vector<std::string> args = {"--frames", "160",      "--seed",
                                           "3",        "--screen", "540x1080"};
    Driver first, second;
    ASSERT_EQ(first.run(script, args).status, 0);
    // Nothing of the run may hang on where things happen to lie in memory, which a longer
    // folder name moves.
    std::vector<std::string> elsewhere = args;
    const std::string longer = second.dataDir() + "/a-folder-with-a-much-longer-name";
    std::filesystem::create_directories(longer);
    // Seed, script and screen stay the same; only the data folder differs between the two runs.
    elsewhere.insert(elsewhere.end(), {"--data-dir", longer});
    ASSERT_EQ(second.run(script, elsewhere).status, 0);
    // Compares the objects alone, not the log or the dump's other members.
    EXPECT_EQ(first.dump("state.json")["objects"], second.dump("state.json")["objects"]);
    const std::string shot = bytesOf(first.file("shot.png"));
    EXPECT_FALSE(shot.empty());
    // EXPECT_TRUE on the comparison keeps a failure from printing two whole PNG files, as
    // EXPECT_EQ would.
    EXPECT_TRUE(shot == bytesOf(second.file("shot.png")));
}

}  // namespace
