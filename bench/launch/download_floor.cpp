// The launch bench's floor for a first launch's download: libcurl receives on one thread
// while another writes what came to a file, linked to nothing else. Prints the moment the
// file is written (not synced: neither is the app's copy when its words are handed over).
//
//   launch_floor_download URL FILE
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/support/ProcessClock.h"

namespace {

// The bare download: libcurl receives on one thread while another writes what came to the
// file, a megabyte at a time, as the app's transfer does; the buffers go round, so no fresh
// memory is taken once the first few are filled.
class PipedFile {
public:
    explicit PipedFile(int fd) : fd_(fd), writer_([this] { writeAll(); }) {}
    ~PipedFile() { close(); }

    // Appends to the buffer being filled; a full one goes to the writer.
    bool append(const char* data, std::size_t n) {
        while (n > 0) {
            if (!filling_) filling_ = takeFree();
            const std::size_t room = kBuffer - filling_->size();
            const std::size_t take = std::min(room, n);
            filling_->append(data, take);
            data += take;
            n -= take;
            if (filling_->size() == kBuffer) hand(std::move(filling_));
        }
        return !failed_;
    }
    // Hands over what is left and waits for the writer; true when everything was written.
    bool close() {
        if (writer_.joinable()) {
            if (filling_) hand(std::move(filling_));
            {
                std::lock_guard lock(mutex_);
                ended_ = true;
            }
            changed_.notify_all();
            writer_.join();
        }
        return !failed_;
    }

private:
    static constexpr std::size_t kBuffer = std::size_t(1) << 20;
    using Buffer = std::unique_ptr<std::string>;

    Buffer takeFree() {
        std::unique_lock lock(mutex_);
        if (free_.empty() && made_ < 8) {
            ++made_;
            auto buffer = std::make_unique<std::string>();
            buffer->reserve(kBuffer);
            return buffer;
        }
        changed_.wait(lock, [this] { return !free_.empty(); });
        Buffer buffer = std::move(free_.back());
        free_.pop_back();
        return buffer;
    }
    void hand(Buffer buffer) {
        {
            std::lock_guard lock(mutex_);
            full_.push_back(std::move(buffer));
        }
        changed_.notify_all();
    }
    void writeAll() {
        for (;;) {
            Buffer buffer;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !full_.empty() || ended_; });
                if (full_.empty()) return;
                buffer = std::move(full_.front());
                full_.erase(full_.begin());
            }
            for (std::size_t done = 0; done < buffer->size();) {
                const ssize_t n = ::write(fd_, buffer->data() + done, buffer->size() - done);
                if (n <= 0) {
                    failed_ = true;
                    break;
                }
                done += std::size_t(n);
            }
            buffer->clear();
            {
                std::lock_guard lock(mutex_);
                free_.push_back(std::move(buffer));
            }
            changed_.notify_all();
        }
    }

    const int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Buffer> full_, free_;
    Buffer filling_;
    int made_ = 0;
    bool ended_ = false;
    std::atomic<bool> failed_{false};
    std::thread writer_;  // last: started once the rest is made
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* file) {
    return static_cast<PipedFile*>(file)->append(data, size * count) ? size * count : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const char* url = argv[1];
    const char* file = argv[2];
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    CURL* curl = curl_easy_init();
    if (!curl) return 1;
    CURLcode result;
    bool written;
    {
        PipedFile out(fd);
        curl_easy_setopt(curl, CURLOPT_URL, url);
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, long(1) << 20);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
        result = curl_easy_perform(curl);
        written = out.close();
    }
    curl_easy_cleanup(curl);
    const bool closed = ::close(fd) == 0;
    if (result != CURLE_OK || !written || !closed) return 1;
    std::printf("%f\n", tessary::bench::monotonicMs());
    return 0;
}
