#pragma once
// Headless scenarios: small line-based scripts that drive the game and check what happens.
// The language is documented in docs/scenarios.md; each command is registered with the
// ScenarioCommands table (core commands in ScenarioCommands.cpp, modules add their own).
//
// Commands run one after another, each to its end: a command that takes time (frames, seconds,
// holding a key) steps the world itself. Results go out as JSON lines: one per check, one per
// analytics event, one per print. The whole file is parsed first: a bad line stops the run before
// anything happens.
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace lk {

class World;
class GameObject;
class ScenarioRunner;

// One argument: its text (a "quoted string" without its quotes) and its JSON value when it
// reads as JSON (numbers, true/false, "strings", [arrays], {objects}); bare words are strings.
struct ScenarioArg {
    std::string text;
    nlohmann::json value;
};

struct ScenarioLine {
    int number = 0;
    std::string file;                 // the included file holding the line; empty for the script
    std::filesystem::path directory;  // relative paths of the line's arguments start here
    std::string text;
    double at = -1;  // "at T ..." runs the command once the scenario clock reaches T
    std::string command;
    std::vector<ScenarioArg> args;
};

struct ScenarioCommand {
    std::string name;
    size_t minArgs = 0;
    size_t maxArgs = 0;  // SIZE_MAX for any number
    std::string usage;
    // Runs the command; returns false after reporting a failure through runner.Fail.
    std::function<bool(ScenarioRunner&, const ScenarioLine&)> run;
};

// A check of the `expect` command on an object: `expect <what> <path> [values...]`. Modules add
// their own (the HUD's `expect text`); `run` receives the object at the path.
struct ScenarioObjectCheck {
    std::string what;
    std::string usage;
    std::function<bool(ScenarioRunner&, const ScenarioLine&, GameObject&)> run;
};

class ScenarioCommands {
public:
    static void Register(ScenarioCommand command);
    static const ScenarioCommand* Find(const std::string& name);
    static const std::map<std::string, ScenarioCommand>& All();
    static void RegisterCheck(ScenarioObjectCheck check);
    static const ScenarioObjectCheck* FindCheck(const std::string& what);
};

// A value as JSON text for output lines and messages (bytes that are not UTF-8 become U+FFFD).
std::string ScenarioJsonText(const nlohmann::json& value);

// Splits a line into words: "quoted strings" and [..] / {..} groups stay whole.
bool TokenizeScenarioLine(const std::string& text, std::vector<std::string>& words,
                          std::string& error);

class ScenarioRunner {
public:
    ScenarioRunner(World& world, float frameDelta, std::ostream& out);

    // The longest time one line may ask for (an hour of the scenario's clock). More is a slip
    // or an attack: it would step for days without a word.
    static constexpr double kMaxSeconds = 3600.0;
    static bool IsDuration(double seconds) { return seconds >= 0 && seconds <= kMaxSeconds; }

    // Parses a whole script, with the files it includes; false (with every fault written out)
    // when any line is bad.
    bool Parse(const std::string& text, const std::string& fileLabel);
    // How deep `include` lines may nest (a file including itself is caught before this).
    static constexpr int kMaxIncludeDepth = 8;
    // Runs the parsed lines; false once a check has failed or a command could not run.
    bool Run();
    // Caps the frames the whole run may step (for scripts nobody has read, such as a fuzzer's):
    // once they are spent, the command stepping fails and the run stops. Negative: no cap.
    void SetFrameLimit(long long frames) { framesLeft_ = frames; }

    // ---- for commands ----
    World& world() { return world_; }
    float frameDelta() const { return frameDelta_; }
    double clock() const { return clock_; }  // unscaled seconds since the scenario began
    void StepFrames(int frames);
    void StepSeconds(double seconds);
    // Steps until `done` holds (checked before each frame) or `timeout` seconds have passed.
    bool StepUntil(const std::function<bool()>& done, double timeout);
    void Emit(nlohmann::json line);
    // Emits an output line about a script line: its number (and its file when included).
    void EmitFor(const ScenarioLine& line, nlohmann::json out);
    void Check(const ScenarioLine& line, bool ok, const std::string& detail = {});
    bool Fail(const ScenarioLine& line, const std::string& message);
    // The object at a path of the world; null after failing the line when there is none.
    GameObject* FindObject(const ScenarioLine& line, const std::string& path);
    const std::string& fileLabel() const { return label_; }
    // Hooks run before each frame a command steps (input feeding, for example).
    void OnBeforeFrame(std::function<void()> hook) { beforeFrame_.push_back(std::move(hook)); }
    // A command run each time `condition` comes true (it was false after the frame before),
    // checked after every frame until the scenario clock reaches `until`; the frames the command
    // steps count toward the frames of the command that is stepping (`whenever`).
    struct Reflex {
        std::function<bool()> condition;
        ScenarioLine action;
        double until = 0;
        bool held = false;  // the condition held after the last frame
    };
    void AddReflex(Reflex reflex) { reflexes_.push_back(std::move(reflex)); }
    // What the last `call` returned (null for none), for `expect-result`.
    nlohmann::json& lastResult() { return lastResult_; }
    // Log lines written since the run began or the last clear-log.
    const std::vector<std::string>& logLines() const { return logLines_; }
    void ClearLog() { logLines_.clear(); }

    int checksFailed() const { return failed_; }

private:
    bool ParseFile(const std::string& text, const std::string& file,
                   const std::filesystem::path& directory);

    World& world_;
    float frameDelta_;
    std::ostream& out_;
    std::vector<ScenarioLine> lines_;
    std::string label_;
    double clock_ = 0;
    int failed_ = 0;
    long long framesLeft_ = -1;
    bool outOfFrames_ = false;
    std::vector<std::function<void()>> beforeFrame_;
    void RunReflexes();
    std::vector<Reflex> reflexes_;
    bool inReflex_ = false;
    long long framesStepped_ = 0;
    nlohmann::json lastResult_;
    // The files being read by Parse, outermost first (include cycles and depth).
    std::vector<std::filesystem::path> including_;
    std::vector<std::string> logLines_;
    Log::Capture logCapture_{
        [this](LogLevel, std::string_view line) { logLines_.emplace_back(line); }};
};

}  // namespace lk
