// The AudioSource component in a running world: its lifecycle, its fields reaching the mixer,
// the clock it follows, and clips named in scene data.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipField.h"
#include "platform/io/SceneLoader.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Event.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

using test::ConstantClip;
using test::RecordingBackend;

// Runs AudioSource components inside a World whose AudioSystem works on the fixture's mixer, then
// checks the component's answers and the voices the backend received. AddSource builds an object
// and wakes it, the test calls methods or writes fields, and Run steps the world so that the
// fields are passed on and the clock moves. The clip is registered by name before each test, which
// lets scene data find it. A sound started before Run is first published in the first step, so n
// steps bring it to n - 1 steps of time.
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() : mixer(std::make_unique<RecordingBackend>(&published)) {
        world.AddSystem<AudioSystem>(mixer);
        AudioClips::Add(ConstantClip(1.0, 0.5f, 1000, "OneSecond"));
    }
    // The clip registry is reached through static calls and outlives the fixture, so it is emptied
    // here to keep clips from reaching the next test.
    ~AudioSourceTest() override { AudioClips::Clear(); }

    AudioSource& AddSource(bool playOnAwake = false, GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject("Speaker", parent);
        object.SetActive(false);  // fields first, as a scene file sets them before waking
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = AudioClips::Get("OneSecond");
        source.playOnAwake = playOnAwake;
        // Waking comes last because it starts the clip at once when playOnAwake is set, so the
        // clip and the flag must already be in place.
        object.SetActive(true);
        return source;
    }

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just short of a whole number
        // does not lose a frame in the cast: 0.3 s gives 15.
        for (int frames = static_cast<int>(seconds * 50 + 0.5); frames > 0; --frames)
            world.Step(0.02f);
    }

    std::vector<AudioVoice> published;
    // Declared before the world, so it is still there while the world and its AudioSystem are
    // destroyed.
    AudioMixer mixer;
    World world;
};

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenItsObjectIsDeactivated) {
    AudioSource& source = AddSource(/*playOnAwake=*/true);
    source.loop = true;
    Run(0.5);
    EXPECT_TRUE(source.isPlaying());
    // Of the 25 frames the first publishes the clip at 0 and the other 24 add 0.02 s each, which
    // makes 0.48.
    EXPECT_NEAR(source.time(), 0.48f, 1e-4);

    // Deactivating stops the source within the call; no frame has to pass.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // an inactive source cannot play
    Run(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(published.empty());

    source.gameObject().SetActive(true);  // plays on awake again, from the start
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingTheComponentOrAParentStopsIt) {
    GameObject& room = world.CreateObject("Room");
    AudioSource& source = AddSource(false, &room);
    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);
    // With playOnAwake off, the source is started again by hand; otherwise the check after the
    // parent's turn could hold without showing anything.
    source.Play();
    room.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, FollowsUnscaledTimeSoItEndsWhileTheGameIsFrozen) {
    AudioSource& source = AddSource();
    // At scale 0 the mixer still gets 0.02 s a step. The first 45 frames bring the clip to 0.88,
    // and ten more would reach 1.08, past its end.
    Time::SetTimeScale(0.0f);
    source.Play();
    Run(0.9);
    EXPECT_TRUE(source.isPlaying());
    Run(0.2);
    EXPECT_FALSE(source.isPlaying());
    // The scale is set through a static call, so it would stay at 0 for later tests in the same
    // process.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, ThePausedAppHoldsEverySourceStill) {
    AudioSource& source = AddSource();
    source.Play();
    Run(0.3);
    world.SetApplicationPaused(true);
    // Twice the clip's length, yet the time stays at the 0.28 reached by the first 15 frames.
    // After the pause 25 frames add the full 0.5 s, since the voice was already published.
    Run(2.0);
    EXPECT_TRUE(published.empty());
    EXPECT_NEAR(source.time(), 0.28f, 1e-4);
    world.SetApplicationPaused(false);
    Run(0.5);
    EXPECT_NEAR(source.time(), 0.78f, 1e-4);
}

TEST_F(AudioSourceTest, FieldsWrittenByGameCodeReachTheMixer) {
    AudioSource& source = AddSource();
    source.volume = 0.3f;
    source.Play();
    // The scale given here is multiplied by the volume field: 0.3 * 0.5 = 0.15.
    source.PlayOneShot(AudioClips::Get("OneSecond"), 0.5f);
    Run(0.1);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_FLOAT_EQ(published[0].gain, 0.3f);
    EXPECT_FLOAT_EQ(published[1].gain, 0.15f);

    source.mute = true;  // no call: the end of the frame hands it over
    Run(0.1);
    EXPECT_TRUE(published.empty());
    EXPECT_TRUE(source.isPlaying());

    // Ends the one-shot too, so it cannot keep isPlaying true in the last check.
    source.Stop();
    source.Play();
    source.clip = ConstantClip(2.0);  // another clip stops the source, as soon as it is asked
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSounds) {
    AudioSource& source = AddSource();
    source.loop = true;
    source.Play();
    Run(0.1);
    EXPECT_EQ(published.size(), 1u);
    // The source may be gone after this, so from here on the test looks only at the published
    // voices.
    Destroy(&source.gameObject());
    Run(0.1);
    EXPECT_TRUE(published.empty());
}

TEST_F(AudioSourceTest, SceneDataNamesClipsAndReportsUnknownNames) {
    const ComponentType* type = TypeRegistry::Find("AudioSource");
    ASSERT_TRUE(type);
    AudioSource& source = AddSource();
    const FieldInfo* field = type->FindField("clip");
    ASSERT_TRUE(field);

    RuntimeValueContext context("test");
    // Null is a valid value that clears the clip; the same context serves the next load, so the
    // check for failure covers both.
    field->load(source, Json(nullptr), context);
    EXPECT_EQ(source.clip, nullptr);
    field->load(source, Json("OneSecond"), context);
    EXPECT_FALSE(context.failed());
    EXPECT_EQ(source.clip, AudioClips::Get("OneSecond"));
    EXPECT_EQ(field->save(source), Json("OneSecond"));

    for (const Json& bad : {Json("Missing"), Json(3)}) {
        // A fresh context for each value, so that a failure from the first cannot pass for one
        // from the second.
        RuntimeValueContext failing("test");
        field->load(source, bad, failing);
        EXPECT_TRUE(failing.failed()) << bad.dump();
        EXPECT_EQ(source.clip, AudioClips::Get("OneSecond")) << "a bad value changes nothing";
    }

    // Lists of clips (a roster array) read name by name.
    std::vector<ClipRef> list;
    RuntimeValueContext listContext("test");
    // An unknown name is reported but still takes its place in the list, so the size matches the
    // data.
    FieldTraits<std::vector<ClipRef>>::Load(list, Json::array({"OneSecond", "Nope"}), listContext);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], AudioClips::Get("OneSecond"));
    EXPECT_EQ(listContext.lastError(), "no clip named 'Nope'");
}

TEST_F(AudioSourceTest, SceneFilesSetItUpAndAnUnknownClipIsAFaultOfItsField) {
    LoadResult good = SceneLoader().LoadText(R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "OneSecond", "volume": 0.4, "loop": true}]}]})",
                                             "radio.json");
    // The text after << is evaluated only when the check fails, so faults[0] is not read from an
    // empty list.
    ASSERT_TRUE(good.ok()) << good.faults[0].ToString();
    // The source wakes as the world takes the object over, so it is playing before any Step.
    GameObject& radio = world.AddRoot(std::move(good.roots[0]));
    AudioSource* source = radio.GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying()) << "plays on awake by default";
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);

    LoadResult bad = SceneLoader().LoadText(R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "Missing"}]}]})",
                                            "radio.json");
    ASSERT_EQ(bad.faults.size(), 1u);
    EXPECT_EQ(bad.faults[0].object, "Radio");
    EXPECT_EQ(bad.faults[0].field, "AudioSource.clip");
    EXPECT_EQ(bad.faults[0].message, "no clip named 'Missing'");
}

TEST_F(AudioSourceTest, ScenesAndScenariosCanCallItsMethods) {
    AudioSource& source = AddSource();
    std::string error;
    Json result;
    // Arguments come as JSON and are converted to the method's own types, the string by looking up
    // a clip of that name. That is why an unknown name further down makes the call itself fail.
    ASSERT_TRUE(CallMethod(source, "PlayOneShot", {"OneSecond", 0.5}, error)) << error;
    // AddSource started nothing, so the true result comes from the one-shot alone.
    ASSERT_TRUE(CallMethod(source, "isPlaying", {}, error, &result)) << error;
    EXPECT_EQ(result, Json(true));
    ASSERT_TRUE(CallMethod(source, "Stop", {}, error)) << error;
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(CallMethod(source, "PlayOneShot", {"Nope", 1}, error));
}

}  // namespace
}  // namespace lk
