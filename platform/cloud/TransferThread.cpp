#include "platform/cloud/TransferThread.h"

#include "platform/cloud/QtTransferSession.h"
#include "platform/threads/AnotherCore.h"

namespace tessary {

namespace {

// A transfer's body into its outcome: the file and the catalogue read as it passes.
class OutcomeBody final : public TransferBody {
public:
    explicit OutcomeBody(std::shared_ptr<TransferOutcome> outcome) : outcome_(std::move(outcome)) {}

    bool keeps() const override { return outcome_->file != nullptr; }
    qint64 size() const override { return outcome_->file ? outcome_->file->size() : 0; }
    void expectSize(qint64 bytes) override {
        outcome_->catalogue.expectSize(std::size_t(bytes));
        outcome_->file->reserve(bytes);
    }
    std::optional<QString> take(std::string_view piece) override {
        if (!outcome_->file->write(piece.data(), qint64(piece.size())))
            return QStringLiteral("it could not be written to disk");
        outcome_->catalogue.feed(piece);
        // Over a limit the stream has already let go of what it read; the file goes with the
        // transfer.
        if (const std::string& refusal = outcome_->catalogue.refusal(); !refusal.empty())
            return QString::fromStdString(refusal);
        return std::nullopt;
    }

    std::shared_ptr<TransferOutcome> outcome_;
};

}  // namespace

class TransferThread::Worker final : public QObject {
public:
    Worker(TransferLimits limits, TransferThread* owner) : limits_(limits), owner_(owner) {}
    ~Worker() override {
        session_.reset();  // before the body it writes to
    }

    void begin(const TransferRequest& request, std::shared_ptr<TransferOutcome> outcome, Done done) {
        if (session_) session_->abort();
        body_ = std::make_unique<OutcomeBody>(std::move(outcome));  // a body in progress is removed
        if (!session_) session_ = makeQtTransferSession(limits_);   // made here, on the thread that uses it
        session_->begin(request, *body_, [this, done = std::move(done)](TransferEnd end) mutable {
            static_cast<TransferEnd&>(*body_->outcome_) = std::move(end);
            finish(std::move(done));
        });
    }

private:
    void finish(Done done) {
        std::shared_ptr<TransferOutcome> outcome = std::move(body_->outcome_);
        body_.reset();
        // Queued to the owner's thread; dropped with the owner if it is gone by then.
        QMetaObject::invokeMethod(
            owner_, [done = std::move(done), outcome] { done(outcome); }, Qt::QueuedConnection);
    }

    const TransferLimits limits_;
    TransferThread* const owner_;
    std::unique_ptr<TransferSession> session_;
    std::unique_ptr<OutcomeBody> body_;
};

TransferThread::TransferThread(TransferLimits limits, CatalogueLimits catalogueLimits, QObject* parent)
    : QObject(parent), catalogueLimits_(catalogueLimits) {
    thread_.setObjectName(QStringLiteral("Catalogue transfers"));
    worker_ = new Worker(limits, this);
    worker_->moveToThread(&thread_);
    startOnAnotherCore(thread_);
}

TransferThread::~TransferThread() {
    // The worker, its network access and any transfer under way end on their own thread.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void TransferThread::start(const TransferRequest& request, std::unique_ptr<OwnTemporaryFile> file, Done done) {
    auto outcome = std::make_shared<TransferOutcome>();
    outcome->file = std::move(file);
    outcome->catalogue = CatalogueStream(0, catalogueLimits_);
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, request, outcome, done = std::move(done)]() mutable {
            worker->begin(request, std::move(outcome), std::move(done));
        },
        Qt::QueuedConnection);
}

}  // namespace tessary
