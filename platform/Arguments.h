// The program's own command-line arguments.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments main() was given, argv[0] first, in UTF-8. POSIX hosts hand them over as the
// bytes they are. Windows gives main() its arguments in the system's code page, which loses
// every letter outside it (a Cyrillic folder on a Western system, Japanese anywhere but
// Japan): there they are read anew in UTF-16 from the process's own command line.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace platform
