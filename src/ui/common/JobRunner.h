#pragma once

#include "common/Progresso.h"
#include "common/SlotGuard.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace zep {

class BusyScope;
class Messenger;

// Runs a screen's long work as a job on Qt's thread pool, so that the window keeps painting its wait panel
// or progress bar. The job gets values and a Progresso, opens its own database connection and returns a
// value; progress and the end come back as queued signals (QFutureWatcher) on the GUI thread, where the
// screen's handler applies the value. While the job runs the window is busy (BusyScope: hourglass, closes
// refused), and its close or Escape offers to cancel (TfrmModBase asks offerCancel). A failure of the job
// is shown as any handler's failure (SlotGuard: a DatabaseError through TraduzErroBanco); a cancelled job
// ends quietly. Either way the screen's `interrompido` step puts it back as it was before the job.
class JobRunner : public QObject {
    Q_OBJECT
public:
    // owner: the widget that holds the runner (its child); the job's window is owner's window.
    JobRunner(QWidget& owner, Messenger& messenger);
    // A job still running is cancelled and waited for: it never outlives the screen.
    ~JobRunner() override;

    bool running() const { return watcher_ != nullptr; }
    // The runner with a job under way on this window, if any.
    static JobRunner* runningOn(const QWidget& window);

    // Runs job(Progresso&) -> R on the pool; then pronto(R) (pronto() for void) on the GUI thread. When the
    // job fails or is cancelled, interrompido() runs instead (before the failure is shown). One job at a
    // time.
    template <typename R, typename Job, typename Pronto>
    void run(Job job, Pronto pronto, std::function<void()> interrompido = {}) {
        if constexpr (std::is_void_v<R>) {
            start(std::move(job), std::move(pronto), std::move(interrompido));
        } else {
            auto resultado = std::make_shared<std::optional<R>>();
            start([job, resultado](Progresso& progresso) { resultado->emplace(job(progresso)); },
                  [pronto, resultado] { pronto(std::move(**resultado)); }, std::move(interrompido));
        }
    }

    // The user's way out while the job runs: asks whether to cancel (default No) and cancels on yes. True
    // when the job was cancelled.
    bool offerCancel();
    // Asks the job to stop at its next check.
    void cancel();
    // Blocks until the job ends and delivers its end at once (the program's end, and tests).
    void waitForFinished();

signals:
    // The job's report: units done of a total, and its text.
    void progress(int done, int total, const QString& text);
    // The job ended in any way, after its value or failure was handled.
    void finished();

private:
    struct Outcome;
    void start(std::function<void(Progresso&)> body, std::function<void()> deliver,
               std::function<void()> interrupted);
    void finish();

    QWidget& owner_;
    QPointer<QWidget> window_;
    Messenger& messenger_;
    SlotGuard guard_;
    QFutureWatcher<void>* watcher_ = nullptr;
    std::unique_ptr<BusyScope> busy_;
    std::shared_ptr<Outcome> outcome_;
    std::function<void()> deliver_;
    std::function<void()> interrupted_;
    bool asking_ = false;
    bool endedWhileAsking_ = false;
};

} // namespace zep
