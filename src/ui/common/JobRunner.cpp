/*
 * Starts a body on Qt's thread pool through a watcher the runner owns, and turns its end back into
 * work on the GUI thread. start stores the deliver and interrupted steps, a fresh Outcome shared
 * with the worker and a BusyScope on the owner's window. The watcher's finished signal reaches
 * finish, which clears all of these, then runs deliver when the body completed, or else
 * interrupted and then the rethrown failure, each through the guard. offerCancel and finish share
 * asking_ and endedWhileAsking_, so a job that ends while the question is open is finished only
 * after the answer.
 */
#include "common/JobRunner.h"

#include "common/BusyScope.h"
#include "common/Messenger.h"
#include "common/ProgressoDaPromessa.h"

#include <QtConcurrent/QtConcurrentRun>

namespace zep {

// How the job ended, written by the worker before the future finishes and read on the GUI thread after. A
// job cancelled before the pool started it never runs: it has not completed either.
struct JobRunner::Outcome {
    // Set only after body returns normally; a Cancelado or any other exception leaves it false,
    // which sends finish down the interrupted path.
    bool completed = false;
    std::exception_ptr failure;
};

JobRunner::JobRunner(QWidget& owner, Messenger& messenger)
    : QObject(&owner), owner_(owner), messenger_(messenger), guard_(messenger) {}

JobRunner::~JobRunner() {
    if (watcher_) {
        // Disconnected first so that the cancelled future's finished signal cannot reach finish on
        // a runner being destroyed; cancel only asks, so the wait blocks until the worker has left
        // body.
        watcher_->disconnect(this);
        watcher_->cancel();
        watcher_->waitForFinished();
    }
}

JobRunner* JobRunner::runningOn(const QWidget& window) {
    for (JobRunner* runner : window.findChildren<JobRunner*>())
        if (runner->running() && runner->window_ == &window)
            return runner;
    return nullptr;
}

void JobRunner::start(std::function<void(Progresso&)> body, std::function<void()> deliver,
                      std::function<void()> interrupted) {
    Q_ASSERT(!running());
    deliver_ = std::move(deliver);
    interrupted_ = std::move(interrupted);
    // The worker lambda holds its own copy of this pointer, so the Outcome stays alive while the
    // body writes it, even after finish has moved outcome_ away.
    outcome_ = std::make_shared<Outcome>();
    window_ = owner_.window();
    busy_ = std::make_unique<BusyScope>(*window_);
    auto* watcher = new QFutureWatcher<void>(this);
    watcher_ = watcher;
    // A report queued before the end may arrive after it: only the job in progress is heard.
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this, watcher](int done) {
        if (watcher == watcher_)
            emit progress(done, watcher->progressMaximum(), watcher->progressText());
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        if (watcher == watcher_)
            finish();
    });
    watcher_->setFuture(
        QtConcurrent::run([body = std::move(body), outcome = outcome_](QPromise<void>& promise) {
            ProgressoDaPromessa<void> progresso(promise);
            try {
                body(progresso);
                outcome->completed = true;
            } catch (const Cancelado&) {
            } catch (...) {
                outcome->failure = std::current_exception();
            }
        }));
}

void JobRunner::finish() {
    if (!watcher_)
        return;
    // The question of offerCancel is still open: the end waits for its answer.
    if (asking_) {
        endedWhileAsking_ = true;
        return;
    }
    watcher_->deleteLater();
    watcher_ = nullptr;
    busy_.reset();
    // Moved into locals before any step runs, so a deliver or interrupted step that starts a new
    // job (running() is already false) fills fresh members without losing these.
    const std::shared_ptr<Outcome> outcome = std::move(outcome_);
    const std::function<void()> deliver = std::move(deliver_);
    const std::function<void()> interrupted = std::move(interrupted_);
    if (!outcome->completed) {
        if (interrupted)
            guard_(interrupted);
        if (outcome->failure)
            guard_([&] { std::rethrow_exception(outcome->failure); });
    } else {
        guard_(deliver);
    }
    emit finished();
}

bool JobRunner::offerCancel() {
    if (!running() || asking_)
        return false;
    asking_ = true;
    const bool yes =
        messenger_.ask(QStringLiteral("Deseja cancelar a operação em andamento?"), DefaultAnswer::No);
    asking_ = false;
    // A job that ended during the question is not cancelled, since it already has its end; the
    // finish deferred by the signal handler runs here instead, and false is returned because
    // nothing was cancelled.
    if (yes && running() && !endedWhileAsking_)
        cancel();
    if (endedWhileAsking_) {
        endedWhileAsking_ = false;
        finish();
        return false;
    }
    return yes;
}

void JobRunner::cancel() {
    if (watcher_)
        watcher_->cancel();
}

void JobRunner::waitForFinished() {
    if (!watcher_)
        return;
    watcher_->waitForFinished();
    finish();
}

} // namespace zep
