// TPictureLoadThread: loads and fits one picture file on a worker thread, so that the UI thread
// keeps answering input, termination signals and the mirror windows' timers while a large
// picture decodes. The result comes back through the UI thread's event loop as a queued call,
// never from inside one of the UI thread's waits (a transition's Stop runs handed-over calls
// while it waits), so the rest of the preparation never runs in the middle of another step.
// Destroying the object tells the job to give up (the flag it is handed), waits for the worker,
// which a JPEG decode leaves within a few rows, and drops a result not delivered yet. The owner
// must not destroy it from inside its own done call.
#pragma once

#include "platform/graphics/Picture.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QObject;

namespace vantor {

class TPictureLoadThread {
  public:
    // Runs on the worker; raises when the picture cannot be had. cancelled turns true when the
    // load is no longer wanted; the job should then stop as soon as it can.
    using TJob = std::function<TPicture(const std::atomic<bool>& cancelled)>;
    // Runs on the UI thread with the picture, or nothing when the job raised.
    using TDone = std::function<void(std::optional<TPicture> picture)>;

    // Starts the worker at once. Call on the UI thread.
    TPictureLoadThread(TJob job, TDone done);
    ~TPictureLoadThread();
    TPictureLoadThread(const TPictureLoadThread&) = delete;
    TPictureLoadThread& operator=(const TPictureLoadThread&) = delete;

  private:
    std::unique_ptr<QObject> receiver_;  // lives on the UI thread; events posted to it die with it
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    std::thread thread_;
};

}  // namespace vantor
