#include "tests/cloud/LoopbackServer.h"

#include <chrono>
#include <stdexcept>

namespace tessary::testing {

LoopbackServer::LoopbackServer() {
    start();
}

LoopbackServer::~LoopbackServer() {
    stop();
}

void LoopbackServer::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackServer::serve(int status, std::string body, std::string etag) {
    setHandler([status, body = std::move(body), etag = std::move(etag)](const httplib::Request& request,
                                                                        httplib::Response& response) {
        // A matching tag gets 304 without a body, whatever status was asked for.
        if (!etag.empty() && request.get_header_value("If-None-Match") == etag) {
            response.status = 304;
            response.set_header("ETag", etag);
            return;
        }
        response.status = status;
        if (!etag.empty()) response.set_header("ETag", etag);
        response.set_content(body, "application/json");
    });
}

void LoopbackServer::start() {
    if (server_) return;
    server_ = std::make_unique<httplib::Server>();
    server_->Get("/catalogue.json", [this](const httplib::Request& request, httplib::Response& response) {
        Handler handler;
        {
            // The handler is copied so that it runs without the lock; a slow one then does not
            // hold up setHandler() or ifNoneMatch().
            std::lock_guard lock(mutex_);
            ifNoneMatch_.push_back(request.get_header_value("If-None-Match"));
            handler = handler_;
        }
        ++requests_;
        if (handler) {
            handler(request, response);
        } else {
            response.status = 404;
        }
    });
    if (port_ == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (!server_->bind_to_port("127.0.0.1", port_)) {
        throw std::runtime_error("loopback port is taken");
    }
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // stop() before the accept loop has started would be lost, and join() would never return.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::stop() {
    if (!server_) return;
    // Stopping makes the accept loop return, so join() can end; only then may the server that the
    // thread uses be destroyed.
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string LoopbackServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/catalogue.json";
}

std::vector<std::string> LoopbackServer::ifNoneMatch() const {
    std::lock_guard lock(mutex_);
    return ifNoneMatch_;
}

}  // namespace tessary::testing
