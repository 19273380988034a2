#pragma once

#include "common/Progresso.h"

#include <QPromise>

namespace zep {

// A job's Progresso on the QPromise that QtConcurrent::run hands it: the report becomes the future's
// progress (QFutureWatcher signals it on the watcher's thread) and the future's cancel is the job's.
template <typename T> class ProgressoDaPromessa final : public Progresso {
public:
    explicit ProgressoDaPromessa(QPromise<T>& promessa) : promessa_(promessa) {}

    void informa(int feito, int total, const QString& texto) override {
        if (total != total_) {
            total_ = total;
            promessa_.setProgressRange(0, total);
        }
        promessa_.setProgressValueAndText(feito, texto);
    }
    bool cancelado() const override { return promessa_.isCanceled(); }

private:
    QPromise<T>& promessa_;
    int total_ = -1;
};

} // namespace zep
