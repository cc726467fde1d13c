/*
 * Runs the two data commands and turns their outcome into an exit code. Run checks the words and
 * hands over to Decode or Encode; both split the path into folder and name, and the name alone
 * decides the order of the keys. Decode takes the first key whose result parses as JSON, while
 * Encode uses just the first key. Messages go to the error stream, so the output carries nothing
 * but JSON and can be piped on.
 */
#include "library/persistence/DataFileTool.h"

#include "library/persistence/AppDataSerializationXOREncrypt.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>

namespace Orvalis::Persistence {

using Serialization::AppDataSerializationXOREncrypt;
using Serialization::Json;
using Serialization::PersistentDataFolder;

namespace {

constexpr int OK = 0;
// Covers files that cannot be read, decoded or written as well as input that is not JSON; USAGE is
// kept for wrong command lines.
constexpr int BROKEN_FILE = 1;
constexpr int USAGE = 2;

const char* const USAGE_TEXT = "usage: zintra data decode FILE | zintra data encode FILE < JSON";

struct FileInFolder {
    PersistentDataFolder folder;
    std::string name;
};

FileInFolder Locate(const std::string& file) {
    std::filesystem::path path(file);
    std::filesystem::path parent = path.parent_path();
    // A bare name such as "save.dat" has an empty parent and is looked up in "."; "a/save.dat"
    // gives the folder "a" and the name "save.dat".
    return {PersistentDataFolder(parent.empty() ? std::filesystem::path(".") : parent),
            path.filename().string()};
}

} // namespace

DataFileTool::DataFileTool(PreferencesKeys keys) : keys(std::move(keys)) {}

int DataFileTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) const {
    if (args.size() != 2) {
        err << USAGE_TEXT << '\n';
        return USAGE;
    }
    if (args[0] == "decode") {
        return Decode(args[1], out, err);
    }
    if (args[0] == "encode") {
        return Encode(args[1], in, err);
    }
    err << USAGE_TEXT << '\n';
    return USAGE;
}

int DataFileTool::Decode(const std::string& file, std::ostream& out, std::ostream& err) const {
    auto [folder, name] = Locate(file);
    std::optional<Serialization::Bytes> bytes;
    try {
        bytes = folder.ReadBytes(name);
    } catch (const std::exception& failure) {
        err << "zintra data: cannot read " << file << ": " << failure.what() << '\n';
        return BROKEN_FILE;
    }
    if (!bytes) {
        err << "zintra data: " << file << " does not exist\n";
        return BROKEN_FILE;
    }
    std::string firstFailure;
    // The scrambled form has no checksum, so parsing is the test of a key: a key that gives no
    // JSON throws, and the next one is tried.
    for (const Encoding& encoding : EncodingsFor(name)) {
        try {
            Json json = Json::parse(AppDataSerializationXOREncrypt::DecodeBinaryAsString(
                *bytes, encoding.xorString, encoding.circulateCount));
            out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
            return OK;
        } catch (const std::exception& failure) {
            // The first key is the one that belongs to the file's name, so its error is the one
            // reported, not that of the fallback.
            if (firstFailure.empty()) {
                firstFailure = failure.what();
            }
        }
    }
    // Some files of the data folder (the sound switch) are kept as plain JSON: show them as they are.
    const std::string text(bytes->begin(), bytes->end());
    // Reached only after both keys failed. accept checks the syntax without throwing, so the parse
    // below works on text already known to be JSON.
    if (Json::accept(text)) {
        err << "zintra data: " << file << " is plain JSON, not scrambled; it reads as it is\n";
        out << Json::parse(text).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
        return OK;
    }
    err << "zintra data: " << file << " is not a readable data file (" << firstFailure << ")\n";
    return BROKEN_FILE;
}

int DataFileTool::Encode(const std::string& file, std::istream& in, std::ostream& err) const {
    // Stream buffer iterators keep whitespace, which matters inside JSON strings. The extra
    // parentheses stop the line from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json json;
    try {
        // Parsing comes before any write, so bad input leaves an existing file as it was.
        json = Json::parse(text);
    } catch (const std::exception& failure) {
        err << "zintra data: the input is not JSON (" << failure.what() << ")\n";
        return BROKEN_FILE;
    }
    auto [folder, name] = Locate(file);
    // Must be the front entry, the key that Decode tries first for the same name.
    Encoding encoding = EncodingsFor(name).front();
    try {
        // The text is made anew from the parsed value, so the input's own indentation does not
        // reach the file.
        folder.WriteBytes(name, AppDataSerializationXOREncrypt::EncodeStringAsBinary(
                                    Serialization::JsonSerializer::Dump(json), encoding.xorString,
                                    encoding.circulateCount));
    } catch (const std::exception& failure) {
        err << "zintra data: cannot write " << file << ": " << failure.what() << '\n';
        return BROKEN_FILE;
    }
    return OK;
}

// Both orders hold two entries, so front() is valid for any name. The name is compared without its
// folder, so the bulk file is recognised wherever it lies.
std::vector<DataFileTool::Encoding> DataFileTool::EncodingsFor(const std::string& file) const {
    Encoding record{keys.DEFAULT_XOR, keys.DEFAULT_CIRC};
    Encoding bulk{keys.XORSTRING, keys.CIRC};
    if (file == keys.BULKSAVEFILENAME) {
        return {bulk, record};
    }
    return {record, bulk};
}

} // namespace Orvalis::Persistence
