#pragma once
// The program's mutable module state, gathered so one call puts all of it back to the values a
// fresh start has. Test fixtures call it, so no test sees what another one left behind. A module
// that adds state of its own adds its reset here.
namespace ProgramState {

void Reset();

} // namespace ProgramState
