#pragma once

#include <httplib.h>

#include <cstddef>
#include <memory>
#include <string>

namespace tessary::bench {

// Bodies a hostile server sends, generated as they go, chunked (no length): an endless array
// of tiny entries, an endless array of entries with a 1 MB text each, and a finite array of
// ten million tiny entries; and, for scale, a finite array of a million tiny entries, as many
// words as the limit allows. Sent as a type the server does not compress: Qt gives up an
// inflated body this repetitive as an archive bomb, and the bytes must reach the client.
enum class HostileShape { endlessTiny, endlessText, tenMillionTiny, millionTiny };

// The tiny entries' size, and the last entry of a finite body, which closes the array.
inline constexpr std::size_t kTinyEntryBytes = 28;
inline constexpr std::size_t kLastEntryBytes = 24;

inline void serveHostileBody(httplib::Response& response, HostileShape shape) {
    struct Generator {
        std::string block;
        std::size_t entriesPerBlock = 0;
        std::size_t entriesLeft = 0;  // for a finite body
        bool opened = false;
    };
    auto generator = std::make_shared<Generator>();
    const std::string tiny = R"({"id":"e","word":"endless"},)";
    if (shape == HostileShape::endlessText) {
        generator->block = R"({"id":"e","word":"endless","eg":")" + std::string(std::size_t(1) << 20, 'x') + R"("},)";
        generator->entriesPerBlock = 1;
    } else {
        generator->entriesPerBlock = (std::size_t(256) << 10) / tiny.size();
        for (std::size_t i = 0; i < generator->entriesPerBlock; ++i) generator->block += tiny;
    }
    const bool finite = shape == HostileShape::tenMillionTiny || shape == HostileShape::millionTiny;
    generator->entriesLeft = shape == HostileShape::millionTiny ? 999999 : 10000000;
    response.set_chunked_content_provider("application/octet-stream",
                                          [generator, finite, tiny](std::size_t, httplib::DataSink& sink) {
                                              Generator& g = *generator;
                                              if (!g.opened) {
                                                  g.opened = true;
                                                  return sink.write("[", 1);
                                              }
                                              if (!finite) return sink.write(g.block.data(), g.block.size());
                                              if (g.entriesLeft == 0) {
                                                  sink.write(R"({"id":"e","word":"end"}])", 24);
                                                  sink.done();
                                                  return true;
                                              }
                                              const std::size_t entries = std::min(g.entriesLeft, g.entriesPerBlock);
                                              g.entriesLeft -= entries;
                                              return sink.write(g.block.data(), entries * tiny.size());
                                          });
}

}  // namespace tessary::bench
