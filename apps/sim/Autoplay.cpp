#include "apps/sim/Autoplay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/JsonWriter.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/planning/StagePlanner.h"
#include "game/probe/GameProbe.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "sdk/AnalyticsJournal.h"

namespace Gravlo::Sim {

using Planning::StagePlanner;

namespace {

namespace GameProbe = Probe::GameProbe;

using Orvex::Architecture::Game;

constexpr float kPlanMargin = 0.15f;    // world units of room around the ball
constexpr double kPlanSeconds = 90;     // how far ahead an attempt is planned
constexpr double kStuckSeconds = 600;   // game time without a win before the bot gives up
constexpr double kPopupPatience = 1.0;  // seconds a tapped popup gets to answer before another tap
constexpr int kWaitsForAWay = 5;        // attempts that wait for the hazards before going anyway

constexpr std::string_view kGetForAd = "ButtonGetForAd";

// What the bot presses on each popup, in order of preference; other popups are waited out.
struct PopupAnswer {
    const char* popup;
    std::vector<const char*> controls;
};
const std::vector<PopupAnswer>& PopupAnswers() {
    static const std::vector<PopupAnswer> answers = {
        {"UIPopupWin", {"ButtonNextLevel"}},
        {"UIPopupDefeat", {"ButtonRestart"}},
        {"UIPopupSummary", {"ButtonEquip", kGetForAd.data(), "ButtonNoThanks"}},
        {"UIPopupADLoading", {"ButtonCloseAdLoading"}},
        {"UIPopupADLoadFailed", {"ButtonCloseAdLoadFailed"}},
        {"UIPopupSkins", {"ButtonCloseSkins"}},
        {"UIPopupSettings", {"ButtonCloseSettings"}},
    };
    return answers;
}

void WriteAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

std::vector<char> ReadAll(int fd) {
    std::vector<char> data;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        data.insert(data.end(), buffer, buffer + got);
    return data;
}

// The plan is found in a copy of this process, which runs the game ahead with nobody touching it;
// this process then plays it on the very same hazards. The copy never saves (nothing moves its ball
// and no notification reaches it), writes no analytics and leaves by _exit, so the save database
// and the journal stay this process's own.
StagePlanner::Plan PlanAhead(const Gameplay::StageObject& stage, const Gameplay::BallObject& ball, float dt) {
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error(std::string("autoplay: pipe: ") + std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("autoplay: fork: ") + std::strerror(errno));
    if (child == 0) {
        ::close(channel[0]);
        Engine::Log::SetEcho(false);
        Sdk::AnalyticsJournal::Reset();
        StagePlanner planner(stage, StagePlanner::BallOf(ball), kPlanMargin);
        const StagePlanner::Plan plan =
            planner.Find([dt] { Engine::Runtime::Tick(dt); }, static_cast<int>(kPlanSeconds / dt));
        std::vector<char> message{static_cast<char>(plan.won)};
        for (const bool held : plan.held) message.push_back(static_cast<char>(held));
        WriteAll(channel[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    const std::vector<char> message = ReadAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (message.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("autoplay: the planning process failed");
    StagePlanner::Plan plan;
    plan.won = message[0] != 0;
    for (std::size_t i = 1; i < message.size(); ++i) plan.held.push_back(message[i] != 0);
    return plan;
}

}  // namespace

std::string Autoplay::Report::ToJson() const {
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("won");
    json.Integer(won);
    json.Key("lost");
    json.Integer(lost);
    json.Key("stars");
    json.Integer(stars);
    json.Key("winsPerSkin");
    json.BeginArray();
    for (const int wins : winsPerSkin) json.Integer(wins);
    json.EndArray();
    json.Key("frames");
    json.Unsigned(frames);
    json.Key("gameSeconds");
    json.Double(gameSeconds);
    json.Key("wallSeconds");
    json.Double(wallSeconds);
    json.Key("speedup");
    json.Double(wallSeconds > 0 ? gameSeconds / wallSeconds : 0);
    json.EndObject();
    return json.text();
}

Autoplay::Autoplay(SimSession& session) : session_(session) {}

void Autoplay::Frame() {
    session_.RunFrame();
    ++report_.frames;
    report_.gameSeconds += session_.dt();
}

Autoplay::Report Autoplay::Run(int stagesToWin) {
    const auto started = std::chrono::steady_clock::now();
    while (!GameProbe::IsInitialized()) {
        if (report_.gameSeconds > kStuckSeconds)
            throw std::runtime_error("autoplay: the game never got initialised");
        Frame();
    }
    if (!stages_) {
        input_ = Game::GetInteractor<Gameplay::InputInteractor>()->inputController();
        stages_ = Game::GetInteractor<Gameplay::StageInteractor>();
        completed_ = stages_->OnStageCompletedEvent.Connect([this](Gameplay::StageObject&) {
            ++report_.won;
            report_.stars += Game::GetInteractor<Gameplay::StarsInteractor>()->starsCollected;
            lastWinTime_ = report_.gameSeconds;
            // The collecting interactor took its share of this win before us.
            ++winsSinceSkin_;
            if (Game::GetInteractor<Skins::PlayerSkinCollectingInteractor>()->collectedSkin()) {
                report_.winsPerSkin.push_back(winsSinceSkin_);
                winsSinceSkin_ = 0;
            }
            attemptsWithoutWay_ = 0;
            videoAsked_ = false;
        });
        defeated_ = stages_->OnStageDefeatedEvent.Connect([this](Gameplay::StageObject&) { ++report_.lost; });
    }
    const int target = report_.won + stagesToWin;
    while (report_.won < target) {
        CheckProgress();
        const std::vector<std::string> popups = GameProbe::ShownPopupTypes();
        if (!popups.empty())
            AnswerPopup(popups.back());
        else if (!stages_->currentStage || input_->isBlocked())
            Frame();
        else
            PlayAttempt();
    }
    // The last win's popup is left as a player would find it.
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report_;
}

void Autoplay::CheckProgress() const {
    if (report_.gameSeconds - lastWinTime_ <= kStuckSeconds) return;
    std::string shown;
    for (const std::string& popup : GameProbe::ShownPopupTypes()) shown += " " + popup;
    throw std::runtime_error(
        "autoplay: no stage won in " + std::to_string(static_cast<int>(kStuckSeconds)) +
        " s of game time (live stage: " +
        (GameProbe::LiveStageIndex() ? std::to_string(*GameProbe::LiveStageIndex()) : "none") +
        "; popups:" + (shown.empty() ? " none" : shown) + ")");
}

void Autoplay::PlayAttempt() {
    auto& touches = session_.platform().touches();
    if (touches.IsDown(0)) {
        touches.Release(0);
        Frame();
        return;
    }
    const Gameplay::StageObject& stage = *stages_->currentStage;
    StagePlanner::Plan plan = PlanAhead(stage, *stage.ball, session_.dt());
    if (!plan.won && ++attemptsWithoutWay_ <= kWaitsForAWay) {
        // No safe way from where the hazards are now: let them turn a little and look again.
        for (int frame = 0; frame < 30; ++frame) Frame();
        return;
    }
    if (!plan.won) plan.held.assign(static_cast<std::size_t>(kPlanSeconds / session_.dt()), true);
    // A press or a lift takes effect on the next frame's physics steps, so each frame sets the touch
    // that the following frame needs.
    for (std::size_t frame = 0; frame < plan.held.size(); ++frame) {
        const bool hold = frame + 1 < plan.held.size() && plan.held[frame + 1];
        if (hold && !touches.IsDown(0)) touches.Press(0, SimSession::kPlayAreaPoint);
        if (!hold && touches.IsDown(0)) touches.Release(0);
        Frame();
        if (input_->isBlocked()) break;
    }
    if (touches.IsDown(0)) touches.Release(0);
}

void Autoplay::AnswerPopup(const std::string& popup) {
    for (const PopupAnswer& answer : PopupAnswers()) {
        if (popup != answer.popup) continue;
        // Each control in turn gets time to close the popup or open the next one; one that changes
        // nothing (still animating in, or an offer that cannot be had) gives way to the next.
        const auto before = GameProbe::ShownPopupTypes();
        for (const char* control : answer.controls) {
            // One video per offer: when it does not come, the offer is declined.
            if (std::string_view(control) == kGetForAd && videoAsked_) continue;
            if (!session_.Tap(control)) continue;
            for (double waited = 0; waited < kPopupPatience; waited += session_.dt()) {
                if (GameProbe::ShownPopupTypes() != before) {
                    // Asked only once the tap was taken: a popup not yet taking taps is tried again.
                    if (std::string_view(control) == kGetForAd) videoAsked_ = true;
                    return;
                }
                Frame();
            }
        }
    }
    Frame();
}

}  // namespace Gravlo::Sim
