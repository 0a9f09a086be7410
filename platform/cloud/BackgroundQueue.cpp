#include "platform/cloud/BackgroundQueue.h"

#include <QMetaObject>

#include "platform/cloud/BackgroundPriority.h"

namespace tessary {

BackgroundQueue::BackgroundQueue() : context_(std::make_unique<QObject>()) {
    thread_.setObjectName(QStringLiteral("tessary-background"));
    context_->moveToThread(&thread_);
    thread_.start();
    post(lowerCurrentThreadPriority);
}

BackgroundQueue::~BackgroundQueue() {
    thread_.quit();
    thread_.wait();
    // context_ is deleted here, on the owner's thread, after its thread has finished; the
    // jobs still queued on it are discarded with it.
}

void BackgroundQueue::post(std::function<void()> job) {
    QMetaObject::invokeMethod(context_.get(), std::move(job), Qt::QueuedConnection);
}

}  // namespace tessary
