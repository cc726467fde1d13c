#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// One headless launch of the real game program, for end-to-end tests that need more than one
// launch against one server: runs in the given folder and gives back what it printed.
class GameProcess {
public:
    struct Run {
        int exitCode = -1;
        // Standard output, one entry a line, empty lines left out.
        std::vector<std::string> lines;
        std::string errors;
    };

    static std::string Program();
    // Arguments are the test's own (no quoting beyond single words).
    static Run Play(const std::filesystem::path& folder, const std::vector<std::string>& arguments);
    // The same with another copy of the program.
    static Run Play(const std::string& program, const std::filesystem::path& folder,
                    const std::vector<std::string>& arguments);
};

} // namespace TestSupport
