#pragma once

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace tessary::bench {

// Answers with a file's bytes, read a megabyte at a time as the client takes them, as a
// catalogue server streaming a large file would.
inline void serveFileBody(httplib::Response& response, const std::string& path, std::size_t size) {
    response.set_content_provider(size, "application/json",
                                  [path](size_t offset, size_t length, httplib::DataSink& sink) {
                                      std::ifstream in(path, std::ios::binary);
                                      in.seekg(static_cast<std::streamoff>(offset));
                                      std::vector<char> block(std::min<size_t>(length, 1 << 20));
                                      in.read(block.data(), static_cast<std::streamsize>(block.size()));
                                      return sink.write(block.data(), static_cast<size_t>(in.gcount()));
                                  });
}

}  // namespace tessary::bench
