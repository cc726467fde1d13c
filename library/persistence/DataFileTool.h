#pragma once

#include "library/persistence/PreferencesKeys.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Orvalis::Persistence {

// The "data" command that players and developers use to inspect and repair saves:
//
//     data decode FILE     prints the file's JSON, indented
//     data encode FILE     reads JSON from the input and writes it as FILE
//
// The key is chosen from the settings by the file's name (the bulk file has its
// own), falling back to the other key when the first does not give JSON. A file
// of plain JSON is printed as it is, with a note on the error stream that it is
// not scrambled. A file that does not decode gives one line on the error stream
// and exit code 1; a
// wrong command line gives its usage and exit code 2.
class DataFileTool {
public:
    explicit DataFileTool(PreferencesKeys keys);

    // args are the words after "data".
    int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) const;

private:
    struct Encoding {
        std::string xorString;
        int circulateCount;
    };

    int Decode(const std::string& file, std::ostream& out, std::ostream& err) const;
    int Encode(const std::string& file, std::istream& in, std::ostream& err) const;
    std::vector<Encoding> EncodingsFor(const std::string& file) const;

    PreferencesKeys keys;
};

} // namespace Orvalis::Persistence
