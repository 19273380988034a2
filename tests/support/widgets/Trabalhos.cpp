/*
 * Loops because a finished job's handler may start another job.
 */
#include "support/widgets/Trabalhos.h"

#include "common/JobRunner.h"

namespace zep::test {

void terminaTrabalhos(QWidget& janela) {
    while (JobRunner* job = JobRunner::runningOn(janela))
        job->waitForFinished();
}

} // namespace zep::test
