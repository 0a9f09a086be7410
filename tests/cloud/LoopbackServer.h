#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tessary::testing {

// A real HTTP server on 127.0.0.1, run on its own thread, serving GET /catalogue.json with a
// handler the test can swap at any time. It can be stopped and started again on the same
// port, to play a server that goes away and comes back.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer();
    ~LoopbackServer();

    void setHandler(Handler handler);
    void serve(int status, std::string body, std::string etag = {});
    void start();  // on the port of the last run, or any free port the first time
    void stop();

    int port() const { return port_; }
    std::string url() const;  // http://127.0.0.1:PORT/catalogue.json
    int requests() const { return requests_; }
    // The If-None-Match header of each request, in order ("" when absent).
    std::vector<std::string> ifNoneMatch() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<std::string> ifNoneMatch_;
};

}  // namespace tessary::testing
