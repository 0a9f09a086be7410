#pragma once

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tessary::bench {

// Answers with a file's bytes, read 256 KB at a time as the client takes them, as a
// catalogue server streaming a large file would. The file stays open and the block is
// reused across the answer, so the server's own cost stays small beside the client's. The
// pieces are kept small because this server shares the machine with the client it serves:
// on a kernel that does not preempt system calls, one long read here (a megabyte of pages
// just read from the disk took up to 25 ms) holds up the client's threads for as long.
inline void serveFileBody(httplib::Response& response, const std::string& path, std::size_t size) {
    struct Reading {
        std::ifstream in;
        std::vector<char> block = std::vector<char>(std::size_t(256) << 10);
    };
    auto reading = std::make_shared<Reading>();
    reading->in.open(path, std::ios::binary);
    response.set_content_provider(
        size, "application/json", [reading](size_t offset, size_t length, httplib::DataSink& sink) {
            std::ifstream& in = reading->in;
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            const auto want = std::min(length, reading->block.size());
            in.read(reading->block.data(), static_cast<std::streamsize>(want));
            return in.gcount() > 0 && sink.write(reading->block.data(), static_cast<size_t>(in.gcount()));
        });
}

// Answers with a body held in memory, as a server with the file in its cache would: no disk
// read on the way, whatever the page cache has kept.
inline void serveBody(httplib::Response& response, std::shared_ptr<const std::string> body) {
    const std::size_t size = body->size();
    response.set_content_provider(size, "application/json",
                                  [body = std::move(body)](size_t offset, size_t length, httplib::DataSink& sink) {
                                      return sink.write(body->data() + offset, std::min<size_t>(length, 1 << 20));
                                  });
}

}  // namespace tessary::bench
