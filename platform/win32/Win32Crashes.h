#pragma once
// A crash ends the whole process at once. The program holds its
// single-instance mutex for as long as its process lives; a fault that
// ended only the faulting thread (as Wine does when a thread's stack is
// spent) would leave the other threads keeping a process alive that no one
// can see or close, and every later start would be refused as a second
// instance.

namespace sulip::platform::win32 {

// Call first thing on the main thread: from then on the process ends
// when its main thread ends, however it ends, and an exception no handler
// takes on any thread ends the process rather than waiting for a debugger.
void endProcessOnCrash();

}  // namespace sulip::platform::win32
