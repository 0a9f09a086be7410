#pragma once

#include <QStringList>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/threads/BackgroundQueue.h"

namespace tessary {

// Asks the system to read the files of some font families into its cache, in the background
// and in the order given, with the system's default sans-serif family first. After a cold
// start the window's first paints then find most of their fonts read already instead of each
// waiting on the disk in turn. Only a hint: nothing waits for it, and a family that is not
// installed is skipped. The destructor waits for the requests (not the reading) to be made.
// May be made before the application object.
class FontReadahead {
public:
    explicit FontReadahead(QStringList families);
    ~FontReadahead();
    FontReadahead(const FontReadahead&) = delete;
    FontReadahead& operator=(const FontReadahead&) = delete;

    // The files it reads, in order and each once: every style of the default sans-serif
    // family, then of each family given.
    static std::vector<std::string> filesOf(const QStringList& families);

    // Waits until fontconfig has read its configuration, which the thread does first. Qt reads
    // it on first use otherwise: a second reading of the same files, for the main thread.
    void waitUntilConfigured() const;

private:
    std::shared_ptr<std::promise<void>> configured_ = std::make_shared<std::promise<void>>();  // the job's
    std::shared_future<void> configuredFuture_ = configured_->get_future().share();
    BackgroundQueue queue_;  // last: made once the rest is
};

}  // namespace tessary
