#pragma once

#include <QString>

namespace zep {

// A job ended by the user's cancel. Not a failure (it derives from no error class, so no handler of
// failures shows it): the job's transaction rolls back on the way out and the screen goes back to where
// it was before the job.
class Cancelado {};

// What a job reports to while it runs on a worker thread: units done of a total and what it is doing,
// and whether the user asked it to stop. A job calls verifica() between units of work, never inside a
// write it could not undo.
class Progresso {
public:
    virtual ~Progresso() = default;
    virtual void informa(int feito, int total, const QString& texto) = 0;
    virtual bool cancelado() const = 0;
    // Ends the job (throws Cancelado) when the user asked it to stop.
    void verifica() const {
        if (cancelado())
            throw Cancelado();
    }
};

// For a job run on its caller's own thread (the command-line tool): reports nowhere, never cancelled.
class SemProgresso final : public Progresso {
public:
    void informa(int, int, const QString&) override {}
    bool cancelado() const override { return false; }
};

} // namespace zep
