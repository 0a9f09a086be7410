#pragma once

#include <cstddef>
#include <string>

namespace tessary::catalogue {

// A one-line progress bar on stderr, drawn only when stderr is a terminal (and asked for);
// otherwise each stage is named on a line of its own, once.
class Progress {
public:
    explicit Progress(bool wanted);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void stage(const std::string& name);
    void update(std::size_t done, std::size_t total);
    void done();

private:
    bool bar_;
    bool quiet_;
    bool drawn_ = false;
    int lastPercent_ = -1;
    std::string stage_;
};

}  // namespace tessary::catalogue
