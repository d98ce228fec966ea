#include "core/mission_outcome.h"

namespace tf {
namespace {
MissionOutcome silent;
MissionOutcome* installed = &silent;
}  // namespace

MissionOutcome& MissionOutcome::Get() { return *installed; }
void MissionOutcome::Install(MissionOutcome* handler) { installed = handler ? handler : &silent; }

}  // namespace tf
