#pragma once
// The run sink of `--runs-out DIR`: each finished run in its binary form, one file a run,
// DIR/run-N.gcrun with N the first number not yet taken (from 1).

#include <string>

#include "Services/RunSink.h"

namespace app {

class RunFiles : public services::RunSink {
public:
    explicit RunFiles(std::string folder) : folder_(std::move(folder)) {}
    void runFinished(const services::FinishedRun& run) override;

private:
    std::string folder_;
    int next_ = 1;
};

}  // namespace app
