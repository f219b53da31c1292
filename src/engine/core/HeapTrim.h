#pragma once
// TrimHeapSoon: hands the free pages of the heap back to the system, on a thread of its own so that no
// frame waits for it. Worth calling after much has been let go at once (a scene torn down, the UI's
// pictures packed anew): the allocator otherwise keeps freed pages for itself, and the process's resident
// memory stays at its highest. Any thread; a call while a trim runs asks for one more after it.

namespace eng {

void TrimHeapSoon();

}  // namespace eng
