/*
 * Interprets a line-based script that drives and inspects a screen on the headless host. The run
 * loop strips comments, splits each line into words and hands both forms to execute, which checks
 * the argument count and acts on the host, on a node's components or on the output stream. A
 * problem at any depth is thrown as Abort through fail, and run turns it into one message and a
 * status, which ends the script. Commands that need the scene pass through ensureLoaded first,
 * which runs the frame that loads the requested screen.
 */
#include "app/sim_runner.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/content/json_nesting.h"
#include "platform/content/node_path.h"
#include "platform/content/screen_builder.h"
#include "platform/image_view.h"
#include "platform/json_text.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai::app {

namespace {

// A JSON value written in a script. One nested deeper than content may be is refused like a syntax error:
// comparing or printing it would recurse once per level.
nlohmann::json parseScriptValue(const std::string& raw) {
    // The depth is tested on the raw text, before the parser builds a value from it.
    if (content::nestingTooDeepAt(raw)) throw std::runtime_error("nested too deep");
    return nlohmann::json::parse(raw);
}

// Carries a failure from any helper straight up to run, which prints the message and casts the
// status back to SimRunner::Status.
struct Abort {
    int status;
    std::string message;
};

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The text after the first `count` words, trimmed.
std::string restAfter(const std::string& line, size_t count) {
    // Unlike joining the split words, this keeps the spacing inside the remainder: for "set A T
    // size [1,  2] " and a count of 4 it returns "[1,  2]". A line with no more than `count` words
    // gives an empty string.
    size_t i = 0;
    for (size_t w = 0; w < count; ++w) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    size_t end = line.size();
    while (end > i && std::isspace(static_cast<unsigned char>(line[end - 1])))
        --end;
    return line.substr(i, end - i);
}

// std::stof stops at the first character it cannot use, so the used length must equal the whole
// word: "1.5x" is refused. It also accepts "inf" and "nan", which the finite test turns away.
// `out` is written only on success, so a caller's default survives a failure.
bool parseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        float v = std::stof(s, &used);
        if (used != s.size() || !std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The whole word must be consumed, so "10.0" is refused after its first two characters. A number
// too large for long long makes std::stoll throw and is reported as false as well.
bool parseInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        long long v = std::stoll(s, &used);
        if (used != s.size()) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A null result is how execute recognises an unknown command, so a new command needs an entry here
// as well as its branch there.
const char* usageOf(const std::string& command) {
    static const std::map<std::string, const char*> usage = {
        {"frames", "frames N [DT]"},
        {"click", "click PATH"},
        {"press", "press BUTTON"},
        {"axis", "axis NAME VALUE"},
        {"mouse-move", "mouse-move DX DY"},
        {"touch", "touch N"},
        {"escape", "escape"},
        {"call", "call PATH TYPE OPERATION [ARG]"},
        {"set", "set PATH TYPE FIELD VALUE"},
        {"get", "get PATH TYPE FIELD"},
        {"dump", "dump [PATH]"},
        {"expect", "expect PATH TYPE FIELD VALUE"},
        {"expect-text", "expect-text PATH TEXT"},
        {"expect-focus", "expect-focus PATH|none"},
        {"prefs", "prefs KEY VALUE"},
        {"ad", "ad interstitial-ready | ad banner-fail"},
        {"load", "load NAME"},
        {"remove", "remove PATH"},
    };
    auto it = usage.find(command);
    return it == usage.end() ? nullptr : it->second;
}

}  // namespace

bool jsonClose(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) {
        // The tolerance is 1e-5 for magnitudes up to 1 and grows with the larger number beyond
        // that: 1000 and 1000.005 match, since about 0.01 is allowed, but 1000 and 1000.02 do not.
        // This lets a float field equal the decimal a script writes.
        double x = a.get<double>(), y = b.get<double>();
        return std::fabs(x - y) <= 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!jsonClose(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of a in b is enough to prove that both have the same
        // keys.
        if (a.size() != b.size()) return false;
        for (const auto& [k, v] : a.items())
            if (!b.contains(k) || !jsonClose(v, b[k])) return false;
        return true;
    }
    return a == b;
}

// It does not return, which is why helpers such as component and field can end in a call to it
// without a return statement. The default status is ScriptError; failed expectations pass
// ExpectFailed.
void SimRunner::fail(std::string message, Status status) {
    throw Abort{status, std::move(message)};
}

SimRunner::Status SimRunner::run(const std::string& script, const std::string& scriptName) {
    std::istringstream in(script);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // std::getline removes only the newline, so a script with Windows line endings would
        // otherwise keep a carriage return at the end of each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string text = line;
        if (auto hash = text.find('#'); hash != std::string::npos) {
            // A '#' starts a comment only at the line's start or after a space: "Letter#2" is a path.
            bool comment = hash == 0 || std::isspace(static_cast<unsigned char>(text[hash - 1]));
            if (comment) text = text.substr(0, hash);
        }
        auto words = splitWords(text);
        if (words.empty()) continue;
        try {
            // The text is passed along with its words, already without its comment, because some
            // commands need the rest of the line with its inner spaces intact.
            execute(words[0], words, text);
        } catch (const Abort& a) {
            err_ << scriptName << ":" << lineNo << ": " << a.message << "\n";
            return static_cast<Status>(a.status);
        }
    }
    try {
        // A script that is empty, or holds nothing but prefs and ad commands, has not stepped the
        // host yet, so the screen's first frame is run here.
        ensureLoaded();
    } catch (const Abort& a) {
        err_ << scriptName << ": " << a.message << "\n";
        return static_cast<Status>(a.status);
    }
    return Ok;
}

void SimRunner::ensureLoaded() {
    if (loaded_) return;
    // The flag makes this a single frame for the runner's whole life, shared by all commands. A
    // screen requested later by the load command gets no such frame from here.
    loaded_ = true;
    host_.step();
}

// Looks the path up with the stricter flag first, so that match wins whenever there is one; the
// looser lookup follows only when shownOnly is false. If both fail, the message is the strict
// lookup's, as the second one's is discarded.
SceneNode SimRunner::node(const std::string& path, bool shownOnly) {
    auto roots = host_.engine().tree().topLevel();
    std::string error;
    SceneNode n = content::resolveNodePath(roots, path, true, error);
    if (!n && !shownOnly) {
        std::string ignored;
        n = content::resolveNodePath(roots, path, false, ignored);
    }
    if (!n) fail(error);
    return n;
}

// Returns a reference or aborts. The message depends on the cause: a type the registry does not
// know is reported as such, while a known type absent from this node is answered with the list of
// what the node has.
Component& SimRunner::component(SceneNode n, const std::string& path, const std::string& type) {
    if (Component* c = n.component(type)) return *c;
    std::string has;
    if (auto* list = n.components())
        for (const auto& c : *list)
            has += (has.empty() ? "" : ", ") + c->typeName();
    if (!host_.engine().registry().find(type)) fail("no component type named \"" + type + "\"");
    fail(path + " has no " + type + " (it has: " + (has.empty() ? "none" : has) + ")");
}

// The descriptor belongs to the component's type, not to the instance, so reading or writing
// through it takes the component again as an argument.
const FieldDesc& SimRunner::field(Component& c, const std::string& name) {
    if (const FieldDesc* f = c.type().field(name)) return *f;
    std::string known;
    for (const auto& f : c.type().fields)
        known += (known.empty() ? "" : ", ") + f.name;
    fail(c.typeName() + " has no field \"" + name +
         "\" (expected one of: " + (known.empty() ? "none" : known) + ")");
}

// Describes a node and, by recursion, everything below it. Text, button and image entries appear
// only on nodes with such a component, so a reader must allow for their absence.
nlohmann::json SimRunner::dumpNode(SceneNode n) {
    Vec3 p = n.position();
    Vec2 s = n.size();
    nlohmann::json j = {{"name", n.name()},
                        {"active", n.active()},
                        {"shown", n.shown()},
                        {"siblingIndex", n.siblingIndex()},
                        {"position", {p.x, p.y, p.z}},
                        {"size", {s.x, s.y}}};
    if (!n.tags().empty()) j["tags"] = n.tags();
    if (auto* label = n.get<TextLabel>()) j["text"] = label->text();
    if (auto* button = n.get<UiButton>())
        j["button"] = {{"enabled", button->enabled}, {"interactable", button->interactable}};
    if (auto* image = n.get<ImageView>())
        j["image"] = {{"enabled", image->enabled}, {"fillAmount", image->fillAmount()}};
    nlohmann::json comps = nlohmann::json::object();
    if (auto* list = n.components())
        for (const auto& c : *list) {
            nlohmann::json fields = nlohmann::json::object();
            // Values are read through the same descriptors that get and expect use, so a dumped
            // value can be copied into an expectation.
            for (const auto& f : c->type().fields)
                fields[f.name] = f.get(*c);
            comps[c->typeName()] = std::move(fields);
        }
    j["components"] = std::move(comps);
    nlohmann::json children = nlohmann::json::array();
    for (SceneNode c : n.children())
        children.push_back(dumpNode(c));
    j["children"] = std::move(children);
    return j;
}

void SimRunner::execute(const std::string& command, const std::vector<std::string>& w,
                        const std::string& line) {
    const char* usage = usageOf(command);
    if (!usage) fail("unknown command \"" + command + "\"");
    // The limits count arguments without the command word: need(1, 2) for frames accepts two or
    // three words in all.
    auto need = [&](size_t min, size_t max) {
        if (w.size() < min + 1 || w.size() > max + 1) fail(std::string("expected: ") + usage);
    };
    Engine& engine = host_.engine();

    // Seeding the store and steering the ad network may come before the screen loads; all else needs it.
    if (command == "prefs") {
        need(2, 2);
        float v = 0;
        if (!parseFloat(w[2], v)) fail("prefs: expected a number, found \"" + w[2] + "\"");
        host_.prefs().setFloat(w[1], v);
        return;
    }
    if (command == "ad") {
        need(1, 1);
        if (w[1] == "interstitial-ready")
            host_.services().setInterstitialReady(true);
        else if (w[1] == "banner-fail")
            host_.services().failNextBannerLoad();
        else
            fail(std::string("expected: ") + usage);
        return;
    }
    ensureLoaded();

    if (command == "frames") {
        need(1, 2);
        long long n = 0;
        // The upper limit also keeps the later cast to int within range.
        if (!parseInt(w[1], n) || n < 0 || n > 10'000'000)
            fail("frames: expected a count from 0, found \"" + w[1] + "\"");
        float dt = 1.0f / 60.0f;
        if (w.size() == 3 && (!parseFloat(w[2], dt) || dt <= 0.0f || dt > 10.0f))
            fail("frames: expected a frame duration in seconds above 0, found \"" + w[2] + "\"");
        // DT holds for this one command: the old duration is put back after the steps. Both
        // arguments are checked before it is changed, so a refused one leaves it as it was.
        double before = host_.frameDuration();
        if (w.size() == 3) host_.setFrameDuration(dt);
        host_.step(static_cast<int>(n));
        host_.setFrameDuration(before);
    } else if (command == "click") {
        need(1, 1);
        SceneNode n = node(w[1], true);
        Vec3 p = n.position();
        // The note is only a hint for the script's writer. The click is still sent, because
        // pressing a spot where nothing reacts may be just what the script tests.
        if (!engine.hitTest({p.x, p.y})) {
            SceneNode locked = engine.buttonAt({p.x, p.y});
            err_ << "note: a click on " << w[1] << " at (" << p.x << ", " << p.y << ") reaches "
                 << (locked ? "the locked button " + locked.tracePath() : std::string("no button")) << "\n";
        }
        host_.click(n);
        // Runs the frame that takes in the queued click, so the next command already sees its
        // effect. The press, axis, mouse-move, touch and escape commands only set up input and
        // need a frames command, or another one that steps, after them.
        host_.step();
    } else if (command == "press") {
        need(1, 1);
        host_.press(w[1]);
    } else if (command == "axis") {
        if (w.size() < 3) fail(std::string("expected: ") + usage);
        float v = 0;
        if (!parseFloat(w.back(), v)) fail("axis: expected a number, found \"" + w.back() + "\"");
        // The name may contain spaces, so it is whatever precedes the last word: "axis Mouse X
        // 0.5" leaves "Mouse X 0.5", loses the three characters of the value, and ends as "Mouse
        // X" once the trailing space is dropped.
        std::string name = restAfter(line, 1);
        name = name.substr(0, name.size() - w.back().size());
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        host_.axis(name, v);
    } else if (command == "mouse-move") {
        need(2, 2);
        float dx = 0, dy = 0;
        if (!parseFloat(w[1], dx) || !parseFloat(w[2], dy)) fail("mouse-move: expected two numbers");
        host_.mouseMove(dx, dy);
    } else if (command == "touch") {
        need(1, 1);
        long long n = 0;
        if (!parseInt(w[1], n) || n < 0 || n > 10) fail("touch: expected a number of touches from 0 to 10");
        host_.touch(static_cast<int>(n));
    } else if (command == "escape") {
        need(0, 0);
        host_.escape();
    } else if (command == "call") {
        need(3, 4);
        SceneNode n = node(w[1], false);
        Component& c = component(n, w[1], w[2]);
        const OpDesc* op = c.type().op(w[3]);
        if (!op) {
            std::string ops;
            for (const auto& o : c.type().ops)
                ops += (ops.empty() ? "" : ", ") + o.name;
            fail(w[2] + " has no operation \"" + w[3] +
                 "\" (expected one of: " + (ops.empty() ? "none" : ops) + ")");
        }
        // Stays as constructed when the script gives no argument; whether the operation accepts
        // that is left to callOperation, whose error text becomes the script's.
        OpArg arg;
        if (w.size() == 5) {
            const std::string& a = w[4];
            float f = 0;
            // The forms are tried from the most specific on: true or false, then @PATH, which must
            // name a node that exists, then a number. Anything else aborts, so there is no way to
            // pass plain text.
            if (a == "true" || a == "false")
                arg = a == "true";
            else if (!a.empty() && a[0] == '@')
                arg = node(a.substr(1), false);
            else if (parseFloat(a, f))
                arg = f;
            else
                fail("call: expected the argument as a number, true/false or @PATH, found \"" + a + "\"");
        }
        std::string error = callOperation(c, *op, arg);
        if (!error.empty()) fail(error);
    } else if (command == "set") {
        // There is no upper limit, since a JSON value may hold spaces: "set A T size [1, 2]" has
        // six words, and the value is taken from the line instead of the words.
        if (w.size() < 5) fail(std::string("expected: ") + usage);
        SceneNode n = node(w[1], false);
        Component& c = component(n, w[1], w[2]);
        const FieldDesc& f = field(c, w[3]);
        nlohmann::json value;
        std::string raw = restAfter(line, 4);
        try {
            value = parseScriptValue(raw);
        } catch (const std::exception&) {
            fail("set: expected a JSON value, found " + raw);
        }
        // The context is built for each set command from the top-level nodes of that moment,
        // because earlier frames may have added or removed some. The target node is its self.
        content::BuildContext ctx(screens_.folder(), engine.tree().topLevel());
        ctx.setSelf(n);
        std::string error = f.set(c, value, ctx);
        if (!error.empty()) fail("set " + w[2] + "." + w[3] + ": " + error);
    } else if (command == "get") {
        need(3, 3);
        SceneNode n = node(w[1], false);
        Component& c = component(n, w[1], w[2]);
        out_ << jsonText(field(c, w[3]).get(c)) << "\n";
    } else if (command == "dump") {
        need(0, 1);
        if (w.size() == 2) {
            out_ << jsonText(dumpNode(node(w[1], false))) << "\n";
        } else {
            // Without a path the result is an object with the screen's name, the frame count and
            // the list of top-level nodes, whereas a path gives that node's object alone.
            nlohmann::json nodes = nlohmann::json::array();
            for (SceneNode n : engine.tree().topLevel())
                nodes.push_back(dumpNode(n));
            out_ << jsonText(nlohmann::json{{"screen", engine.screens().activeName()},
                                            {"frame", engine.frameCount()},
                                            {"nodes", nodes}})
                 << "\n";
        }
    } else if (command == "expect") {
        if (w.size() < 5) fail(std::string("expected: ") + usage);
        SceneNode n = node(w[1], false);
        Component& c = component(n, w[1], w[2]);
        const FieldDesc& f = field(c, w[3]);
        std::string raw = restAfter(line, 4);
        nlohmann::json expected;
        try {
            expected = parseScriptValue(raw);
        } catch (const std::exception&) {
            fail("expect: expected a JSON value, found " + raw);
        }
        nlohmann::json actual = f.get(c);
        // A mismatch ends the script with ExpectFailed, while a missing node, an unknown field or
        // bad JSON above counts as a script error.
        if (!jsonClose(expected, actual))
            fail("expect " + w[1] + " " + w[2] + "." + w[3] + ": expected " + jsonText(expected) +
                     ", actual " + jsonText(actual),
                 ExpectFailed);
    } else if (command == "expect-text") {
        // The text may be left out: "expect-text Title" passes when the label is empty.
        if (w.size() < 2) fail(std::string("expected: ") + usage);
        SceneNode n = node(w[1], false);
        auto* label = n.get<TextLabel>();
        if (!label) fail(w[1] + " has no TextLabel");
        std::string expected = restAfter(line, 2);
        // The quoted form can state what trimming would lose, such as spaces at either end, or a
        // line break written as \n. It follows that an expected text which itself begins with a
        // quote has to be written as a JSON string.
        if (!expected.empty() && expected.front() == '"') {
            try {
                expected = nlohmann::json::parse(expected).get<std::string>();
            } catch (const std::exception&) {
                fail("expect-text: expected the text, or a JSON string, found " + expected);
            }
        }
        if (label->text() != expected)
            fail("expect-text " + w[1] + ": expected " + jsonText(nlohmann::json(expected)) + ", actual " +
                     jsonText(nlohmann::json(label->text())),
                 ExpectFailed);
    } else if (command == "expect-focus") {
        need(1, 1);
        SceneNode focused = engine.focus().focused();
        // An empty node stands for no focus, so "none" passes exactly when nothing is focused.
        SceneNode expected = w[1] == "none" ? SceneNode{} : node(w[1], false);
        if (focused != expected)
            fail("expect-focus: expected " + w[1] + ", actual " + (focused ? focused.tracePath() : "none"),
                 ExpectFailed);
    } else if (command == "remove") {
        need(1, 1);
        node(w[1], false).remove();  // completes at the end of the next frame, as a game's removal does
    } else if (command == "load") {
        need(1, 1);
        if (!screens_.has(w[1])) {
            std::string why = screens_.prepare(w[1]);
            fail("load: " + why);
        }
        // Preparing first makes a broken screen fail on the script line that names it. The load
        // below is a request that the following frames carry out.
        std::string why = screens_.prepare(w[1]);
        if (!why.empty()) fail("load: screen \"" + w[1] + "\" cannot be loaded: " + why);
        engine.screens().load(w[1]);
    }
}

}  // namespace zipai::app
