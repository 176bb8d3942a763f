/*
 * Starts the headless game, advances it frame by frame, and can have the daily stage measured in a
 * forked copy of the process. RunFrame ticks the engine, looks for that copy's answer and then
 * calls the hook; Tap and RunFor are built on it. The copy sends one line ended by a newline
 * through a pipe, and Poll and Wait both collect it through Read. Once a full line or the pipe's
 * end is seen, Reap closes the pipe and collects the child.
 */
#include "apps/sim/SimSession.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "game/architecture/GameGravlo.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/daily/DailyClock.h"
#include "game/daily/DailyStageOffer.h"
#include "game/probe/GameProbe.h"
#include "sdk/AnalyticsJournal.h"
#include "sdk/RewardedVideoSdk.h"

namespace Gravlo::Sim {

// The order matters: the data folder is set before its location is asked for, the content is
// registered before the daily stage is made from it, and the main scene loads last.
SimSession::SimSession(const LaunchOptions& options)
    : platform_(Platform::Headless::HeadlessPlatform::Install()), dt_(options.dt) {
    Engine::Random::Seed(options.seed);
    Engine::Application::SetProductName(Architecture::GameGravlo::kProductName);
    if (!options.deviceModel.empty()) Engine::Application::SetDeviceModel(options.deviceModel);
    if (!options.dataDir.empty()) Engine::DataFolder::Set(options.dataDir);
    Engine::KeyValueStore::UseSaveDatabase();
    // Not DataFolder::File: a folder that cannot be made is the save store's to report, not a reason to stop.
    Sdk::AnalyticsJournal::SetFile(Engine::DataFolder::Location() / "analytics.jsonl");
    Sdk::RewardedVideoSdk::SetNetwork(options.adNetwork);
    Content::RegisterAll(options.content);
    if (options.today) Daily::DailyClock::SetToday(options.today);
    // Measured by running the engine's frames, so before the main scene is there to run along, or in
    // a copy of this process made now, before any frame.
    if (options.offerDaily && options.dailyAway) {
        dailyCheck_ = std::make_unique<DailyCheckAway>(Daily::DailyClock::Today());
        // Stays on until TakeDailyAnswer has an answer or a failure.
        Daily::DailyStageOffer::SetPreparing(true);
    } else if (options.offerDaily) {
        Content::RegisterDailyStage(Daily::DailyClock::Today());
    }
    Engine::SceneLoader::Load(Architecture::SceneConfigGravlo::kSceneName);
}

SimSession::~SimSession() {
    // Ends a check still running before the engine is reset; left to the member's own destruction,
    // it would go after.
    dailyCheck_.reset();
    Engine::Runtime::Reset();
}

void SimSession::RunFrame() {
    // The answer is taken after the tick, so an offer never lands in the middle of a frame and the
    // hook already sees it.
    Engine::Runtime::Tick(dt_);
    TakeDailyAnswer();
    if (frameHook_) frameHook_();
}

void SimSession::TakeDailyAnswer() {
    if (!dailyCheck_) return;
    try {
        const std::optional<std::string> line = dailyCheck_->Poll();
        // Still measuring: the check is kept and asked again after the next frame.
        if (!line) return;
        const Content::DailyAnswer answer = Content::ReadDailyAnswer(*line);
        Content::OfferDailyStage(answer.date, answer.stage);
    } catch (const std::exception& error) {
        // The run goes on without a daily stage, as one that never offered it.
        Engine::Log::Error(std::string("The daily stage is not offered: ") + error.what());
    }
    // Reached after an answer and after a failure alike, so the check is asked no more and the
    // game stops waiting for an offer.
    dailyCheck_.reset();
    Daily::DailyStageOffer::SetPreparing(false);
}

DailyCheckAway::DailyCheckAway(const Daily::CivilDate& date) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("the daily check: no pipe for its answer");
    // Taken before the fork, for the copy to compare with its parent.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw std::runtime_error("the daily check: no process for it");
    }
    if (pid_ == 0) {
        // The copy: it measures, answers and ends at once, touching nothing its parent owns (the save,
        // the window, buffered output), and ends with its parent.
        ::close(ends[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that ended before prctl took effect sends no death signal; the copy then has
        // another parent and leaves by itself.
        if (::getppid() != parent) ::_exit(1);
        int status = 0;
        std::string line;
        try {
            // The newline tells Read that the answer is whole.
            line = Content::DailyAnswerLine(date, Content::MakeDailyStage(date)) + "\n";
        } catch (const std::exception& error) {
            line = std::string("error ") + error.what() + "\n";
            status = 1;
        }
        // A write may take only part of the line, so it goes on from what was taken and tries
        // again after a signal.
        for (std::size_t written = 0; written < line.size();) {
            const ssize_t wrote = ::write(ends[1], line.data() + written, line.size() - written);
            if (wrote <= 0 && errno != EINTR) ::_exit(1);
            if (wrote > 0) written += static_cast<std::size_t>(wrote);
        }
        ::_exit(status);
    }
    ::close(ends[1]);
    // The parent's own write end is closed by now; while it stayed open, a copy that died would
    // never show as the end of the pipe.
    pipe_ = ends[0];
}

DailyCheckAway::~DailyCheckAway() {
    // Killed first, because Reap waits for the child without a limit. After a Reap pid_ is -1, so
    // no signal goes to a process that has since taken the number.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    Reap();
}

// Can be called again: both handles are -1 afterwards. Waiting for the child keeps it from staying
// behind as a zombie.
void DailyCheckAway::Reap() {
    if (pipe_ >= 0) ::close(pipe_);
    pipe_ = -1;
    if (pid_ > 0)
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    pid_ = -1;
}

// Waits up to timeoutMs for the first bytes, then takes only what is already there. Does nothing
// once there is an answer or the pipe is closed.
void DailyCheckAway::Read(int timeoutMs) {
    while (!answer_ && pipe_ >= 0) {
        pollfd ready{pipe_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, timeoutMs);
        if (polled < 0 && errno == EINTR) continue;
        // Nothing came in time, or poll failed: either way there is no answer yet.
        if (polled <= 0) return;
        char buffer[512];
        const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got > 0) received_.append(buffer, static_cast<std::size_t>(got));
        // Searched in all that has come so far, as an answer may arrive in several pieces.
        const std::size_t end = received_.find('\n');
        if (end == std::string::npos && got > 0) {
            timeoutMs = 0;  // what is there is read; the rest waits for the next call
            continue;
        }
        // Before the throws below, so that a failed check is already closed and collected.
        Reap();
        if (end == std::string::npos) throw std::runtime_error("the daily check ended without an answer");
        std::string line = received_.substr(0, end);
        // `error no stage` throws with `no stage`: 6 is the length of the prefix.
        if (line.rfind("error ", 0) == 0)
            throw std::runtime_error("the daily check failed: " + line.substr(6));
        answer_ = std::move(line);
    }
}

std::optional<std::string> DailyCheckAway::Poll() {
    Read(0);
    return answer_;
}

void DailyCheckAway::Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // Clamped at 0, because a negative timeout would make poll wait forever.
        Read(static_cast<int>(std::max<long long>(0, left.count())));
        if (answer_) return;
        // A check that failed in an earlier call has no pipe left, and Read returns at once
        // without throwing again.
        if (pipe_ < 0) throw std::runtime_error("the daily check ended without an answer");
        if (std::chrono::steady_clock::now() >= until)
            throw std::runtime_error("the daily check gave no answer within " +
                                     std::to_string(limit.count()) + " ms");
    }
}

bool SimSession::Tap(const std::string& controlName) {
    const auto rect = Probe::GameProbe::ControlRect(controlName);
    if (!rect) return false;
    platform_.touches().Tap(0, rect->center());
    RunFrame();
    RunFrame();
    return true;
}

void SimSession::RunFor(double seconds) {
    // On the unscaled clock, so a paused game (time scale 0) still lets a script wait.
    const double until = Engine::Time::unscaledTime() + seconds;
    // The small allowance keeps a rounding error in the clock from costing an extra frame. At a
    // frame length of 0.25, 0.6 seconds take three frames.
    do RunFrame();
    while (Engine::Time::unscaledTime() + 1e-9 < until);
}

}  // namespace Gravlo::Sim
