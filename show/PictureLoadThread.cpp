// The worker owns nothing of the UI's: it gets the job by value and posts the result to the
// receiver, which the destructor deletes only after the worker has been joined.
#include "show/PictureLoadThread.h"

#include <QCoreApplication>
#include <QObject>

#include <pthread.h>

namespace vantor {

TPictureLoadThread::TPictureLoadThread(TJob job, TDone done)
    : receiver_(std::make_unique<QObject>()) {
    QObject* receiver = receiver_.get();
    thread_ = std::thread([receiver, cancelled = cancelled_, job = std::move(job),
                           done = std::move(done)] {
        pthread_setname_np(pthread_self(), "picture load");  // as ps and top -H show it
        auto result = std::make_shared<std::optional<TPicture>>();
        try {
            result->emplace(job(*cancelled));
        } catch (const std::exception&) {
            result->reset();  // a picture that cannot be loaded is skipped (the job says why)
        }
        QMetaObject::invokeMethod(
            receiver, [done, result] { done(std::move(*result)); }, Qt::QueuedConnection);
    });
}

TPictureLoadThread::~TPictureLoadThread() {
    cancelled_->store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
    receiver_.reset();  // drops the result if it has not been delivered
}

}  // namespace vantor
