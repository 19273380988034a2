#pragma once

#include "common/Progresso.h"

#include <QPromise>

namespace zep {

// A job's Progresso on the QPromise that QtConcurrent::run hands it: the report becomes the future's
// progress (QFutureWatcher signals it on the watcher's thread) and the future's cancel is the job's.
template <typename T> class ProgressoDaPromessa final : public Progresso {
public:
    explicit ProgressoDaPromessa(QPromise<T>& promessa) : promessa_(promessa) {}

    // The future hears only a value above the last one: a new range (a new total or a new step's text)
    // starts below 0, so that the step's first report, done 0, is heard with its text.
    void informa(int feito, int total, const QString& texto) override {
        if (total != total_ || texto != texto_) {
            total_ = total;
            texto_ = texto;
            promessa_.setProgressRange(-1, total);
        }
        promessa_.setProgressValueAndText(feito, texto);
    }
    bool cancelado() const override { return promessa_.isCanceled(); }

private:
    QPromise<T>& promessa_;
    int total_ = -1;
    QString texto_;
};

} // namespace zep
