/*
 * Loads a folder into memory and answers requests from that copy. The constructor passes each
 * regular file through Make, which prepares the gzip variant and the ETag once, so Answer only
 * looks up a path, compares the tag and copies a body. The map has no lock: Answer may run on
 * several loop threads at once, so Add has to be finished before the server starts.
 */
#include "server/http/StaticSite.h"

#include <zlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace Zintra::Server {

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// gzip (not bare deflate), which every browser takes.
std::string Gzip(const std::string& body) {
    z_stream stream{};
    constexpr int GZIP_WINDOW = 15 + 16;
    // An empty result stands for failure here and below; Make then simply has no compressed copy
    // to offer.
    if (deflateInit2(&stream, 9, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives the largest size the output can reach, so a single deflate call with
    // Z_FINISH is enough and no output loop is needed.
    std::string out(deflateBound(&stream, static_cast<uLong>(body.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string();
}

// Text types match by prefix because they carry a charset suffix; the others have to match
// exactly. PNG is left out, being compressed already.
bool Compressible(const std::string& type) {
    return type.rfind("text/", 0) == 0 || type == "application/wasm" || type == "application/json" ||
           type == "application/octet-stream" || type == "image/svg+xml";
}

bool AcceptsGzip(const HeaderMap& headers) {
    const auto accepted = headers.find("Accept-Encoding");
    return accepted != headers.end() && accepted->second.find("gzip") != std::string::npos;
}

Response Status(int status, std::string text) {
    Response response;
    response.status = status;
    response.headers.emplace("Content-Type", "text/plain; charset=utf-8");
    response.body = std::move(text);
    return response;
}

} // namespace

std::string StaticSite::ContentType(const std::filesystem::path& file) {
    static const std::map<std::string, std::string, std::less<>> TYPES = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // The extension is matched with its case, so ".HTML" falls to application/octet-stream like an
    // unknown one.
    const auto type = TYPES.find(file.extension().string());
    return type == TYPES.end() ? "application/octet-stream" : type->second;
}

StaticSite::StaticSite(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_regular_file()) {
            continue;
        }
        // The key is the URL path, with forward slashes on all platforms: for the folder "web",
        // the file "web/js/app.js" becomes "/js/app.js".
        files.emplace("/" + entry->path().lexically_relative(folder).generic_string(),
                      Make(ContentType(entry->path()), ReadWhole(entry->path())));
    }
    // A failed step turns the iterator into the end iterator and leaves the loop quietly, so the
    // error has to be looked at here.
    if (error) {
        throw std::runtime_error("cannot read the web folder " + folder.string() + ": " + error.message());
    }
    if (!files.contains("/index.html")) {
        throw std::runtime_error("the web folder " + folder.string() + " has no index.html");
    }
}

StaticSite::File StaticSite::Make(std::string type, std::string body) {
    File file;
    file.type = std::move(type);
    file.body = std::move(body);
    if (Compressible(file.type)) {
        file.gzipped = Gzip(file.body);
        // An empty body shows the case: gzip's header and trailer alone make it longer, so the
        // copy is dropped and Answer sends the plain body.
        if (file.gzipped.size() >= file.body.size()) {
            file.gzipped.clear();
        }
    }
    std::ostringstream etag;
    // std::hex stays in force for the size too, so a body of 255 bytes ends in "-ff". std::hash
    // promises equal results only within one run; a tag that changes after a restart merely costs
    // one full answer.
    etag << '"' << std::hex << std::hash<std::string>{}(file.body) << '-' << file.body.size() << '"';
    file.etag = etag.str();
    return file;
}

void StaticSite::Add(const std::string& path, const std::string& type, std::string body) {
    files.insert_or_assign(path, Make(type, std::move(body)));
}

Response StaticSite::Answer(std::string_view method, std::string_view target,
                            const HeaderMap& requestHeaders) const {
    // HttpSession passes only GET and HEAD, so this answers other callers. HEAD gets the full body
    // here as well, because the session needs its length before dropping it.
    if (method != "GET" && method != "HEAD") {
        Response response = Status(405, "only GET and HEAD\n");
        response.headers.emplace("Allow", "GET, HEAD");
        return response;
    }
    std::string_view path = target.substr(0, target.find_first_of("?#"));
    if (path == "/") {
        path = "/index.html";
    }
    const auto found = files.find(path);
    if (found == files.end()) {
        return Status(404, "not found\n");
    }
    const File& file = found->second;
    Response response;
    response.headers.emplace("Cache-Control", "no-cache");
    response.headers.emplace("ETag", file.etag);
    response.headers.emplace("X-Content-Type-Options", "nosniff");
    // Set before the 304 is decided, so that caches learn of the two variants from either answer.
    if (!file.gzipped.empty()) {
        response.headers.emplace("Vary", "Accept-Encoding");
    }
    const auto known = requestHeaders.find("If-None-Match");
    // The header has to equal the tag exactly; a list of tags gets the full body.
    if (known != requestHeaders.end() && known->second == file.etag) {
        response.status = 304;
        return response;
    }
    response.headers.emplace("Content-Type", file.type);
    const bool gzip = !file.gzipped.empty() && AcceptsGzip(requestHeaders);
    if (gzip) {
        response.headers.emplace("Content-Encoding", "gzip");
    }
    response.body = gzip ? file.gzipped : file.body;
    return response;
}

} // namespace Zintra::Server
