/*
 * Checks how StaticSite answers requests for a small page folder: content types, paths that lead
 * outside, gzip, revalidation by ETag and files added in memory. The fixture writes the folder to
 * disk, and each test builds a site over it and calls Answer directly, without a socket. Tests
 * that change the folder do so before they build the site.
 */
#include "server/http/StaticSite.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <random>

using Zintra::Server::HeaderMap;
using Zintra::Server::StaticSite;

namespace {

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib expect a gzip header and trailer
    // instead of its own format.
    inflateInit2(&stream, 15 + 16);
    std::string out;
    char chunk[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    // Each round unpacks at most 16384 bytes and appends only the part that was filled. Input that
    // is cut short ends the loop with an error code instead of Z_STREAM_END, and the check below
    // fails.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    EXPECT_EQ(result, Z_STREAM_END);
    return out;
}

// A built page in small: the page, its program, a picture in a subfolder, and data that does not
// compress; a file beside the folder that must stay out of reach.
class StaticSiteTest : public ::testing::Test {
protected:
    StaticSiteTest() {
        // Creates the page folder together with its subfolder. This must come first, as an
        // ofstream does not create missing folders.
        std::filesystem::create_directories(Folder() / "sprites");
        Write("index.html", "<!doctype html><title>page</title>" + std::string(2000, ' '));
        // The length 4 is given because the text starts with a zero byte, at which a plain C
        // string would end.
        Write("index.wasm", std::string("\0asm", 4) + std::string(4000, 'x'));
        Write("sprites/quib.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
        // Random bytes do not get smaller under gzip; the fixed seed makes them the same in each
        // run.
        std::mt19937 random(7);
        std::string noise(4096, '\0');
        for (char& byte : noise) {
            byte = static_cast<char>(random());
        }
        Write("index.data", noise);
        std::ofstream(outside.Path() / "secret.txt") << "secret";
    }

    std::filesystem::path Folder() const { return outside.Path() / "page"; }
    // Binary mode keeps line ends and the random bytes exactly as given.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Folder() / name, std::ios::binary) << text;
    }

    TestSupport::TempDirectory outside;
};

TEST_F(StaticSiteTest, ServesTheFolderFilesWithTheirTypes) {
    const StaticSite site(Folder());
    struct Case {
        const char* target;
        int status;
        const char* type;
    };
    // The query is left out when the file is looked up, %2e%2e is an encoded \"..\", and a folder
    // such as /sprites is not a file to serve.
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"/index.html?v=2", 200, "text/html; charset=utf-8"},
        {"/index.wasm", 200, "application/wasm"},
        {"/sprites/quib.svg", 200, "image/svg+xml"},
        {"/index.data", 200, "application/octet-stream"},
        {"/missing.js", 404, "text/plain; charset=utf-8"},
        {"/../secret.txt", 404, "text/plain; charset=utf-8"},
        {"/sprites/../../secret.txt", 404, "text/plain; charset=utf-8"},
        {"/%2e%2e/secret.txt", 404, "text/plain; charset=utf-8"},
        {"/sprites", 404, "text/plain; charset=utf-8"},
    };
    for (const Case& c : cases) {
        const auto response = site.Answer("GET", c.target, {});
        EXPECT_EQ(response.status, c.status) << c.target;
        EXPECT_EQ(response.headers.at("Content-Type"), c.type) << c.target;
        // Some targets contain this word themselves, so a 404 body must not repeat the target
        // either.
        EXPECT_EQ(response.body.find("secret"), std::string::npos) << c.target;
    }
    EXPECT_EQ(site.Answer("GET", "/sprites/quib.svg", {}).body, "<svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_EQ(site.Answer("DELETE", "/", {}).status, 405);
}

TEST_F(StaticSiteTest, CompressesForClientsThatTakeGzipWhenItPays) {
    const StaticSite site(Folder());
    const HeaderMap gzip = {{"Accept-Encoding", "gzip, deflate, br"}};
    for (const char* target : {"/", "/index.wasm"}) {
        const auto plain = site.Answer("GET", target, {});
        const auto packed = site.Answer("GET", target, gzip);
        EXPECT_FALSE(plain.headers.contains("Content-Encoding")) << target;
        EXPECT_EQ(packed.headers.at("Content-Encoding"), "gzip") << target;
        // Tells caches to keep the packed and the plain answer apart.
        EXPECT_EQ(packed.headers.at("Vary"), "Accept-Encoding") << target;
        EXPECT_LT(packed.body.size(), plain.body.size()) << target;
        EXPECT_EQ(Gunzip(packed.body), plain.body) << target;
    }
    // The client takes gzip here too, but packing would not make the noise smaller, so all 4096
    // bytes come plain.
    const auto noise = site.Answer("GET", "/index.data", gzip);
    EXPECT_FALSE(noise.headers.contains("Content-Encoding"));
    EXPECT_EQ(noise.body.size(), 4096u);
}

TEST_F(StaticSiteTest, AnUnchangedFileIsNotSentAgain) {
    const StaticSite site(Folder());
    const auto first = site.Answer("GET", "/index.wasm", {});
    // no-cache lets a browser keep its copy but makes it ask before each use, which is what the
    // ETag below is for.
    EXPECT_EQ(first.headers.at("Cache-Control"), "no-cache");
    const std::string etag = first.headers.at("ETag");
    const auto again = site.Answer("GET", "/index.wasm", {{"If-None-Match", etag}});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    EXPECT_EQ(site.Answer("GET", "/index.wasm", {{"If-None-Match", "\"other\""}}).status, 200);
    // Another file must have another tag, or a browser could be told that the wrong content is
    // unchanged.
    EXPECT_NE(site.Answer("GET", "/", {}).headers.at("ETag"), etag);
}

TEST_F(StaticSiteTest, AnAddedFileIsServedInPlaceOfTheFolderOne) {
    Write("title.json", R"({"TitleId":"OLD"})");
    StaticSite site(Folder());
    const std::string before = site.Answer("GET", "/title.json", {}).headers.at("ETag");
    site.Add("/title.json", "application/json", R"({"TitleId":"CLASS"})");
    const auto answer = site.Answer("GET", "/title.json", {});
    EXPECT_EQ(answer.body, R"({"TitleId":"CLASS"})");
    EXPECT_EQ(answer.headers.at("Content-Type"), "application/json");
    EXPECT_NE(answer.headers.at("ETag"), before) << "a browser holding the folder's file fetches the new one";
}

TEST_F(StaticSiteTest, AFolderWithoutAPageIsRefused) {
    // The other files stay, so the missing index.html alone must cause the first throw.
    std::filesystem::remove(Folder() / "index.html");
    // The braces matter: with parentheses this statement would declare a function named Folder
    // instead of building a site.
    EXPECT_THROW(StaticSite{Folder()}, std::runtime_error);
    EXPECT_THROW(StaticSite{outside.Path() / "nowhere"}, std::runtime_error);
}

} // namespace
