// Whether batchers made from now on compile, on a software renderer (Mesa's), every pipeline that frames use before
// the first frame they draw into the window. That renderer compiles a pipeline the first time a program is drawn in
// a state, which takes a frame or more each: without it, the first screen that needs a batch of eight textures, or
// the first mask, stalls. Compiling them all takes a second or more of the first frame, which the program pays once
// at its start; a client run that draws only now and then for pictures (the journeys) is better off without.
// Off unless turned on; process-wide, main thread.
#pragma once

namespace orbisk::engine {

void SetWarmPipelinesFirst(bool warm);
bool WarmPipelinesFirst();

}  // namespace orbisk::engine
