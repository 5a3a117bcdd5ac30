#include "app/bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <sstream>

#include "app/game_workers.h"
#include "platform/content/node_path.h"
#include "platform/content/settings.h"
#include "platform/image_view.h"
#include "platform/prefs_store.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "shell/level_select.h"

namespace zipai::app {

namespace {

using Json = nlohmann::json;

// The canvas and the banner's band at its bottom, in canvas units.
constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;
constexpr float kBannerBand = 90.0f;
constexpr float kMinTouch = 88.0f;
constexpr float kMinGlyph = 56.0f;
// After the game has ended, how long the bot waits for the end panel before it reads the outcome.
constexpr double kEndPanelWait = 6.0;

// The puzzle controller's fields the bot reads, as content names them.
enum class F {
    isGameOver,
    timeRunning,
    isSwapping,
    isPaused,
    score,
    currentLevel,
    completeWord,
    currentWord,
    pairsType,
    startCanvas,
    questionObject,
    lettersGrid,
    firstGroup,
    secondGroup,
    victoryCanvas,
    gameOverCanvas,
    count
};
constexpr const char* kFieldNames[] = {"isGameOver", "timeRunning",  "isSwapping",     "isPaused",
                                       "score",      "currentLevel", "completeWord",   "currentWord",
                                       "pairsType",  "startCanvas",  "questionObject", "lettersGrid",
                                       "firstGroup", "secondGroup",  "victoryCanvas",  "gameOverCanvas"};
static_assert(std::size(kFieldNames) == static_cast<size_t>(F::count));

// Reads the controller's fields through the registry, as any reader of content names does. The bot reads a
// few of them every frame, so each field's description is found once, and each node field's path resolved
// once (again only when the node it found is gone).
class ControllerFields {
  public:
    explicit ControllerFields(const Component& controller) : controller_(controller) {
        for (size_t k = 0; k < descs_.size(); ++k)
            descs_[k] = controller.type().field(kFieldNames[k]);
    }

    Json get(F field) const {
        const FieldDesc* f = descs_[static_cast<size_t>(field)];
        return f ? f->get(controller_) : Json();
    }
    bool flag(F field) const {
        Json j = get(field);
        return j.is_boolean() && j.get<bool>();
    }
    float number(F field) const {
        Json j = get(field);
        return j.is_number() ? j.get<float>() : 0.0f;
    }
    std::string text(F field) const {
        Json j = get(field);
        return j.is_string() ? j.get<std::string>() : std::string();
    }
    SceneNode node(Engine& engine, F field) {
        SceneNode& found = nodes_[static_cast<size_t>(field)];
        if (found.valid()) return found;
        Json j = get(field);
        found = {};
        if (j.is_string()) {
            std::string error;
            found = content::resolveNodePath(engine.tree().topLevel(), j.get<std::string>(), false, error);
        }
        return found;
    }

  private:
    const Component& controller_;
    std::array<const FieldDesc*, static_cast<size_t>(F::count)> descs_{};
    std::array<SceneNode, static_cast<size_t>(F::count)> nodes_{};
};

std::string labelOf(SceneNode node, std::string_view child) {
    SceneNode c = node.childNamed(child);
    auto* label = c ? c.get<TextLabel>() : nullptr;
    return label ? label->text() : std::string();
}

std::string spriteNameOf(SceneNode node, std::string_view child) {
    SceneNode c = node.childNamed(child);
    auto* image = c ? c.get<ImageView>() : nullptr;
    return image && image->sprite ? image->sprite.name() : std::string();
}

bool selectable(SceneNode n) {
    auto* button = n ? n.get<UiButton>() : nullptr;
    return button && button->selectable();
}

std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto lead = static_cast<unsigned char>(s[i]);
        size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

float drawnScaleY(SceneNode n) {
    float k = 1.0f;
    for (SceneNode p = n; p; p = p.parent())
        k *= std::fabs(p.localScale().y);
    return k;
}

// One game: the host, the screen's controller and what the player sees of it.
class Player {
  public:
    Player(const ComponentRegistry& registry, Session& session, const std::string& screen, std::uint64_t seed,
           const BotOptions& options)
        : host_(registry, seed, options.prefs, /*traced=*/false, options.wordBook),
          options_(options),
          random_(seed * 7919u + 17u) {
        game_.screen = screen;
        game_.seed = seed;
        game_.threshold = unlockThreshold(screen);
        for (const auto& problem : session.attach(host_.engine()))
            note("settings: " + problem);
        std::string why = session.whyNotLoadable(screen);
        if (!why.empty()) {
            note("the screen cannot be loaded: " + why);
            broken_ = true;
            return;
        }
        host_.engine().screens().load(screen);
        advance(1);
    }

    BotGame play() {
        if (broken_) return game_;
        findController();
        if (!controller_) {
            note("no puzzle controller on the node tagged \"GameController\"");
            return game_;
        }
        while (elapsed_ < options_.giveUpAfter) {
            if (fields_->flag(F::isGameOver)) {
                finish();
                return game_;
            }
            if (!takeTurn()) advance(1);
        }
        game_.outcome = BotOutcome::Unfinished;
        record();
        return game_;
    }

  private:
    void note(const std::string& problem) {
        if (std::find(game_.problems.begin(), game_.problems.end(), problem) == game_.problems.end())
            game_.problems.push_back(problem);
    }

    void advance(int frames) {
        host_.step(frames);
        elapsed_ += frames * host_.frameDuration();
    }
    void wait(double seconds) {
        advance(std::max(1, static_cast<int>(std::lround(seconds / host_.frameDuration()))));
    }

    void findController() {
        for (SceneNode n : host_.engine().tree().findAllWithTag("GameController")) {
            for (const char* type : {"TMXGameController", "PBDGameController"}) {
                if (Component* c = n.component(type)) {
                    controller_ = c;
                    fields_ = std::make_unique<ControllerFields>(*c);
                    words_ = std::string(type) == "TMXGameController";
                    return;
                }
            }
        }
    }

    // One move if the screen offers one now; false when the player has to wait.
    bool takeTurn() {
        if (words_) {
            if (SceneNode start = startButton()) return move({start});
            if (SceneNode next = nextButton()) return move({next});
            if (!fields_->flag(F::timeRunning) || fields_->flag(F::isSwapping) || fields_->flag(F::isPaused))
                return false;
        }
        const std::vector<SceneNode>& board = boardButtons();
        if (board.size() < 2) return false;
        checkLayout(board);
        if (options_.strategy == BotStrategy::Idle) return false;
        std::vector<SceneNode> taps = options_.strategy == BotStrategy::Random
                                          ? randomPair(board)
                                          : (words_ ? nextSwap(board) : nextPair(board));
        if (taps.empty()) return false;
        return move(taps);
    }

    // Thinks, then taps: the second tap of a swap or a pair follows the first after a short gap. A player
    // who sees the game end (or the button go) while thinking keeps the hand still.
    bool move(const std::vector<SceneNode>& taps, bool gameOver = false) {
        wait(options_.think);
        for (size_t i = 0; i < taps.size(); ++i) {
            if (i > 0) wait(options_.tapGap);
            if ((!gameOver && fields_->flag(F::isGameOver)) || !selectable(taps[i])) return true;
            tap(taps[i]);
        }
        ++game_.moves;
        return true;
    }

    void tap(SceneNode n) {
        Vec3 p = n.position();
        if (host_.engine().hitTest({p.x, p.y}) != n)
            note("a tap on " + n.path() + " lands on " + topmostAt(p));
        host_.click(n);
        advance(1);
    }

    // What a touch at the point meets first: the last shown node drawn there that takes touches.
    std::string topmostAt(Vec3 point) {
        SceneNode top;
        host_.engine().tree().walk([&](SceneNode n, int) {
            if (!n.shown()) return;
            auto* image = n.get<ImageView>();
            auto* button = n.get<UiButton>();
            if (!((image && image->enabled && image->raycastTarget) || (button && button->enabled))) return;
            Vec3 c = n.position();
            Vec2 s = n.drawnSize();
            if (std::fabs(point.x - c.x) <= s.x / 2 && std::fabs(point.y - c.y) <= s.y / 2) top = n;
        });
        return top ? top.path() : std::string("nothing");
    }

    // The start panel's button that starts the clock, while the panel is up.
    SceneNode startButton() {
        SceneNode panel = fields_->node(host_.engine(), F::startCanvas);
        if (!panel || !panel.shown()) return {};
        SceneNode found;
        host_.engine().tree().walk([&](SceneNode n, int) {
            if (!n.shown()) return;
            if (found || !selectable(n)) return;
            for (SceneNode p = n; p; p = p.parent())
                if (p == panel)
                    for (const auto& t : n.get<UiButton>()->onClick)
                        if (t.operation == "Unpause") found = n;
        });
        if (!found) note("the start panel has no button that starts the game");
        return found;
    }

    // The question's next button, looked for by name once a question node (again only when it is gone).
    SceneNode nextButton() {
        SceneNode question = fields_->node(host_.engine(), F::questionObject);
        if (!(question == nextOf_) || !next_) {
            nextOf_ = question;
            next_ = question ? question.childNamed("ButtonNext") : SceneNode{};
        }
        return selectable(next_) ? next_ : SceneNode{};
    }

    // What the player can tap on the board: the tiles, or the pair buttons still in play. Asked in every
    // frame the player waits, so the list is kept and written over.
    const std::vector<SceneNode>& boardButtons() {
        board_.clear();
        Engine& e = host_.engine();
        const std::array<SceneNode, 2> parents =
            words_
                ? std::array<SceneNode, 2>{fields_->node(e, F::lettersGrid), SceneNode{}}
                : std::array<SceneNode, 2>{fields_->node(e, F::firstGroup), fields_->node(e, F::secondGroup)};
        for (SceneNode parent : parents)
            if (parent)
                for (SceneNode c : parent.childNodes())
                    if (c.shown() && selectable(c)) board_.push_back(c);
        return board_;
    }

    // The swap that puts the first misplaced tile's answer in its place, fixing two tiles at once where it
    // can. Tiles of the same text are interchangeable.
    std::vector<SceneNode> nextSwap(const std::vector<SceneNode>& tiles) {
        std::string complete = fields_->text(F::completeWord);
        std::vector<std::string> answer = complete.find(' ') != std::string::npos
                                              ? wordsOf(complete)
                                              : codePoints(fields_->text(F::currentWord));
        std::vector<std::string> shown;
        for (SceneNode t : tiles)
            shown.push_back(labelOf(t, "Text"));
        if (shown.size() != answer.size()) {
            note("the tiles do not spell the answer's " + std::to_string(answer.size()) + " parts");
            return {};
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == answer[i]) continue;
            size_t best = shown.size();
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[j] != answer[i] || shown[j] == answer[j]) continue;
                if (best == shown.size() || shown[i] == answer[j]) best = j;
            }
            if (best == shown.size()) {
                note("no tile holds the answer's part " + answer[i]);
                return {};
            }
            return {tiles[i], tiles[best]};
        }
        return {};
    }

    // The first button of the first group still in play, and its partner: on a picture board the text
    // that names the picture, on a text board the button with the same pair key.
    std::vector<SceneNode> nextPair(const std::vector<SceneNode>& board) {
        SceneNode first = fields_->node(host_.engine(), F::firstGroup);
        bool pictures = fields_->text(F::pairsType) == "ImageText";
        for (SceneNode a : board) {
            if (a.parent() != first) continue;
            for (SceneNode b : board) {
                if (b.parent() == first) continue;
                bool match = pictures ? !spriteNameOf(a, "Image").empty() &&
                                            spriteNameOf(a, "Image") == labelOf(b, "Text")
                                      : labelOf(a, "Text2") == labelOf(b, "Text2");
                if (match) return {a, b};
            }
            note("no partner on the board for " + a.path());
        }
        return {};
    }

    std::vector<SceneNode> randomPair(const std::vector<SceneNode>& board) {
        std::uniform_int_distribution<size_t> pick(0, board.size() - 1);
        size_t a = pick(random_);
        size_t b = pick(random_);
        while (b == a)
            b = pick(random_);
        return {board[a], board[b]};
    }

    // A board a thumb can play: every button inside the canvas and above the banner's band, big enough to
    // touch, apart from the others, and the tiles' characters big enough to read.
    void checkLayout(const std::vector<SceneNode>& board) {
        struct Rect {
            float l, t, r, b;
        };
        std::vector<Rect> rects;
        for (SceneNode n : board) {
            Vec3 p = n.position();
            Vec2 s = n.drawnSize();
            Rect r{p.x - s.x / 2, p.y - s.y / 2, p.x + s.x / 2, p.y + s.y / 2};
            if (r.l < 0 || r.t < 0 || r.r > kCanvasWidth || r.b > kCanvasHeight - kBannerBand)
                note(n.name() + " reaches out of the canvas or into the banner's band");
            if (s.x < kMinTouch || s.y < kMinTouch) note(n.name() + " is smaller than a touch target");
            for (const Rect& o : rects)
                if (r.l < o.r && o.l < r.r && r.t < o.b && o.t < r.b)
                    note(n.name() + " overlaps another button");
            rects.push_back(r);
            if (words_) {
                SceneNode text = n.childNamed("Text");
                auto* label = text ? text.get<TextLabel>() : nullptr;
                if (label && label->fontSize * drawnScaleY(text) < kMinGlyph)
                    note("the tiles' characters are drawn smaller than " + std::to_string(int(kMinGlyph)));
            }
        }
    }

    void finish() {
        Engine& e = host_.engine();
        SceneNode won = fields_->node(e, F::victoryCanvas);
        SceneNode lost = fields_->node(e, F::gameOverCanvas);
        // A swap that was under way when the time ran out is still judged; a right answer then freezes
        // play, the end panel's wait with it, until the player moves on to the next question.
        double until = elapsed_ + kEndPanelWait;
        while (elapsed_ < until && !(won && won.shown()) && !(lost && lost.shown())) {
            if (words_)
                if (SceneNode next = nextButton()) {
                    move({next}, true);
                    continue;
                }
            advance(1);
        }
        if (won && won.shown())
            game_.outcome = BotOutcome::Won;
        else if (lost && lost.shown())
            game_.outcome = BotOutcome::GameOver;
        else
            note("the game ended but no end panel came up");
        record();
    }

    void record() {
        game_.score = fields_->number(F::score);
        // A won scrambled-word game has moved on to a level with no entry left: that one was never played.
        int level = static_cast<int>(fields_->number(F::currentLevel));
        game_.levels = words_ && game_.outcome == BotOutcome::Won ? level - 1 : level;
        game_.thresholdReached = game_.threshold > 0 && game_.score >= game_.threshold;
        game_.seconds = elapsed_;
    }

    headless::HeadlessHost host_;
    BotOptions options_;
    std::mt19937_64 random_;
    BotGame game_;
    Component* controller_ = nullptr;
    std::unique_ptr<ControllerFields> fields_;
    SceneNode nextOf_, next_;       // the question node nextButton looked in, and what it found there
    std::vector<SceneNode> board_;  // what boardButtons found last
    bool words_ = false;
    bool broken_ = false;
    double elapsed_ = 0;
};

const char* outcomeName(BotOutcome o) {
    switch (o) {
        case BotOutcome::Won:
            return "won";
        case BotOutcome::GameOver:
            return "game over";
        case BotOutcome::Unfinished:
            break;
    }
    return "unfinished";
}

BotOutcome outcomeNamed(const std::string& name) {
    for (BotOutcome o : {BotOutcome::Won, BotOutcome::GameOver, BotOutcome::Unfinished})
        if (name == outcomeName(o)) return o;
    return BotOutcome::Unfinished;
}

// A game as a line of --json, and as a worker process hands it back.
Json gameJson(const BotGame& game) {
    return Json{{"screen", game.screen},
                {"seed", game.seed},
                {"outcome", outcomeName(game.outcome)},
                {"levels", game.levels},
                {"score", game.score},
                {"threshold", game.threshold},
                {"thresholdReached", game.thresholdReached},
                {"moves", game.moves},
                {"seconds", game.seconds},
                {"problems", game.problems}};
}

BotGame gameFromJson(const Json& j) {
    BotGame game;
    game.screen = j.at("screen").get<std::string>();
    game.seed = j.at("seed").get<std::uint64_t>();
    game.outcome = outcomeNamed(j.at("outcome").get<std::string>());
    game.levels = j.at("levels").get<int>();
    game.score = j.at("score").get<float>();
    game.threshold = j.at("threshold").get<float>();
    game.thresholdReached = j.at("thresholdReached").get<bool>();
    game.moves = j.at("moves").get<int>();
    game.seconds = j.at("seconds").get<double>();
    game.problems = j.at("problems").get<std::vector<std::string>>();
    return game;
}

std::string formatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == std::floor(v) ? "%.0f" : "%.1f", static_cast<double>(v));
    return buf;
}

// How long a game of the screen is expected to last, to hand the longest out first: the entries of the
// banks its own file names, as a game plays on through its bank (137 idioms against about 50 entries on
// the other rows: nine times as long a game). 0 when it names none.
size_t expectedEntries(const content::ContentFolder& folder, const std::string& screen) {
    auto file = folder.screens().find(screen);
    if (file == folder.screens().end()) return 0;
    std::set<std::string, std::less<>> named;
    std::function<void(const content::Doc&)> visit = [&](const content::Doc& v) {
        if (v.is_string() && folder.banks().count(v.get_ref<const std::string&>()))
            named.insert(v.get<std::string>());
        else if (v.is_structured())
            for (const auto& child : v)
                visit(child);
    };
    visit(folder.json(file->second)->doc());
    size_t entries = 0;
    for (const auto& name : named)
        if (auto bank = folder.bankFile(name)) entries += bank->table.rows.size();
    return entries;
}

// Level 1 has no digit in its name ("KW_GameCY"), level 10 ends in "10": sorted by row, then level.
bool byRowAndLevel(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        size_t digits = s.find_last_not_of("0123456789") + 1;
        int level = digits < s.size() ? std::stoi(s.substr(digits)) : 1;
        return std::make_pair(s.substr(0, digits), level);
    };
    return split(a) < split(b);
}

// Keeps an object until the process ends and never frees it: the end of the process gives all its memory
// back at once, where freeing a session's tables one by one (the readings, the glossary, the screens read)
// took 2 ms of a 30 ms run. It stays reachable, so a leak checker does not count it.
template <class T>
T& keptToTheEnd(std::unique_ptr<T> object) {
    static auto* kept = new std::vector<std::unique_ptr<T>>;
    kept->push_back(std::move(object));
    return *kept->back();
}

const char* kUsage =
    "usage: zipai bot --screen NAME[,NAME...]|all [--games N] [--seed S] [--think SECONDS]\n"
    "                 [--strategy solve|idle|random] [--content DIR] [--json FILE] [--prefs FILE]\n"
    "                 [--jobs N]\n"
    "--jobs N plays N games at a time (default: one a core; one at a time with --prefs)\n";

int usage(const std::string& why) {
    std::cerr << "zipai bot: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

float unlockThreshold(const std::string& screen) {
    auto row = zipai::shell::rowLevelOf(screen);
    return row ? static_cast<float>(row->unlockScore) : 0.0f;
}

BotGame playGame(const ComponentRegistry& registry, Session& session, const std::string& screen,
                 std::uint64_t seed, const BotOptions& options) {
    Player player(registry, session, screen, seed, options);
    return player.play();
}

std::string formatTable(const std::vector<BotGame>& games) {
    std::ostringstream out;
    out << "| screen | seed | outcome | levels | score | threshold | reached | moves | seconds |\n"
        << "|---|---:|---|---:|---:|---:|---|---:|---:|\n";
    for (const BotGame& g : games) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", g.seconds);
        out << "| " << g.screen << " | " << g.seed << " | " << outcomeName(g.outcome) << " | " << g.levels
            << " | " << formatNumber(g.score) << " | " << formatNumber(g.threshold) << " | "
            << (g.thresholdReached ? "yes" : "no") << " | " << g.moves << " | " << seconds << " |\n";
    }
    return out.str();
}

std::string formatSummary(const std::vector<BotGame>& games) {
    int won = 0, over = 0, reached = 0, troubled = 0;
    std::set<std::string> screens;
    for (const BotGame& g : games) {
        screens.insert(g.screen);
        won += g.outcome == BotOutcome::Won;
        over += g.outcome == BotOutcome::GameOver;
        reached += g.thresholdReached;
        troubled += !g.problems.empty();
    }
    std::ostringstream out;
    out << screens.size() << " screens, " << games.size() << " games: " << won << " won, " << over
        << " game over, " << (games.size() - won - over) << " unfinished; threshold reached in " << reached
        << "; " << troubled << " with problems";
    return out.str();
}

int runBot(const Args& args, const ComponentRegistry& registry, const char* argv0) {
    if (std::string why = args.misuse(
            {"screen", "games", "seed", "think", "strategy", "content", "json", "prefs", "jobs", "help"});
        !why.empty())
        return usage(why);
    if (args.has("help")) {
        std::cout << kUsage;
        return 0;
    }
    if (!args.has("screen")) return usage("--screen NAME is required");

    auto whole = [](const std::string& s, long long max, long long& out) {
        if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoll(s);
        return out <= max;
    };
    long long games = 1, seed = 1;
    if (args.has("games") && (!whole(args.option("games"), 1000, games) || games < 1))
        return usage("--games expects a whole number from 1 to 1000");
    if (args.has("seed") && !whole(args.option("seed"), 1'000'000'000'000'000'000LL, seed))
        return usage("--seed expects a whole number");
    long long jobs = 1;
    if (args.has("jobs") && (!whole(args.option("jobs"), 256, jobs) || jobs < 1))
        return usage("--jobs expects a whole number from 1 to 256");
    if (jobs > 1 && args.has("prefs"))
        return usage("--prefs keeps one store that the games write in turn: it takes --jobs 1");
    BotOptions options;
    if (args.has("think")) {
        try {
            size_t used = 0;
            options.think = std::stod(args.option("think"), &used);
            if (used != args.option("think").size() || !(options.think >= 0.0 && options.think <= 60.0))
                return usage("--think expects seconds from 0 to 60");
        } catch (const std::exception&) {
            return usage("--think expects seconds from 0 to 60");
        }
    }
    std::string strategy = args.option("strategy", "solve");
    if (strategy == "solve")
        options.strategy = BotStrategy::Solve;
    else if (strategy == "idle")
        options.strategy = BotStrategy::Idle;
    else if (strategy == "random")
        options.strategy = BotStrategy::Random;
    else
        return usage("--strategy expects solve, idle or random");

    Session& session = keptToTheEnd(std::make_unique<Session>(registry, args, argv0));
    if (!session.error().empty()) return usage(session.error());

    std::vector<std::string> names;
    if (args.option("screen") == "all") {
        for (const auto& [name, _] : session.folder().screens())
            if (name.rfind("KW_Game", 0) == 0) names.push_back(name);
        std::sort(names.begin(), names.end(), byRowAndLevel);
    } else {
        std::istringstream list(args.option("screen"));
        for (std::string name; std::getline(list, name, ',');)
            if (!name.empty()) names.push_back(name);
    }
    if (names.empty()) return usage("no screen to play");
    for (const auto& name : names)
        if (!session.screens().has(name)) return usage("no screen named \"" + name + "\"");

    // A store of the player's own, kept across the games (and for a later `zipai sim` of a level select).
    std::string error;
    std::unique_ptr<SqlitePrefsStore> prefs = openPrefsOption(args, error);
    if (!error.empty()) return usage(error);
    options.prefs = prefs.get();
    std::unique_ptr<SqliteWordBookStore> wordBook = openWordBookOption(args, error);
    options.wordBook = wordBook.get();

    std::ofstream json;
    if (args.has("json")) {
        json.open(args.option("json"), std::ios::binary | std::ios::trunc);
        if (!json) return usage("cannot write " + args.option("json"));
    }

    struct Order {
        std::string screen;
        std::uint64_t seed;
    };
    std::vector<Order> orders;
    for (const auto& name : names)
        for (long long g = 0; g < games; ++g)
            orders.push_back({name, static_cast<std::uint64_t>(seed + g)});

    std::vector<BotGame> played;
    auto report = [&](BotGame game) {
        for (const auto& p : game.problems)
            std::cerr << game.screen << " (seed " << game.seed << "): " << p << "\n";
        if (json.is_open()) json << gameJson(game).dump() << "\n";
        played.push_back(std::move(game));
    };
    auto play = [&](const Order& o) { return playGame(registry, session, o.screen, o.seed, options); };
    int failed = 0;
    // Side by side, a game to a core, unless asked otherwise; one at a time for a single game, and with
    // --prefs, whose store the games write in turn.
    if (!args.has("jobs"))
        jobs =
            args.has("prefs") ? 1 : std::min<long long>(usableCores(), static_cast<long long>(orders.size()));
    if (jobs > 1) {
        // What every game reads (the readings, the glossary) and what the first game's screen shares with
        // the others (templates, clip sets, pictures), read once here before the workers copy it; each
        // worker reads the screens of its own games.
        session.preload();
        // The longest games first, so that none of them starts last; the others in the order of the run.
        std::map<std::string, size_t> expected;
        for (const auto& name : names)
            expected[name] = expectedEntries(session.folder(), name);
        std::vector<int> order(orders.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return expected[orders[static_cast<size_t>(a)].screen] >
                   expected[orders[static_cast<size_t>(b)].screen];
        });
        session.whyNotLoadable(orders[static_cast<size_t>(order.front())].screen);
        // The games in worker processes, one game at a time in each, reported in the same order and words as
        // when played in turn.
        runInWorkers(
            order, static_cast<int>(jobs),
            [&](int k) { return gameJson(play(orders[static_cast<size_t>(k)])).dump(); },
            [&](int k, const WorkerOutput* out, const std::string& error) {
                if (!out) {
                    const Order& o = orders[static_cast<size_t>(k)];
                    std::cerr << "zipai bot: the game of " << o.screen << " (seed " << o.seed
                              << ") was not played to its end: " << error << "\n";
                    ++failed;
                    return;
                }
                std::cerr << out->errors;
                report(gameFromJson(Json::parse(out->result)));
            });
    }
    // In turn: all of them, or those no worker could be started for.
    for (size_t k = played.size() + static_cast<size_t>(failed); k < orders.size(); ++k)
        report(play(orders[k]));
    std::cout << formatTable(played) << "\n" << formatSummary(played) << "\n";
    return failed > 0 ? 1 : 0;
}

}  // namespace zipai::app
