// The command line: every option in both of its spellings, "--", and what a bad one says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// The outcome of one parse: options stays empty when the command line is refused, and error then
// holds the message that the tests compare.
struct Parsed {
    std::optional<app::Options> options;
    std::string error;
};

// Taken by value because argv points into these strings, which must be writable and live until
// parseOptions returns. The program's name goes in front, as main would receive it.
Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "glowcrater");
    // Collected only after the insert above: inserting can move the strings, and pointers taken
    // earlier would dangle.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    const std::vector<char*> before = argv;
    Parsed p;
    p.options = app::parseOptions(static_cast<int>(argv.size()), argv.data(), p.error);
    // The vectors hold pointers, so this compares addresses and order, not the text behind them.
    EXPECT_EQ(argv, before) << "the caller's arguments were reordered";
    return p;
}

TEST(OptionsTest, EveryOptionReadsTheSameSpacedOrWithAnEqualsSign) {
    const std::vector<std::vector<std::string>> spellings = {
        {"--headless",  "--autopilot", "--attract", "--development", "--frames", "600",
         "--screen",    "450x900",     "--dpi",     "160",           "--seed",   "7",
         "--data-dir",  "/tmp/d",      "--script",  "s.jsonl",       "--scene",  "MenuScene",
         "--audio-out", "a.wav",       "--ads",     "no-fill",       "--games",  "offline"},
        {"--headless", "--autopilot", "--attract", "--development", "--frames=600",
         "--screen=450x900", "--dpi=160", "--seed=7", "--data-dir=/tmp/d", "--script=s.jsonl",
         "--scene=MenuScene", "--audio-out=a.wav", "--ads=no-fill", "--games=offline", "--"},
    };
    for (const auto& words : spellings) {
        // The fifth word is "--frames" in one list and "--frames=600" in the other, so a failure
        // tells which spelling broke.
        SCOPED_TRACE(words[4]);
        const Parsed p = parse(words);
        // ASSERT leaves the test here on failure, before the empty optional would be dereferenced
        // below.
        ASSERT_TRUE(p.options) << p.error;
        const app::Options& o = *p.options;
        EXPECT_TRUE(o.headless && o.autopilot && o.attract && o.development);
        EXPECT_EQ(o.frames, 600);
        EXPECT_EQ(o.screenWidth, 450);
        EXPECT_EQ(o.screenHeight, 900);
        EXPECT_EQ(o.dpi, 160.f);
        EXPECT_EQ(o.seed, 7u);
        EXPECT_EQ(o.dataDir, "/tmp/d");
        EXPECT_EQ(o.scriptPath, "s.jsonl");
        EXPECT_EQ(o.scene, "MenuScene");
        EXPECT_EQ(o.audioOut, "a.wav");
        EXPECT_EQ(o.ads, "no-fill");
        EXPECT_FALSE(o.gamesOnline);
        EXPECT_FALSE(o.help || o.version);
    }
    // The value after an option is its value, whatever it starts with; a second parse reads
    // from the start.
    for (int i = 0; i < 2; ++i) {
        // "--headless" is consumed as the directory, so the flag stays false, while -h and
        // --version after it are still read. A parser that kept its position between calls, as
        // getopt does in optind, would fail the second pass.
        const Parsed p = parse({"--data-dir", "--headless", "-h", "--version"});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->dataDir, "--headless");
        EXPECT_FALSE(p.options->headless);
        EXPECT_TRUE(p.options->help && p.options->version);
    }
}

TEST(OptionsTest, ABadCommandLineSaysWhatIsWrongWithIt) {
    // Letters after a single dash are read one by one, so "-hx" accepts h and complains of -x.
    // After "--" even "--frames=3" counts as a plain argument.
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=3"}, "unknown option --bogus=3"},
        {{"-x"}, "unknown option -x"},
        {{"-hx"}, "unknown option -x"},
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--data-dir"}, "--data-dir needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames=-3"}, "--frames needs a whole number of frames"},
        {{"--dpi", "-3"}, "--dpi needs a density"},
        {{"--screen=wide"}, "--screen needs WIDTHxHEIGHT"},
        {{"--ads="}, "--ads needs fill, no-fill, show-fails or offline"},
        {{"headless"}, "unexpected argument headless"},
        {{"--headless", "--", "--frames=3"}, "unexpected argument --frames=3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const Parsed p = parse(c.words);
        EXPECT_FALSE(p.options);
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // may go on after the expected words.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
    }
}

// --dpi reads a decimal number as the standard library's from_chars does on every platform,
// including those whose library lacks the floating-point one.
TEST(OptionsTest, DensityTakesWhatFromCharsTakes) {
    struct Case {
        const char* text;
        std::optional<float> dpi;
    };
    // An empty dpi means the parse must fail. Digits on one side of the point are enough ("160.",
    // ".5e3"), but the whole text must be used up, so "420x" fails, and "1e99" is refused because
    // it exceeds a float's range.
    const Case cases[] = {
        {"420", 420.f},  {"420.5", 420.5f}, {"4.2e2", 420.f}, {"0", 0.f},   {"160.", 160.f},
        {".5e3", 500.f}, {" 420", {}},      {"+420", {}},     {"420 ", {}}, {"0x1p8", {}},
        {"420x", {}},    {"", {}},          {"-", {}},        {"1e99", {}}, {"nan", {}},
    };
    for (const Case& c : cases) {
        // Passed as a word of its own, so the empty text and " 420" arrive as values unchanged.
        const Parsed p = parse({"--dpi", c.text});
        // Once this holds, both optionals are filled or both are empty, so checking one suffices
        // before reading the two below.
        ASSERT_EQ(p.options.has_value(), c.dpi.has_value()) << '"' << c.text << '"';
        if (p.options) {
            EXPECT_FLOAT_EQ(*p.options->dpi, *c.dpi) << c.text;
        }
    }
}

}  // namespace
