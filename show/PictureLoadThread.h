// TPictureLoadThread: loads and fits one picture file on a worker thread, so that the UI thread
// keeps answering input, termination signals and the mirror windows' timers while a large
// picture decodes. The result comes back through the UI thread's event loop as a queued call,
// never from inside one of the UI thread's waits (a transition's Stop runs handed-over calls
// while it waits), so the rest of the preparation never runs in the middle of another step.
// Destroying the object waits for the worker, since a decode cannot be cut short, and drops a
// result not delivered yet. The owner must not destroy it from inside its own done call.
#pragma once

#include "platform/graphics/Picture.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QObject;

namespace vantor {

class TPictureLoadThread {
  public:
    // Runs on the worker; raises when the picture cannot be had.
    using TJob = std::function<TPicture()>;
    // Runs on the UI thread with the picture, or nothing when the job raised.
    using TDone = std::function<void(std::optional<TPicture> picture)>;

    // Starts the worker at once. Call on the UI thread.
    TPictureLoadThread(TJob job, TDone done);
    ~TPictureLoadThread();
    TPictureLoadThread(const TPictureLoadThread&) = delete;
    TPictureLoadThread& operator=(const TPictureLoadThread&) = delete;

  private:
    std::unique_ptr<QObject> receiver_;  // lives on the UI thread; its queued calls die with it
    std::thread thread_;
};

}  // namespace vantor
