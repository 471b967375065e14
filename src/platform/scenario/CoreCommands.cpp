// Scenario commands of the engine core: loading, time, fields, methods, activation, checks.
#include <cmath>

#include "platform/core/WholeNumber.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/scenario/Scenario.h"
#include "platform/scene/Event.h"
#include "platform/scene/Layers.h"
#include "platform/scene/StaticOperations.h"
#include "platform/scene/World.h"

namespace lk {
namespace {

using nlohmann::json;

// "Component.member" on an object: the component and the member name.
Component* FindComponent(ScenarioRunner& r, const ScenarioLine& line, GameObject& object,
                         const std::string& dotted, std::string& member) {
    // Splits at the first dot, so Door.a.b gives type Door and member a.b. Each way of failing
    // reports through r.Fail before returning null, so callers only have to stop; member is filled
    // in before the type is checked and does not prove success.
    const size_t dot = dotted.find('.');
    if (dot == std::string::npos) {
        r.Fail(line, "expected Component.member, got '" + dotted + "'");
        return nullptr;
    }
    const std::string typeName = dotted.substr(0, dot);
    member = dotted.substr(dot + 1);
    // Asking the registry first separates a misspelled type from a known type that this object
    // lacks, which get different messages.
    if (!TypeRegistry::Find(typeName)) {
        r.Fail(line, "unknown component type '" + typeName + "'");
        return nullptr;
    }
    Component* c = TypeRegistry::FindOn(object, typeName);
    if (!c) r.Fail(line, "'" + object.path() + "' has no " + typeName);
    return c;
}

// Looks the name up in the component's registered type and reports an unknown one itself, so
// callers return without adding a message.
const FieldInfo* FindField(ScenarioRunner& r, const ScenarioLine& line, Component& c,
                           const std::string& name) {
    const FieldInfo* f = TypeRegistry::Of(c)->FindField(name);
    if (!f) r.Fail(line, TypeRegistry::Of(c)->name() + " has no field '" + name + "'");
    return f;
}

// An expected array entry written null is not checked: [null, 6, null] checks the middle alone.
bool Equal(const json& actual, const json& expected, double tolerance) {
    // Both sides become doubles, so 1 equals 1.0, and the bound is inclusive: with tolerance 0.5,
    // 2 matches 2.5.
    if (actual.is_number() && expected.is_number())
        return std::abs(actual.get<double>() - expected.get<double>()) <= tolerance;
    // Lengths must agree even where entries are null: [1, 6] does not match [null, 6, null]. The
    // tolerance applies to each element on its own, through nested arrays too.
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!expected[i].is_null() && !Equal(actual[i], expected[i], tolerance)) return false;
        return true;
    }
    // Strings, booleans and objects compare exactly, and numbers inside an object get no
    // tolerance. A null expected outside an array also lands here and matches only null.
    return actual == expected;
}

// Builds the JSON that print emits for a whole object. Field values come from each field's own
// save function; a component with no registered type still appears, as "?" with no fields, so the
// list keeps the object's component count and order.
json Describe(GameObject& o) {
    json components = json::array();
    for (const auto& c : o.components()) {
        const ComponentType* type = TypeRegistry::Of(*c);
        json fields = json::object();
        if (type)
            for (const auto& f : type->fields()) fields[f.name] = f.save(*c);
        components.push_back(
            {{"type", type ? type->name() : "?"}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    const glm::vec3 p = o.transform().position();
    const glm::vec3 e = o.transform().eulerAngles();
    return {{"path", o.path()},
            {"active", o.activeInHierarchy()},
            {"activeSelf", o.activeSelf()},
            {"tag", o.tag()},
            {"layer", Layers::LayerToName(o.layer())},
            {"position", {p.x, p.y, p.z}},
            {"rotation", {e.x, e.y, e.z}},
            {"components", components}};
}

// Accepts a JSON boolean only; the number 1 is refused. On failure out is left untouched, and the
// callers pass an uninitialised bool, so they must test the result before reading it.
bool ParseBool(const ScenarioArg& a, bool& out) {
    if (!a.value.is_boolean()) return false;
    out = a.value.get<bool>();
    return true;
}

// The commands are registered as a side effect of initialising this constant. Handlers share the
// runner: call and call-static leave a value in lastResult for expect-result, and the checks added
// with RegisterCheck run from inside expect. A check that does not hold is passed to Check and the
// handler still returns true, while a line that cannot be carried out returns through Fail.
const bool kRegistered = [] {
    ScenarioCommands::Register(
        {"load", 2, 2, "load scene <index|name> | load file <path>",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             SceneManager& scenes = r.world().scenes();
             const std::string kind = line.args[0].text;
             if (kind == "file") {
                 std::filesystem::path p = line.args[1].text;
                 // The error_code overload of exists turns a file system error into false instead
                 // of an exception. A relative path found under line.directory takes precedence;
                 // otherwise p stays as written and is left relative.
                 std::error_code error;
                 if (p.is_relative() && std::filesystem::exists(line.directory / p, error))
                     p = line.directory / p;
                 if (!scenes.LoadSceneFileNow(p))
                     return r.Fail(line, scenes.lastFaults().empty()
                                             ? "cannot load " + p.string()
                                             : scenes.lastFaults().front().ToString());
                 return true;
             }
             if (kind != "scene")
                 return r.Fail(line, "usage: load scene <index|name> | load file <path>");
             if (scenes.buildList().empty()) scenes.LoadBuildList();
             int index = -1;
             if (line.args[1].value.is_number_integer()) {
                 // A number beyond an int names no scene (4294967298 is not scene 2).
                 if (!ReadWholeNumber(line.args[1].value, index)) index = -1;
             } else {
                 // The loop does not stop at a match, so a name listed twice gives the later
                 // index.
                 const auto& list = scenes.buildList();
                 for (size_t i = 0; i < list.size(); ++i)
                     if (list[i] == line.args[1].text) index = static_cast<int>(i);
             }
             scenes.LoadScene(index);
             // The pending load is applied at once rather than in a later frame, so the next
             // scenario line already works on the new scene.
             scenes.ApplyPendingLoad();
             // The test on index keeps -1 from passing should the active scene index be -1 as
             // well.
             if (scenes.activeSceneIndex() != index || index < 0)
                 return r.Fail(line, "scene '" + line.args[1].text + "' did not load");
             return true;
         }});

    ScenarioCommands::Register({"resources-overlay", 1, 1, "resources-overlay <folder>",
                                [](ScenarioRunner& r, const ScenarioLine& line) {
                                    // Joining a path that is already absolute yields that path
                                    // alone, so both absolute and relative folders work.
                                    const std::filesystem::path folder =
                                        line.directory / line.args[0].text;
                                    if (!std::filesystem::is_directory(folder))
                                        return r.Fail(line, "no folder " + folder.string());
                                    Resources::SetOverlay(folder);
                                    return true;
                                }});

    ScenarioCommands::Register(
        {"frames", 1, 1, "frames <count>", [](ScenarioRunner& r, const ScenarioLine& line) {
             const json& v = line.args[0].value;
             // The tests run in this order because get needs a number. The count is multiplied as
             // a double, so a huge one cannot overflow before IsDuration sees it; with a frame
             // delta of 0.02, 500 frames are 10 seconds.
             if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
                 !ScenarioRunner::IsDuration(v.get<int64_t>() * double(r.frameDelta())))
                 return r.Fail(line, "frames takes a whole number, at most 3600 seconds of frames");
             r.StepFrames(static_cast<int>(v.get<int64_t>()));
             return true;
         }});

    ScenarioCommands::Register(
        {"seconds", 1, 1, "seconds <time>", [](ScenarioRunner& r, const ScenarioLine& line) {
             const json& v = line.args[0].value;
             if (!v.is_number() || !ScenarioRunner::IsDuration(v.get<double>()))
                 return r.Fail(line, "seconds takes a time in seconds, at most 3600");
             r.StepSeconds(v.get<double>());
             return true;
         }});

    ScenarioCommands::Register(
        {"timescale", 1, 1, "timescale <scale>", [](ScenarioRunner& r, const ScenarioLine& line) {
             const json& v = line.args[0].value;
             // Out of range is refused here, not clamped: 150 fails the line, whereas
             // Time::SetTimeScale would turn it into 100. The negated range would also refuse NaN.
             if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= kMaxTimeScale))
                 return r.Fail(line, "timescale takes a number from 0 to at most 100");
             r.world().time().timeScale = v.get<float>();
             return true;
         }});

    ScenarioCommands::Register({"set", 3, 3, "set <object path> <Component.field> <value>",
                                [](ScenarioRunner& r, const ScenarioLine& line) {
                                    GameObject* o = r.FindObject(line, line.args[0].text);
                                    if (!o) return false;
                                    std::string member;
                                    Component* c =
                                        FindComponent(r, line, *o, line.args[1].text, member);
                                    if (!c) return false;
                                    // enabled goes through SetEnabled and is caught before the
                                    // field lookup, so a registered field of that name could not
                                    // be reached here.
                                    if (member == "enabled") {
                                        bool on;
                                        if (!ParseBool(line.args[2], on))
                                            return r.Fail(line, "enabled is true or false");
                                        c->SetEnabled(on);
                                        return true;
                                    }
                                    const FieldInfo* f = FindField(r, line, *c, member);
                                    if (!f) return false;
                                    // A value that load cannot take is recorded in ctx and not
                                    // returned, which is why ctx is asked afterwards.
                                    RuntimeValueContext ctx("set");
                                    f->load(*c, line.args[2].value, ctx);
                                    return ctx.failed() ? r.Fail(line, ctx.lastError()) : true;
                                }});

    ScenarioCommands::Register(
        {"call", 2, SIZE_MAX, "call <object path> <Component.Method> [arguments...]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             GameObject* o = r.FindObject(line, line.args[0].text);
             if (!o) return false;
             std::string method;
             Component* c = FindComponent(r, line, *o, line.args[1].text, method);
             if (!c) return false;
             std::vector<json> args;
             for (size_t i = 2; i < line.args.size(); ++i) args.push_back(line.args[i].value);
             std::string error;
             json result;
             if (!CallMethod(*c, method, args, error, &result)) return r.Fail(line, error);
             // Kept for expect-result. A null also replaces the previous value, though it is not
             // emitted; after a failed call the old value stays.
             r.lastResult() = result;
             if (!result.is_null()) r.EmitFor(line, {{"result", result}});
             return true;
         }});

    ScenarioCommands::Register(
        {"call-static", 1, SIZE_MAX, "call-static <Class.Operation> [arguments...]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             const std::string& name = line.args[0].text;
             std::vector<json> args;
             for (size_t i = 1; i < line.args.size(); ++i) args.push_back(line.args[i].value);
             // The argument count is part of the lookup, so one name can have forms with different
             // counts; Has then tells a wrong count from an unknown name.
             const StaticOperation* op = StaticOperations::Find(name, args.size());
             if (!op)
                 return r.Fail(line, StaticOperations::Has(name)
                                         ? name + " takes another number of arguments"
                                         : "no static operation '" + name + "'");
             RuntimeValueContext ctx("call-static");
             const json result = op->invoke(args, ctx);
             // Tested before lastResult is written, so a failed operation does not leave its value
             // for expect-result.
             if (ctx.failed()) return r.Fail(line, ctx.lastError());
             r.lastResult() = result;
             if (!result.is_null()) r.EmitFor(line, {{"result", result}});
             return true;
         }});

    ScenarioCommands::Register(
        {"expect-result", 1, 3, "expect-result <value> [within <tolerance>]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             // Used when within is absent. The syntax allows one argument or three, so a lone
             // within fails the line.
             double tolerance = 1e-4;
             if (line.args.size() > 1) {
                 if (line.args.size() != 3 || line.args[1].text != "within" ||
                     !line.args[2].value.is_number())
                     return r.Fail(line, "write: expect-result <value> [within <tolerance>]");
                 tolerance = line.args[2].value.get<double>();
             }
             // Equal's null rule holds for the entries of an array result: expect-result [null, 6,
             // null] accepts [1, 6, 9].
             r.Check(line, Equal(r.lastResult(), line.args[0].value, tolerance),
                     "result is " + ScenarioJsonText(r.lastResult()));
             return true;
         }});

    ScenarioCommands::Register(
        {"wait-scene-load", 0, 1, "wait-scene-load [<timeout seconds>]",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             const double timeout = line.args.empty() ? 10.0 : line.args[0].value.get<double>();
             if (!line.args.empty() && !line.args[0].value.is_number())
                 return r.Fail(line, "wait-scene-load takes a time in seconds");
             SceneManager& scenes = r.world().scenes();
             r.StepFrames(1);  // a load asked for by a sequence starts in its next step
             if (!r.StepUntil([&] { return !scenes.loading(); }, timeout))
                 return r.Fail(line, "the background scene load did not finish");
             return true;
         }});

    ScenarioCommands::Register(
        {"expect-log", 1, 1, "expect-log <text>", [](ScenarioRunner& r, const ScenarioLine& line) {
             // The text may stand anywhere in a line and must agree in case; one such line is
             // enough.
             int count = 0;
             for (const auto& logged : r.logLines())
                 count += logged.find(line.args[0].text) != std::string::npos;
             r.Check(line, count > 0, std::to_string(count) + " line(s)");
             return true;
         }});
    ScenarioCommands::Register(
        {"clear-log", 0, 0, "clear-log", [](ScenarioRunner& r, const ScenarioLine&) {
             r.ClearLog();
             return true;
         }});

    // Object checks are run by expect, which finds the object first, so the handler gets an
    // existing one. args[0] is the check's name and args[1] the path; a check's own values begin
    // at args[2].
    ScenarioCommands::RegisterCheck(
        {"active-self", "expect active-self <path>",
         [](ScenarioRunner& r, const ScenarioLine& line, GameObject& o) {
             // Looks at the object's own switch; expect active instead uses activeInHierarchy, so
             // the two can differ under an inactive parent.
             r.Check(line, o.activeSelf(), o.activeSelf() ? "on" : "off");
             return true;
         }});
    ScenarioCommands::RegisterCheck(
        {"inactive-self", "expect inactive-self <path>",
         [](ScenarioRunner& r, const ScenarioLine& line, GameObject& o) {
             r.Check(line, !o.activeSelf(), o.activeSelf() ? "on" : "off");
             return true;
         }});
    ScenarioCommands::RegisterCheck(
        {"activations", "expect activations <path> <count>",
         [](ScenarioRunner& r, const ScenarioLine& line, GameObject& o) {
             if (line.args.size() != 3 || !line.args[2].value.is_number_integer())
                 return r.Fail(line, "write: expect activations <path> <count>");
             r.Check(line, o.activationCount() == line.args[2].value.get<int>(),
                     "switched on " + std::to_string(o.activationCount()) + " time(s)");
             return true;
         }});

    ScenarioCommands::Register({"activate", 2, 2, "activate <object path> <true|false>",
                                [](ScenarioRunner& r, const ScenarioLine& line) {
                                    GameObject* o = r.FindObject(line, line.args[0].text);
                                    bool on;
                                    if (!o) return false;
                                    // on holds no value until ParseBool succeeds, so this must
                                    // come before SetActive.
                                    if (!ParseBool(line.args[1], on))
                                        return r.Fail(line, "activate takes true or false");
                                    o->SetActive(on);
                                    return true;
                                }});

    ScenarioCommands::Register({"print", 1, 2, "print <object path> [Component.field]",
                                [](ScenarioRunner& r, const ScenarioLine& line) {
                                    GameObject* o = r.FindObject(line, line.args[0].text);
                                    if (!o) return false;
                                    if (line.args.size() == 1) {
                                        r.EmitFor(line, {{"print", Describe(*o)}});
                                        return true;
                                    }
                                    std::string member;
                                    Component* c =
                                        FindComponent(r, line, *o, line.args[1].text, member);
                                    // A null component has already been reported by FindComponent,
                                    // so the lookup is skipped and one test below covers both
                                    // failures.
                                    const FieldInfo* f =
                                        c ? FindField(r, line, *c, member) : nullptr;
                                    if (!f) return false;
                                    r.EmitFor(line, {{"print", f->save(*c)}});
                                    return true;
                                }});

    ScenarioCommands::Register(
        {"echo", 0, SIZE_MAX, "echo <text...>", [](ScenarioRunner& r, const ScenarioLine& line) {
             std::string text;
             for (const auto& a : line.args) text += (text.empty() ? "" : " ") + a.text;
             r.EmitFor(line, {{"echo", text}});
             return true;
         }});

    ScenarioCommands::Register(
        {"expect", 2, 6,
         "expect active|inactive|exists|missing <path> | expect tag|layer <path> <name> | "
         "expect field <path> <Component.field> <value> [within <tolerance>] | "
         "expect enabled|disabled <path> <Component> | expect timescale <value>",
         [](ScenarioRunner& r, const ScenarioLine& line) {
             const std::string what = line.args[0].text;
             const std::string& path = line.args[1].text;
             // Handled first because args[1] is a value here and not an object path.
             if (what == "timescale") {
                 if (!line.args[1].value.is_number()) return r.Fail(line, "expected a number");
                 const float actual = r.world().time().timeScale;
                 r.Check(line, std::abs(actual - line.args[1].value.get<float>()) < 1e-6f,
                         "time scale " + std::to_string(actual));
                 return true;
             }
             // Registered checks are looked up before the built-in words below, so a registered
             // one with the same name takes over. run is skipped when the object is not found.
             if (const ScenarioObjectCheck* check = ScenarioCommands::FindCheck(what)) {
                 GameObject* o = r.FindObject(line, path);
                 return o && check->run(r, line, *o);
             }
             // Searched through the world and not r.FindObject, since for exists and missing a
             // null is a valid answer; the other checks reject it further down.
             GameObject* o = r.world().Find(path);
             if (what == "exists" || what == "missing") {
                 // One comparison serves both words: with no object and missing, false equals
                 // false and the check holds.
                 r.Check(line, (o != nullptr) == (what == "exists"));
                 return true;
             }
             if (!o) return r.Fail(line, "no object at path '" + path + "'");
             if (what == "active" || what == "inactive") {
                 r.Check(line, o->activeInHierarchy() == (what == "active"),
                         o->activeInHierarchy() ? "active" : "inactive");
                 return true;
             }
             // The checks from here on compare with args[2]. A two-argument line with an unknown
             // word also ends here, before the unknown check message.
             if (line.args.size() < 3) return r.Fail(line, "expect " + what + " needs a value");
             const ScenarioArg& expected = line.args[2];
             if (what == "tag") {
                 r.Check(line, o->tag() == expected.text, "tag is '" + o->tag() + "'");
                 return true;
             }
             if (what == "layer") {
                 const std::string& name = Layers::LayerToName(o->layer());
                 r.Check(line, name == expected.text, "layer is '" + name + "'");
                 return true;
             }
             if (what == "enabled" || what == "disabled") {
                 std::string member;
                 // FindComponent wants a dotted name, so Door becomes Door.enabled; member is then
                 // ignored.
                 Component* c = FindComponent(r, line, *o, expected.text + ".enabled", member);
                 if (!c) return false;
                 r.Check(line, c->enabled() == (what == "enabled"));
                 return true;
             }
             if (what == "field") {
                 if (line.args.size() < 4)
                     return r.Fail(line, "expect field <path> <C.field> <value>");
                 double tolerance = 1e-4;
                 // With within the line has exactly six arguments, counting the word field; five
                 // means the tolerance is missing and fails the line.
                 if (line.args.size() > 4) {
                     if (line.args.size() != 6 || line.args[4].text != "within" ||
                         !line.args[5].value.is_number())
                         return r.Fail(line, "write: ... <value> within <tolerance>");
                     tolerance = line.args[5].value.get<double>();
                 }
                 std::string member;
                 Component* c = FindComponent(r, line, *o, expected.text, member);
                 if (!c) return false;
                 const FieldInfo* f = FindField(r, line, *c, member);
                 if (!f) return false;
                 // The field is read as JSON through save, so Equal can compare it with the
                 // scenario's value, skipping null entries in an expected array.
                 const json actual = f->save(*c);
                 r.Check(line, Equal(actual, line.args[3].value, tolerance),
                         "value is " + ScenarioJsonText(actual));
                 return true;
             }
             return r.Fail(line, "unknown check '" + what + "'");
         }});
    return true;
}();

}  // namespace
}  // namespace lk
