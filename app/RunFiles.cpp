/*
 * Saves the recorded bytes of a finished run under the next free number, then logs where they went
 * or why they could not be written.
 */
#include "app/RunFiles.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace app {

void RunFiles::runFinished(const services::FinishedRun& run) {
    const std::vector<std::uint8_t>& bytes = run.record;
    std::string path;
    // With run-1 and run-2 already in the folder, the first run becomes run-3. The number is used
    // up even if the write then fails.
    do {
        path = folder_ + "/run-" + std::to_string(next_++) + ".gcrun";
    } while (engine::files::exists(path));
    std::string why;
    if (!engine::files::makeDirectories(folder_) ||
        !engine::files::writeAtomic(path, std::string(bytes.begin(), bytes.end()), &why)) {
        engine::Log::warning("cannot write the run to " + path + ": " + why);
        return;
    }
    engine::Log::info("run written to " + path + " (" + std::to_string(bytes.size()) +
                      " bytes, score " + std::to_string(run.score) + ", floor " +
                      std::to_string(run.floors) + ")");
}

}  // namespace app
