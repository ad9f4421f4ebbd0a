// The worker owns nothing of the UI's: it gets the job by value, leaves the outcome in a box
// behind a mutex and posts the receiver a plain event to come and look. The mutex, not Qt's
// event queue, carries the hand-over, so ThreadSanitizer sees it (Qt itself is not
// instrumented). The receiver lives on the UI thread and is deleted only after the worker has
// been joined; Qt drops the events still posted to it.
#include "show/PictureLoadThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <mutex>
#include <utility>

#include <pthread.h>

namespace vantor {
namespace {

struct TOutcome {
    std::mutex mutex;
    bool ready = false;
    std::optional<TPicture> picture;
};

// Whatever event reaches it, it checks the box and delivers the outcome once; it never reads
// the event itself, which the worker made.
class TReceiver : public QObject {
  public:
    TReceiver(std::shared_ptr<TOutcome> outcome, TPictureLoadThread::TDone done)
        : outcome_(std::move(outcome)), done_(std::move(done)) {}

    bool event(QEvent* e) override {
        Deliver();
        return QObject::event(e);
    }

  private:
    void Deliver() {
        std::optional<TPicture> picture;
        {
            std::lock_guard lock(outcome_->mutex);
            if (!outcome_->ready || delivered_) return;
            delivered_ = true;
            picture = std::move(outcome_->picture);
        }
        done_(std::move(picture));
    }

    std::shared_ptr<TOutcome> outcome_;
    TPictureLoadThread::TDone done_;
    bool delivered_ = false;
};

}  // namespace

TPictureLoadThread::TPictureLoadThread(TJob job, TDone done) {
    auto outcome = std::make_shared<TOutcome>();
    receiver_ = std::make_unique<TReceiver>(outcome, std::move(done));
    QObject* receiver = receiver_.get();
    thread_ = std::thread([receiver, outcome, cancelled = cancelled_, job = std::move(job)] {
        pthread_setname_np(pthread_self(), "picture load");  // as ps and top -H show it
        std::optional<TPicture> picture;
        try {
            picture.emplace(job(*cancelled));
        } catch (const std::exception&) {
            // a picture that cannot be loaded is skipped (the job says why)
        }
        // Made before the hand-over, so that the UI thread's taking the lock also orders its
        // deleting the event after this.
        auto* wake = new QEvent(QEvent::User);
        {
            std::lock_guard lock(outcome->mutex);
            outcome->picture = std::move(picture);
            outcome->ready = true;
        }
        QCoreApplication::postEvent(receiver, wake);
    });
}

TPictureLoadThread::~TPictureLoadThread() {
    cancelled_->store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
    receiver_.reset();  // drops the outcome if it has not been delivered
}

}  // namespace vantor
