#pragma once
// A recorded run's events and the engine's input events, one into the other.

#include "Services/RunRecord.h"
#include "engine/input/Input.h"

namespace services {

RunEvent runEventOf(const engine::RawInput& e);
engine::RawInput rawInputOf(const RunEvent& e);

// What the engine's input carried over a load, in the record, and back.
void setCarried(RunRecord& run, const engine::Input::Carried& c);
engine::Input::Carried carriedOf(const RunRecord& run);

}  // namespace services
