// The one hook the tests have into the program: everything else they reach through the
// windows and the models' public faces.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Tests run as root, for whom no permission bit refuses a write. While `refuse` is set, every
// function here that writes, creates, removes or changes the permissions of a file first asks
// it about that path and fails with EACCES, touching nothing, when it returns true. It is asked
// about destinations, each temporary name before it is created (so a test can make a folder
// take no temporaries), files rewritten in place, removed or made writable. An empty function
// turns it off.
void SetRefuseWriteForTests(std::function<bool(const std::string& path)> refuse);

} // namespace platform
