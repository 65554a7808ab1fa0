#pragma once
// Where the play scene hands each finished run it recorded: the board service sends it on, a
// headless run writes it to a file. Called between the run's end and the next frame, at most
// once a run; never for an attract run, nor by a copy of the game that may not save.

namespace services {

struct RunRecord;

class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void runFinished(const RunRecord& run) = 0;
};

}  // namespace services
