#pragma once

#include "server/core/HeaderMap.h"
#include "server/core/Response.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Zintra::Server {

// The files of one folder (the game's web page) answered to GET and HEAD next to the API. The folder
// is read once, when the site is made: only the files found then are served, each under its path from
// the folder, so no request can reach outside it; "/" is index.html. Text and program files are
// kept gzip-compressed as well, for clients that accept it. Every answer asks the browser to check
// back (the page's file names stay the same from build to build) and carries an ETag, so an
// unchanged file costs a 304 and no body.
class StaticSite {
public:
    // Throws std::runtime_error when the folder cannot be read or has no index.html.
    explicit StaticSite(const std::filesystem::path& folder);

    // Serves `body` as `path` ("/title.json") too, in place of a file of that name.
    void Add(const std::string& path, const std::string& type, std::string body);

    // The answer to `method` (GET or HEAD) of `target` (path and query) with the request's headers.
    Response Answer(std::string_view method, std::string_view target, const HeaderMap& requestHeaders) const;

    static std::string ContentType(const std::filesystem::path& file);

private:
    struct File {
        std::string type;
        std::string body;
        std::string gzipped; // empty when compressing does not pay
        std::string etag;
    };

    static File Make(std::string type, std::string body);

    std::map<std::string, File, std::less<>> files;
};

} // namespace Zintra::Server
