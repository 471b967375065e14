// Sound recipes and the clip library: what the recipes in resources/sounds make, what a
// recipe's fields do to the sound, and how broken recipes are reported.
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <variant>

#include "platform/audio/AudioClips.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace lk {
namespace {

using nlohmann::json;

// `base` with the fields of `changes` set.
json With(json base, const json& changes) {
    // update replaces whole top-level values and does not merge nested objects, so a changed
    // "filter" or "envelope" has to be given in full. `base` is taken by value, which leaves the
    // caller's recipe as it was.
    base.update(changes);
    return base;
}

// A recipe of these layers, with top-level `settings`.
json Recipe(std::initializer_list<json> layers, const json& settings = json::object()) {
    // Starts from an explicit array, so that a single layer still becomes a list of one.
    json list = json::array();
    for (const json& layer : layers) list.push_back(layer);
    return With({{"layers", list}}, settings);
}

// On a parse error the test is marked failed and an empty clip comes back, so the caller runs on
// to its own checks. ASSERT macros cannot be used here, since they need a function that returns
// void.
AudioClip Synthesise(const json& recipe) {
    auto parsed = ParseClipRecipe(recipe, "test");
    if (auto* error = std::get_if<RecipeError>(&parsed)) {
        ADD_FAILURE() << error->field << ": " << error->message;
        return {};
    }
    return SynthesiseClip(std::get<ClipRecipe>(parsed));
}

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    // The range is half open and cut off at the number of samples. An empty range gives 0.
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

// Sign changes per second between two times: twice the frequency of a pure tone.
double CrossingRate(const AudioClip& clip, double from, double to) {
    // Both times are in seconds and cut down to whole samples. `to` must be later than `from`, as
    // the count is divided by their difference.
    std::size_t first = static_cast<std::size_t>(from * clip.sampleRate);
    std::size_t last = static_cast<std::size_t>(to * clip.sampleRate);
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        // Zero counts as positive, so silence has no crossings.
        if ((clip.samples()[i - 1] < 0.0f) != (clip.samples()[i] < 0.0f)) ++crossings;
    }
    return crossings / (to - from);
}

// Every clip the game plays by name, with the range its length must fall in (seconds).
struct RosterClip {
    const char* name;
    double shortest, longest;
};
// The names are lookup keys, so their spelling has to match the recipes letter for letter.
constexpr RosterClip kRoster[] = {
    {"BackGroudMenu", 10, 60}, {"BackGroudGame", 5, 30},
    {"story1", 11, 12},        {"story2", 24, 26},
    {"story3", 19, 20},        {"story4", 8.5, 9.5},
    {"story5", 7, 8},          {"story6", 3, 4},
    {"story7", 2, 2.5},        {"story8", 1.2, 1.8},
    {"story9", 17, 18},        {"Jump", 0.1, 1},
    {"FootStep", 0.05, 0.5},   {"PickItem", 0.1, 1},
    {"OpenDoor", 0.3, 3},      {"ButtonClick", 0.01, 0.2},
    {"BtnOpen", 0.05, 1},      {"Door_error", 0.1, 1.5},
    {"ChimAttack", 0.3, 3},    {"ChimQuy", 0.3, 3},
    {"LosedGame", 1, 6},       {"ThangMay", 3, 10},
    {"ThangDiXuong", 1, 8},    {"WinMap", 0.5, 4},
    {"CurrentBook", 0.3, 3},   {"OpenTu", 0.2, 2},
    {"QuaiRun", 0.3, 3},       {"WoodDoor", 0.3, 3},
    {"DuskoKeu", 0.3, 2},      {"TiengGo1", 0.05, 1},
    {"TiengGo2", 0.05, 1},     {"TiengGo3", 0.05, 1},
    {"DaMove", 0.3, 3},        {"Truot", 1, 6},
    {"BomNo", 0.5, 4},         {"Kinhvo", 0.2, 2},
    {"Khoi1", 0.2, 2},         {"Khoi2", 0.2, 2},
    {"No1", 0.3, 3},           {"No2", 0.3, 3},
    {"No3", 0.3, 3},           {"Chitchit1", 0.05, 1},
    {"Chitchit2", 0.05, 1},    {"Chitchit3", 0.05, 1},
};

// Loads the real sound folder once for the whole suite, as the tests here only read from the
// library. The library is global, so it is emptied before and after; leftovers could clash with
// the names loaded here.
class ResourceClips : public testing::Test {
protected:
    static void SetUpTestSuite() {
        AudioClips::Clear();
        std::vector<std::string> errors;
        // Collects errors while the folder loads; they are turned into failures afterwards, one
        // for each error line, so a single run lists all broken recipes.
        Log::Capture capture([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        AudioClips::LoadDirectory(std::filesystem::path(LK_RESOURCE_DIR) / "sounds");
        for (const std::string& error : errors) ADD_FAILURE() << error;
    }
    static void TearDownTestSuite() { AudioClips::Clear(); }
};

TEST_F(ResourceClips, EveryClipTheGameNamesExistsSoundsAndHasAFittingLength) {
    for (const RosterClip& expected : kRoster) {
        SCOPED_TRACE(expected.name);
        ClipRef clip = AudioClips::Get(expected.name);
        // A missing clip ends the whole test, because the lines below dereference it. The other
        // checks only record and go on to the next clip.
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->sampleRate == 22050 || clip->sampleRate == 44100);
        EXPECT_GE(clip->length(), expected.shortest);
        EXPECT_LE(clip->length(), expected.longest);
        // Above 0.1 rules out a clip that is silent or nearly so, and at most 1.0 keeps it within
        // full scale.
        EXPECT_GT(Peak(clip->samples()), 0.1f);
        EXPECT_LE(Peak(clip->samples()), 1.0f);
    }
}

TEST_F(ResourceClips, LoopingMusicRunsOnFromItsEndIntoItsStart) {
    ClipRef music = AudioClips::Get("BackGroudMenu");
    ASSERT_TRUE(music);
    const std::vector<float>& s = music->samples();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When looping, the last sample is followed by the first. That jump may be no larger than the
    // largest step between neighbours inside the clip, or the seam would stand out as a click.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST(ClipRecipe, LengthFollowsLayersRepeatsAndSettings) {
    struct Case {
        const char* what;
        json recipe;
        double seconds;
    };
    const json tone = {{"type", "tone"}, {"frequency", 440}, {"duration", 0.5}};
    const json murmur = {{"type", "murmur"}, {"text", "hello there"}, {"duration", 1.5}};
    // The expected lengths follow from the 0.5 s tone: a start at 0.25 gives 0.75; three repeats
    // 0.2 s apart give 2 * 0.2 + 0.5 = 0.9; a loop crossfade of 0.1 folds the end over the start
    // and gives 0.4. A set length replaces the computed one, and the sample rate does not alter
    // the duration.
    const Case cases[] = {
        {"one layer", Recipe({tone}), 0.5},
        {"a late start", Recipe({With(tone, {{"start", 0.25}})}), 0.75},
        {"repeats", Recipe({With(tone, {{"repeat", {{"count", 3}, {"interval", 0.2}}}})}), 0.9},
        {"the set length", Recipe({tone}, {{"length", 2}}), 2.0},
        {"a loop fold", Recipe({tone}, {{"loopCrossfade", 0.1}}), 0.4},
        {"44.1 kHz", Recipe({tone}, {{"sampleRate", 44100}}), 0.5},
        {"a murmur with a duration", Recipe({murmur}), 1.5},
    };
    for (const Case& c : cases) {
        AudioClip clip = Synthesise(c.recipe);
        // The tolerance of 1 ms allows for rounding to whole samples.
        EXPECT_NEAR(clip.length(), c.seconds, 1e-3) << c.what;
        EXPECT_GT(Peak(clip.samples()), 0.1f) << c.what;
    }
}

TEST(ClipRecipe, MurmurLastsAsLongAsItsText) {
    auto murmur = [](const char* text) {
        return Synthesise(Recipe({{{"type", "murmur"}, {"text", text}}}));
    };
    AudioClip shortLine = murmur("Go.");
    AudioClip longLine = murmur("The lift is going down, and this place is bigger than I thought.");
    EXPECT_GT(longLine.length(), 4 * shortLine.length());
    // That is 4.25 + 0.45 = 4.7 s, with a tolerance wide enough for pauses and for a slightly
    // different syllable count.
    EXPECT_NEAR(longLine.length(), 17 / 4.0 + 0.45, 1.5);  // 17 syllables at 4 a second
    EXPECT_GT(Peak(longLine.samples()), 0.5f);
}

TEST(ClipRecipe, ToneSoundsAtItsFrequencyAndSweeps) {
    AudioClip steady =
        Synthesise(Recipe({{{"type", "tone"}, {"frequency", 441}, {"duration", 1}}}));
    // A tone of 441 Hz crosses zero twice a cycle, hence 882. The first and last tenth are left
    // out, so the way the tone starts and stops does not matter.
    EXPECT_NEAR(CrossingRate(steady, 0.1, 0.9), 882, 10);

    AudioClip sweep = Synthesise(
        Recipe({{{"type", "tone"}, {"frequency", 200}, {"frequencyEnd", 800}, {"duration", 1}}}));
    // The windows are centred on 0.05 s and 0.95 s. A rise by equal ratios gives 200 * 4^0.05,
    // about 214 Hz, and 200 * 4^0.95, about 746 Hz. The tolerances are wide enough to admit a
    // straight-line rise too, which would give 230 and 770 Hz.
    EXPECT_NEAR(CrossingRate(sweep, 0.0, 0.1), 2 * 215, 40);
    EXPECT_NEAR(CrossingRate(sweep, 0.9, 1.0), 2 * 750, 80);
}

TEST(ClipRecipe, FiltersShapeNoise) {
    auto noise = [](const char* type) {
        return Synthesise(Recipe({{{"type", "noise"},
                                   {"duration", 1},
                                   {"filter", {{"type", type}, {"frequency", 1000}}}}}));
    };
    // The two recipes differ in the filter type alone, so the gap between the limits comes from
    // the filter. Fewer sign changes mean that the low frequencies dominate.
    AudioClip low = noise("lowpass"), high = noise("highpass");
    EXPECT_LT(CrossingRate(low, 0, 1), 3000);
    EXPECT_GT(CrossingRate(high, 0, 1), 6000);
}

TEST(ClipRecipe, EnvelopeShapesTheLevel) {
    AudioClip clip = Synthesise(Recipe(
        {{{"type", "tone"},
          {"frequency", 500},
          {"duration", 1},
          {"envelope", {{"attack", 0.2}, {"decay", 0.3}, {"sustain", 0.25}, {"release", 0.2}}}}}));
    auto peakAround = [&](double t) {
        // The window takes 100 samples on each side, so `t` must lie at least that far into the
        // clip or the unsigned subtraction wraps round. At 500 Hz the 200 samples hold at least
        // two full cycles, so a crest is always among them.
        std::size_t at = static_cast<std::size_t>(t * clip.sampleRate);
        return Peak(clip.samples(), at - 100, at + 100);
    };
    // The level tops out where the attack ends, and the other checks are relative to it. 0.02 s is
    // a tenth of the way up the attack; 0.65 s lies after the decay has ended at 0.2 + 0.3 = 0.5
    // s, where the level should sit at the sustain of 0.25.
    float top = peakAround(0.2);
    EXPECT_LT(peakAround(0.02), 0.2f * top);
    EXPECT_NEAR(peakAround(0.65), 0.25f * top, 0.03f);
    EXPECT_LT(Peak(clip.samples(), clip.samples().size() - 50), 0.01f);
}

TEST(ClipRecipe, SynthesisRepeatsExactlyAndSeedsVaryNoise) {
    const json recipe = Recipe({{{"type", "noise"}, {"colour", "pink"}, {"duration", 0.2}}});
    // Compared sample by sample without tolerance: noise must come from the recipe's seed and not
    // from the clock or shared state.
    EXPECT_EQ(Synthesise(recipe).samples(), Synthesise(recipe).samples());
    json reseeded = recipe;
    // The seed is the only difference between the two recipes.
    reseeded["layers"][0]["seed"] = 7;
    EXPECT_NE(Synthesise(recipe).samples(), Synthesise(reseeded).samples());
}

// Start-up reads every recipe but renders a clip only when something reads its samples, once,
// and the library's clip then sounds as the recipe synthesised at once does.
TEST(AudioClip, DeferredSamplesRenderOnceWhenFirstRead) {
    int renders = 0;
    // A rate of 1000 and 250 samples are given up front, which is how the length of 0.25 s is
    // known before anything is rendered.
    const AudioClip clip("lazy", 1000, 250, AudioClip::Render([&renders] {
                             ++renders;
                             return std::vector<float>(250, 0.5f);
                         }));
    const AudioClip copy = clip;
    EXPECT_DOUBLE_EQ(clip.length(), 0.25);
    EXPECT_EQ(renders, 0) << "the length is known without rendering";
    // The samples are read through the copy, which was made before rendering and must be able to
    // trigger it.
    EXPECT_EQ(copy.samples().size(), 250u);
    EXPECT_EQ(renders, 1);

    test::TempFolder folder{"lk-sounds"};
    const json recipe = Recipe({{{"type", "tone"}, {"frequency", 300}, {"duration", 0.2}}});
    folder.Write("Tone.json", recipe.dump());
    // The return value is the number of clips added. The recipe has no name of its own, so the
    // clip goes by its file name without the extension.
    ASSERT_EQ(AudioClips::LoadDirectory(folder.path()), 1);
    const ClipRef tone = AudioClips::Get("Tone");
    EXPECT_DOUBLE_EQ(tone->length(), Synthesise(recipe).length());
    EXPECT_EQ(tone->samples(), Synthesise(recipe).samples());
    // The library is global, so the clip is removed for the tests that follow.
    AudioClips::Clear();
}

TEST(ClipRecipe, FaultsNameTheirField) {
    struct Case {
        json recipe;
        const char* field;
        const char* message;
    };
    const json tone = {{"type", "tone"}, {"frequency", 440}, {"duration", 0.5}};
    // The fault goes in the second layer, so the index in the path is checked too.
    auto withLayer = [&](const json& changes) { return Recipe({tone, With(tone, changes)}); };
    // Two limits are worked out from the 0.5 s tone: a crossfade of 0.3 exceeds half the clip,
    // 0.25, and a start at 119.9 ends at 120.4 s, over the 120 s limit. Misspelled fields such as
    // "volum" have to be refused by name, since ignoring them would hide the typo.
    const Case cases[] = {
        {json::array(), "", "must be an object"},
        {json::object(), "layers", "is required"},
        {{{"layers", json::array()}}, "layers", "non-empty array"},
        {Recipe({tone}, {{"sampleRate", 48000}}), "sampleRate", "22050 or 44100"},
        {Recipe({tone}, {{"volum", 1}}), "volum", "unknown field"},
        {withLayer({{"type", "bell"}}), "layers[1].type", "one of tone, chord, noise, murmur"},
        {withLayer({{"frequency", -5}}), "layers[1].frequency", "between"},
        {withLayer({{"frequency", "high"}}), "layers[1].frequency", "must be a number"},
        {withLayer({{"frequncy", 300}}), "layers[1].frequncy", "unknown field"},
        {withLayer({{"envelope", {{"sustain", 1.5}}}}), "layers[1].envelope.sustain",
         "between 0 and 1"},
        {withLayer({{"filter", {{"frequency", 500}}}}), "layers[1].filter.type", "is required"},
        {withLayer({{"repeat", {{"count", 0}}}}), "layers[1].repeat.count", "between 1 and 256"},
        {Recipe({{{"type", "tone"}, {"frequency", 440}}}), "layers[0].duration", "is required"},
        {Recipe({{{"type", "chord"}, {"frequencies", 440}, {"duration", 1}}}),
         "layers[0].frequencies", "non-empty array"},
        {Recipe({{{"type", "chord"}, {"frequencies", {440, 0}}, {"duration", 1}}}),
         "layers[0].frequencies[1]", "between"},
        {Recipe({{{"type", "murmur"}, {"text", "... !"}}}), "layers[0].text", "some words"},
        {Recipe({tone}, {{"loopCrossfade", 0.3}}), "loopCrossfade", "half"},
        {Recipe({With(tone, {{"start", 119.9}})}), "length", "over 120 s"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseClipRecipe(c.recipe, "test");
        const RecipeError* error = std::get_if<RecipeError>(&parsed);
        // Null when the recipe parsed without error. The test stops there, as the next lines read
        // the error.
        ASSERT_TRUE(error) << c.recipe.dump();
        EXPECT_EQ(error->field, c.field) << c.recipe.dump();
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    }
}

// Gives each test an empty temporary folder and an empty library. Clearing on both sides matters,
// because the library is shared by the whole program and the tests reuse clip names.
class RecipeFolder : public testing::Test {
protected:
    RecipeFolder() { AudioClips::Clear(); }
    ~RecipeFolder() override { AudioClips::Clear(); }
    void Write(const std::string& file, const std::string& text) { folder.Write(file, text); }

    // Loads the folder; returns the error lines logged.
    std::vector<std::string> Load(int* added = nullptr) {
        std::vector<std::string> errors;
        // The capture lasts until the function returns and writes into `errors`, which is declared
        // first so that it outlives the capture.
        Log::Capture capture([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        int count = AudioClips::LoadDirectory(folder.path());
        if (added) *added = count;
        return errors;
    }

    test::TempFolder folder{"lk-sounds"};
    const std::string good = R"({"layers": [{"type": "tone", "frequency": 300, "duration": 0.2}]})";
};

TEST_F(RecipeFolder, BrokenRecipesAreReportedWithFileAndFieldAndSkipped) {
    Write("Good.json", good);
    Write("sub/Nested.json", good);
    Write("Broken.json", R"({"layers": [{"type": "tone", "frequency": 0, "duration": 0.2}]})");
    Write("NotJson.json", "{ layers: ");
    // Not a .json file, so it is neither counted nor reported.
    Write("notes.txt", "not a recipe");
    int added = 0;
    std::vector<std::string> errors = Load(&added);

    EXPECT_EQ(added, 2);
    EXPECT_TRUE(AudioClips::Contains("Good"));
    // A clip from a subfolder is known by its bare file name, without the folder.
    EXPECT_TRUE(AudioClips::Contains("Nested"));
    EXPECT_FALSE(AudioClips::Contains("Broken"));
    // Must hold before the list is indexed below. The order of the two messages relies on
    // Broken.json being read before NotJson.json.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Broken.json: layers[0].frequency: must be between"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("NotJson.json: is not valid JSON"), std::string::npos) << errors[1];
}

TEST_F(RecipeFolder, ASecondClipOfTheSameNameIsRefused) {
    Write("A.json",
          R"({"name": "Same", "layers": [{"type": "tone", "frequency": 300, "duration": 0.2}]})");
    Write("B.json",
          R"({"name": "Same", "layers": [{"type": "tone", "frequency": 300, "duration": 0.9}]})");
    std::vector<std::string> errors = Load();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("B.json: name: 'Same' is already the name of"), std::string::npos);
    // 0.2 s is the length in A.json, against 0.9 s in B.json, so the clip loaded first stays and
    // the later one does not overwrite it.
    EXPECT_NEAR(AudioClips::Get("Same")->length(), 0.2, 1e-3);
}

TEST_F(RecipeFolder, AMissingClipIsNullAndWarnedAboutOnce) {
    int warnings = 0;
    Log::Capture capture(
        [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    // Asked for twice under the same name: both calls give null, but the second one adds no
    // warning. Otherwise a sound requested again and again would flood the log.
    EXPECT_EQ(AudioClips::Get("Nothing"), nullptr);
    EXPECT_EQ(AudioClips::Get("Nothing"), nullptr);
    EXPECT_EQ(warnings, 1);
    Load();  // an empty folder is no fault
    EXPECT_TRUE(AudioClips::Names().empty());
}

}  // namespace
}  // namespace lk
