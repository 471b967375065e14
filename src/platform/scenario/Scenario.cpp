/*
 * Parses scenario scripts and runs them against a world in fixed time steps, writing each result
 * as a line of JSON. Commands and object checks sit in two tables by name; Parse looks commands up
 * there, so they must be registered before it is called. It fills lines_, which Run then executes
 * in order. Commands call back into the runner to step frames, and each frame goes through the
 * hooks, the world and then the reflexes. Check and Fail raise one shared failure count, which
 * ends the run.
 */
#include "platform/scenario/Scenario.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "platform/io/DataFile.h"
#include "platform/scene/World.h"

namespace lk {

namespace {
std::map<std::string, ScenarioCommand>& Table() {
    // Built on first use, so registrations made by other files' static initializers find a table
    // whichever of them runs first.
    static std::map<std::string, ScenarioCommand> table;
    return table;
}
}  // namespace

void ScenarioCommands::Register(ScenarioCommand command) {
    // The name is copied out because the command is moved from in the next statement. Registering
    // a name again replaces the earlier command.
    std::string name = command.name;
    Table()[name] = std::move(command);
}

// The pointer stays good when more commands are added, since a std::map does not move its
// elements.
const ScenarioCommand* ScenarioCommands::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

const std::map<std::string, ScenarioCommand>& ScenarioCommands::All() {
    return Table();
}

namespace {
std::map<std::string, ScenarioObjectCheck>& Checks() {
    static std::map<std::string, ScenarioObjectCheck> checks;
    return checks;
}
}  // namespace

void ScenarioCommands::RegisterCheck(ScenarioObjectCheck check) {
    std::string what = check.what;
    Checks()[what] = std::move(check);
}

const ScenarioObjectCheck* ScenarioCommands::FindCheck(const std::string& what) {
    auto it = Checks().find(what);
    return it == Checks().end() ? nullptr : &it->second;
}

// Splits a line into words, leaving quotes and brackets on them so that ParseFile can read each
// word as JSON. The line: say "a b" [1, 2] # note gives three words: say, "a b" and [1, 2].
bool TokenizeScenarioLine(const std::string& text, std::vector<std::string>& words,
                          std::string& error) {
    words.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        // A # starts a comment only where a word would begin; inside a word, as in a#b, it is an
        // ordinary character.
        if (i >= n || text[i] == '#') break;
        const size_t start = i;
        if (text[i] == '"') {
            // Inside the quotes a backslash skips two characters, so \" does not end the string.
            // That can carry i past the end, which the >= test below treats as unclosed.
            ++i;
            while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            if (i >= n) {
                error = "a quoted string is not closed";
                return false;
            }
            ++i;
        } else if (text[i] == '[' || text[i] == '{') {
            // Both kinds of bracket share one depth count, and brackets within strings are passed
            // over, so [1, "]"] is a single word.
            int depth = 0;
            bool inString = false;
            for (; i < n; ++i) {
                const char c = text[i];
                if (inString) {
                    if (c == '\\')
                        ++i;
                    else if (c == '"')
                        inString = false;
                    continue;
                }
                if (c == '"')
                    inString = true;
                else if (c == '[' || c == '{')
                    ++depth;
                else if ((c == ']' || c == '}') && --depth == 0) {
                    ++i;
                    break;
                }
            }
            if (depth != 0) {
                error = "a bracket is not closed";
                return false;
            }
        } else {
            while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
        }
        words.push_back(text.substr(start, i - start));
    }
    return true;
}

ScenarioRunner::ScenarioRunner(World& world, float frameDelta, std::ostream& out)
    : world_(world), frameDelta_(frameDelta), out_(out) {}

bool ScenarioRunner::Parse(const std::string& text, const std::string& fileLabel) {
    label_ = fileLabel;
    lines_.clear();
    std::error_code error;
    // The list starts with the scenario itself, so a file that includes it again is caught. The
    // error_code form reports trouble without throwing.
    including_ = {std::filesystem::weakly_canonical(fileLabel, error)};
    bool ok = ParseFile(text, {}, std::filesystem::path(fileLabel).parent_path());
    if (ok && lines_.empty()) {  // an empty file (or a truncated one) must not pass as a run
        ok = false;
        Emit({{"line", 0}, {"ok", false}, {"error", "the scenario has no commands"}, {"text", ""}});
    }
    return ok;
}

bool ScenarioRunner::ParseFile(const std::string& text, const std::string& file,
                               const std::filesystem::path& directory) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    bool ok = true;
    auto bad = [&](const std::string& message) {
        // A bad line is reported and reading goes on, so one pass shows the errors of the whole
        // script, while ok stays false to the end.
        ok = false;
        nlohmann::json out = {{"line", number}, {"ok", false}, {"error", message}, {"text", raw}};
        if (!file.empty()) out["file"] = file;
        Emit(std::move(out));
    };
    while (std::getline(in, raw)) {
        ++number;
        std::vector<std::string> words;
        std::string error;
        if (!TokenizeScenarioLine(raw, words, error)) {
            bad(error);
            continue;
        }
        if (words.empty()) continue;
        if (words[0] == "include") {
            // The included file's lines take this line's place, read relative to this file.
            if (words.size() != 2) {
                bad("usage: include <file>");
                continue;
            }
            const std::filesystem::path path = directory / words[1];
            std::error_code error;
            // The canonical form makes different spellings of one file compare equal, such as
            // a/../b.txt and b.txt.
            const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
            const std::optional<std::string> included =
                std::filesystem::is_regular_file(path, error) ? ReadTextFile(path) : std::nullopt;
            if (!included) {
                bad("cannot read " + path.string());
            } else if (std::find(including_.begin(), including_.end(), canonical) !=
                       including_.end()) {
                bad(words[1] + " includes itself");
            } else if (static_cast<int>(including_.size()) > kMaxIncludeDepth) {
                // The list also counts the top file, so kMaxIncludeDepth levels are allowed
                // beneath it.
                bad("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
            } else {
                // Holds the chain of files now open, not those read so far; with the pop below, a
                // file may be included twice in a row but not from within itself.
                including_.push_back(canonical);
                // Labels are relative to the top scenario's folder: sub/a.txt including b.txt
                // gives sub/b.txt. The top file has an empty label, and its messages carry no
                // file.
                const std::string label = file.empty() ? words[1]
                                                       : (std::filesystem::path(file).parent_path() /
                                                          words[1]).lexically_normal().string();
                if (!ParseFile(*included, label, path.parent_path())) ok = false;
                including_.pop_back();
            }
            continue;
        }
        ScenarioLine line;
        line.number = number;
        line.file = file;
        line.directory = directory;
        line.text = raw;
        size_t first = 0;
        if (words[0] == "at") {
            char* end = nullptr;
            // The end pointer shows whether the whole word was a number: "2.5s" stops at the s and
            // is refused. With no word at all it stays null, which is refused too.
            const double t = words.size() > 1 ? std::strtod(words[1].c_str(), &end) : NAN;
            if (words.size() < 3 || !end || *end != '\0' || !IsDuration(t)) {
                bad("'at' needs a time in seconds, at most 3600, and a command: at 2.5 expect ...");
                continue;
            }
            line.at = t;
            first = 2;
        }
        line.command = words[first];
        const ScenarioCommand* command = ScenarioCommands::Find(line.command);
        if (!command) {
            bad("unknown command '" + line.command + "'");
            continue;
        }
        for (size_t i = first + 1; i < words.size(); ++i) {
            ScenarioArg arg;
            arg.text = words[i];
            // Parsed with exceptions off, so a bare word comes back as discarded and is then kept
            // as a string. 5 becomes a number, while "5" in quotes becomes a string whose text is
            // 5 without them.
            arg.value = nlohmann::json::parse(words[i], nullptr, false);
            if (arg.value.is_discarded()) arg.value = words[i];
            if (arg.value.is_string()) arg.text = arg.value.get<std::string>();  // unquoted
            line.args.push_back(std::move(arg));
        }
        // Commands read their arguments relying on this test, which leaves out the "at" and its
        // time.
        if (line.args.size() < command->minArgs || line.args.size() > command->maxArgs) {
            bad("usage: " + command->usage);
            continue;
        }
        lines_.push_back(std::move(line));
    }
    return ok;
}

bool ScenarioRunner::Run() {
    for (const ScenarioLine& line : lines_) {
        // A time already passed does not wait, and the small slack keeps rounding in the clock
        // from costing an extra frame.
        if (line.at >= 0 && clock_ + 1e-9 < line.at) StepSeconds(line.at - clock_);
        // Find cannot give null here for a line Parse accepted, since names are only added to the
        // table or replaced.
        if (!ScenarioCommands::Find(line.command)->run(*this, line)) return false;
        if (outOfFrames_) return Fail(line, "the run's frame limit is spent");
        // A failed check or reflex raises the count even when the command itself returned true.
        if (failed_ > 0) return false;
    }
    return failed_ == 0;
}

void ScenarioRunner::StepFrames(int frames) {
    // Counted on the runner, so that frames a reflex's command steps are part of these.
    const long long end = framesStepped_ + frames;
    while (framesStepped_ < end) {
        if (framesLeft_ == 0) {
            outOfFrames_ = true;
            return;
        }
        // A negative framesLeft_ means no limit: it is neither counted down nor caught by the test
        // for 0.
        if (framesLeft_ > 0) --framesLeft_;
        // Hooks run ahead of the world's step, so input they queue is there for that same frame.
        for (const auto& hook : beforeFrame_) hook();
        world_.Step(frameDelta_);
        clock_ += frameDelta_;
        ++framesStepped_;
        RunReflexes();
    }
}

void ScenarioRunner::RunReflexes() {
    if (inReflex_ || reflexes_.empty()) return;
    inReflex_ = true;  // a reflex's command steps frames without looking at the reflexes
    // Expired reflexes go before any condition is tested, so one does not fire at or after its end
    // time.
    std::erase_if(reflexes_,
                  [this](const Reflex& reflex) { return clock_ + 1e-9 >= reflex.until; });
    // Goes by index and rereads the size, because an action may add reflexes and so move the
    // vector's elements. A failure stops the remaining ones.
    for (size_t i = 0; i < reflexes_.size() && failed_ == 0; ++i) {
        const bool holds = reflexes_[i].condition();
        // Fires on the change from false to true: conditions of false, true, true fire once, and
        // it must turn false before firing again.
        const bool cameTrue = holds && !reflexes_[i].held;
        // Stored before the command runs, since that command may move the reflexes in memory.
        reflexes_[i].held = holds;
        if (!cameTrue) continue;
        const ScenarioLine action = reflexes_[i].action;  // the command may add reflexes
        std::string command = action.command;
        for (const ScenarioArg& arg : action.args) command += " " + arg.text;
        EmitFor(action, {{"reflex", command}, {"time", std::round(clock_ * 1000) / 1000}});
        ScenarioCommands::Find(action.command)->run(*this, action);
    }
    inReflex_ = false;
}

void ScenarioRunner::StepSeconds(double seconds) {
    // Whole frames: the count that brings the clock to the target, less a rounding slack.
    // A count past what an int holds (a script asking for ages) is as good as endless.
    const double frames = std::ceil(seconds / frameDelta_ - 1e-6);
    // The limit is applied before the cast because converting a double too large for an int is
    // undefined. A negative time steps no frames.
    StepFrames(frames >= INT_MAX ? INT_MAX : static_cast<int>(std::max(0.0, frames)));
}

// The condition is tested before the first frame, so one that already holds costs none, and again
// after the last, so coming true on that frame still counts.
bool ScenarioRunner::StepUntil(const std::function<bool()>& done, double timeout) {
    const double end = clock_ + timeout;
    while (!done()) {
        if (clock_ + 1e-9 >= end || outOfFrames_) return false;
        StepFrames(1);
    }
    return true;
}

// A script's bytes need not be UTF-8: bad sequences come out as U+FFFD rather than stopping the
// run with an exception.
std::string ScenarioJsonText(const nlohmann::json& value) {
    // An indent of -1 keeps the value on one line, which the line-by-line output depends on.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ScenarioRunner::Emit(nlohmann::json line) {
    // Flushed each time, so a reader following along gets results as they happen and they survive
    // a crash.
    out_ << ScenarioJsonText(line) << "\n" << std::flush;
}

void ScenarioRunner::EmitFor(const ScenarioLine& line, nlohmann::json out) {
    out["line"] = line.number;
    if (!line.file.empty()) out["file"] = line.file;
    Emit(std::move(out));
}

void ScenarioRunner::Check(const ScenarioLine& line, bool ok, const std::string& detail) {
    // The time is rounded to milliseconds: 1.23456 is written as 1.235.
    nlohmann::json j = {
        {"check", line.text}, {"ok", ok}, {"time", std::round(clock_ * 1000) / 1000}};
    if (!detail.empty()) j["detail"] = detail;
    if (!ok) ++failed_;
    EmitFor(line, std::move(j));
}

// Returns false so that a command can report and stop in one statement, return r.Fail(...).
bool ScenarioRunner::Fail(const ScenarioLine& line, const std::string& message) {
    ++failed_;
    EmitFor(line, {{"ok", false}, {"error", message}, {"text", line.text}});
    return false;
}

GameObject* ScenarioRunner::FindObject(const ScenarioLine& line, const std::string& path) {
    GameObject* object = world_.Find(path);
    // Already counts and reports the failure, so callers given null only need to return false.
    if (!object) Fail(line, "no object at path '" + path + "'");
    return object;
}

}  // namespace lk
