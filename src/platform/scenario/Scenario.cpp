#include "platform/scenario/Scenario.h"

#include <climits>
#include <cmath>
#include <sstream>

#include "platform/scene/World.h"

namespace lk {

namespace {
std::map<std::string, ScenarioCommand>& Table() {
    static std::map<std::string, ScenarioCommand> table;
    return table;
}
}  // namespace

void ScenarioCommands::Register(ScenarioCommand command) {
    std::string name = command.name;
    Table()[name] = std::move(command);
}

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

bool TokenizeScenarioLine(const std::string& text, std::vector<std::string>& words,
                          std::string& error) {
    words.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        if (i >= n || text[i] == '#') break;
        const size_t start = i;
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            if (i >= n) {
                error = "a quoted string is not closed";
                return false;
            }
            ++i;
        } else if (text[i] == '[' || text[i] == '{') {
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
    directory_ = std::filesystem::path(fileLabel).parent_path();
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    bool ok = true;
    auto bad = [&](const std::string& message) {
        ok = false;
        Emit({{"line", number}, {"ok", false}, {"error", message}, {"text", raw}});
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
        ScenarioLine line;
        line.number = number;
        line.text = raw;
        size_t first = 0;
        if (words[0] == "at") {
            char* end = nullptr;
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
            arg.value = nlohmann::json::parse(words[i], nullptr, false);
            if (arg.value.is_discarded()) arg.value = words[i];
            if (arg.value.is_string()) arg.text = arg.value.get<std::string>();  // unquoted
            line.args.push_back(std::move(arg));
        }
        if (line.args.size() < command->minArgs || line.args.size() > command->maxArgs) {
            bad("usage: " + command->usage);
            continue;
        }
        lines_.push_back(std::move(line));
    }
    if (ok && lines_.empty()) {  // an empty file (or a truncated one) must not pass as a run
        number = 0;
        raw.clear();
        bad("the scenario has no commands");
    }
    return ok;
}

bool ScenarioRunner::Run() {
    for (const ScenarioLine& line : lines_) {
        if (line.at >= 0 && clock_ + 1e-9 < line.at) StepSeconds(line.at - clock_);
        if (!ScenarioCommands::Find(line.command)->run(*this, line)) return false;
        if (outOfFrames_) return Fail(line, "the run's frame limit is spent");
        if (failed_ > 0) return false;
    }
    return failed_ == 0;
}

void ScenarioRunner::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (framesLeft_ == 0) {
            outOfFrames_ = true;
            return;
        }
        if (framesLeft_ > 0) --framesLeft_;
        for (const auto& hook : beforeFrame_) hook();
        world_.Step(frameDelta_);
        clock_ += frameDelta_;
    }
}

void ScenarioRunner::StepSeconds(double seconds) {
    // Whole frames: the count that brings the clock to the target, less a rounding slack.
    // A count past what an int holds (a script asking for ages) is as good as endless.
    const double frames = std::ceil(seconds / frameDelta_ - 1e-6);
    StepFrames(frames >= INT_MAX ? INT_MAX : static_cast<int>(std::max(0.0, frames)));
}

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
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ScenarioRunner::Emit(nlohmann::json line) {
    out_ << ScenarioJsonText(line) << "\n" << std::flush;
}

void ScenarioRunner::Check(const ScenarioLine& line, bool ok, const std::string& detail) {
    nlohmann::json j = {{"line", line.number},
                        {"check", line.text},
                        {"ok", ok},
                        {"time", std::round(clock_ * 1000) / 1000}};
    if (!detail.empty()) j["detail"] = detail;
    if (!ok) ++failed_;
    Emit(std::move(j));
}

bool ScenarioRunner::Fail(const ScenarioLine& line, const std::string& message) {
    ++failed_;
    Emit({{"line", line.number}, {"ok", false}, {"error", message}, {"text", line.text}});
    return false;
}

GameObject* ScenarioRunner::FindObject(const ScenarioLine& line, const std::string& path) {
    GameObject* object = world_.Find(path);
    if (!object) Fail(line, "no object at path '" + path + "'");
    return object;
}

}  // namespace lk
