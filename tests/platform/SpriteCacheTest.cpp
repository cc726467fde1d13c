/*
 * Puts the on-disk sprite cache through its paces: a stored picture must come back unchanged, each
 * part of a key must count, bad entries must be ignored and replaced, and trimming must drop the
 * least recently used. The fixture gives each of its tests a fresh folder, a cache inside it and a
 * base key of 30 by 20 pixels, which tests copy and alter. Pictures come from Pattern and are
 * judged by SamePixels. Several tests reach under the cache through Entries, to read, overwrite or
 * re-date its files, so they rely on one file per key. The last test runs the cache beneath the
 * sprite library.
 */
#include "platform/sdl/SpriteCache.h"

#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteLibrary.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace Engine::Sdl;
using namespace std::chrono_literals;
using TestSupport::ScopedEnvironment;

// A surface whose every pixel differs from its neighbours, so a shifted or cut row shows.
SurfacePointer Pattern(int width, int height) {
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes, so the row is found on a Uint8 pointer before the cast; stepping
        // a Uint32 pointer by it would go four times too far.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            // At 30 by 20 the sum stays below 2^24, so the OR only sets the alpha byte: pixel
            // (1,0) is 0xff001eef and (0,1) is 0xff019919.
            row[x] = static_cast<Uint32>(x * 7919 + y * 104729) | 0xff000000u;
        }
    }
    return surface;
}

// Each row is found by its own surface's pitch and only width times four bytes are compared, so
// padding is ignored and surfaces of different pitch can match. The four holds for 32-bit formats
// only.
bool SamePixels(SDL_Surface& a, SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) {
        return false;
    }
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<Uint8*>(b.pixels) + y * b.pitch, static_cast<size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// A directory iterator promises no order, so taking element 0 is meaningful only while the folder
// holds a single file.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        files.push_back(item.path());
    }
    return files;
}

class SpriteCacheTest : public ::testing::Test {
protected:
    TestSupport::TempDirectory folder;
    // Declared after folder because its path is built from it; members are built in this order and
    // destroyed in reverse.
    SpriteCache cache{folder.Path() / "cache"};
    // The date is a fixed count of seconds, so the key is the same on every run. The fixture's
    // tests do not create the sprite file it names.
    const SpriteCache::Key key{"/sprites/cloud.svg", std::filesystem::file_time_type(1700000000s), 812, 30,
                               20};
};

TEST_F(SpriteCacheTest, GivesBackWhatWasStoredPixelForPixel) {
    EXPECT_EQ(cache.Load(key), nullptr) << "nothing stored yet";
    const SurfacePointer stored = Pattern(30, 20);
    // The second turn stores under the same key, so it must replace the first entry. The flag read
    // back shows which of the two is there.
    for (const bool opaque : {true, false}) {
        ASSERT_TRUE(cache.Store(key, *stored, opaque));
        ASSERT_TRUE(cache.Read(key).has_value());
        EXPECT_EQ(cache.Read(key)->opaque, opaque);
    }
    const SurfacePointer loaded = cache.Load(key);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(SamePixels(*loaded, *stored));
    // A row padded wider than its pixels is stored without the padding.
    std::vector<Uint32> wide(40 * 20);
    // The view borrows the vector's memory: rows are 160 bytes apart but only 120 hold pixels. The
    // vector must therefore outlive the view, which is a plain pointer and is freed by hand below.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(wide.data(), 30, 20, 32, 40 * 4, SDL_PIXELFORMAT_ABGR8888);
    // The pattern has full alpha, so even a blended copy gives the view exactly the same colours.
    SDL_BlitSurface(stored.get(), nullptr, view, nullptr);
    ASSERT_TRUE(cache.Store(key, *view, false));
    EXPECT_TRUE(SamePixels(*cache.Load(key), *stored));
    SDL_FreeSurface(view);
}

TEST_F(SpriteCacheTest, AnythingDifferentInTheKeyIsAnotherEntry) {
    ASSERT_TRUE(cache.Store(key, *Pattern(30, 20), false));
    struct Case {
        const char* what;
        SpriteCache::Key other;
    };
    // Each case changes one field of a fresh copy, so a key that still matches points to the very
    // field the cache overlooks.
    const auto changed = [this](auto change) {
        SpriteCache::Key other = key;
        change(other);
        return other;
    };
    for (const Case& item : {
             Case{"another file", changed([](auto& k) { k.file = "/sprites/cloud2.svg"; })},
             Case{"the file edited", changed([](auto& k) { k.modified += 1s; })},
             Case{"the file of another length", changed([](auto& k) { k.fileSize = 813; })},
             Case{"wider", changed([](auto& k) { k.width = 31; })},
             Case{"taller", changed([](auto& k) { k.height = 21; })},
         }) {
        EXPECT_EQ(cache.Load(item.other), nullptr) << item.what;
    }
    EXPECT_NE(cache.Load(key), nullptr);
    EXPECT_FALSE(cache.Store(key, *Pattern(31, 20), false)) << "pixels of another size than the key's";
}

TEST_F(SpriteCacheTest, ABrokenOrForeignEntryIsIgnoredAndRewritten) {
    const SurfacePointer pixels = Pattern(30, 20);
    ASSERT_TRUE(cache.Store(key, *pixels, false));
    // Only one entry has been stored so far, which makes the first file found the right one.
    const std::filesystem::path entry = Entries(cache.Folder()).at(0);
    std::string good;
    {
        std::ifstream in(entry, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Another key's entry under this one's name, as a clash of names would leave it.
    SpriteCache::Key other = key;
    other.width = 20;
    // The picture is 20 by 20 to match the altered key, as a size mismatch would be refused.
    ASSERT_TRUE(cache.Store(other, *Pattern(20, 20), false));
    std::filesystem::path otherEntry;
    for (const auto& file : Entries(cache.Folder())) {
        if (file != entry) {
            otherEntry = file;
        }
    }
    std::string foreign;
    {
        std::ifstream in(otherEntry, std::ios::binary);
        foreign.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::string contents;
    };
    std::string flipped = good;
    // XOR with a non-zero value always changes the byte while the length stays right, so a check
    // of the length alone would not notice.
    flipped[flipped.size() - 10] = static_cast<char>(flipped[flipped.size() - 10] ^ 0x55);
    std::string otherMagic = good;
    // This works only while the eighth byte of a good entry is something other than '0'; otherwise
    // the contents would be unchanged and would load.
    otherMagic[7] = '0';
    for (const Case& item : {Case{"empty", ""}, Case{"cut in the header", good.substr(0, 12)},
                             Case{"cut in the pixels", good.substr(0, good.size() - 4)},
                             Case{"a damaged byte", flipped}, Case{"an older layout", otherMagic},
                             Case{"another key", foreign}, Case{"not ours at all", "<svg>no pixels</svg>"},
                             Case{"longer than any entry", good + std::string(100000, 'x')}}) {
        // The temporary stream is closed at the end of this statement, so the whole contents are
        // on disk before Load opens the file.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << item.contents;
        EXPECT_EQ(cache.Load(key), nullptr) << item.what;
        ASSERT_TRUE(cache.Store(key, *pixels, false)) << item.what;
        const SurfacePointer again = cache.Load(key);
        ASSERT_NE(again, nullptr) << item.what;
        EXPECT_TRUE(SamePixels(*again, *pixels)) << item.what;
    }
    for (const auto& file : Entries(cache.Folder())) {
        EXPECT_EQ(file.extension(), ".sprite") << "no temporary file is left: " << file;
    }
}

TEST_F(SpriteCacheTest, TrimmingRemovesTheLeastRecentlyUsedDownToBelowTheLimit) {
    const auto keyOf = [this](int index) {
        SpriteCache::Key each = key;
        each.file = "/sprites/cloud" + std::to_string(index) + ".svg";
        return each;
    };
    std::uintmax_t entrySize = 0;
    {
        const std::filesystem::path measured = folder.Path() / "measured";
        // Index 9 has one digit, like the indices 0 to 5 used below, so the file names in the keys
        // are equally long and the measured size holds for those entries too.
        ASSERT_TRUE(SpriteCache(measured).Store(keyOf(9), *Pattern(30, 20), false));
        entrySize = std::filesystem::file_size(Entries(measured).at(0));
    }
    const std::filesystem::path small = folder.Path() / "small";
    // Room for four and a half entries: six exceed it, and three quarters of it is 3.375 entries,
    // so three remain after trimming.
    const SpriteCache limited(small, entrySize * 4 + entrySize / 2);
    // Six entries, the first stored the longest ago.
    std::vector<std::filesystem::path> files;
    for (int index = 0; index < 6; ++index) {
        ASSERT_TRUE(limited.Store(keyOf(index), *Pattern(30, 20), false));
        for (const auto& file : Entries(small)) {
            // The one path not yet listed belongs to the entry just stored, which puts it at the
            // back for the dating below.
            if (std::find(files.begin(), files.end(), file) == files.end()) {
                files.push_back(file);
            }
        }
        // Dates are set by hand because stores in quick succession may get equal ones. Index 0
        // becomes ten minutes old and index 5 five minutes old.
        std::filesystem::last_write_time(files.back(), std::filesystem::file_time_type::clock::now() -
                                                           std::chrono::minutes(10 - index));
    }
    ASSERT_EQ(files.size(), 6u);
    // Loading must refresh the entry's date. Without that, index 0 would be the oldest and the
    // first to be removed.
    ASSERT_NE(limited.Load(keyOf(0)), nullptr) << "used now: the most recent of all";
    limited.Trim();
    std::uintmax_t total = 0;
    for (const auto& file : Entries(small)) {
        total += std::filesystem::file_size(file);
    }
    EXPECT_LE(total, entrySize * 4) << "down to three quarters of the limit";
    for (const int kept : {0, 4, 5}) {
        EXPECT_NE(limited.Load(keyOf(kept)), nullptr) << kept;
    }
    for (const int removed : {1, 2, 3}) {
        EXPECT_EQ(limited.Load(keyOf(removed)), nullptr) << removed;
    }
}

TEST(SpriteCacheFolder, FollowsTheCacheHomeOrTheHomeFolder) {
    struct Case {
        const char* cacheHome;
        const char* expected;
    };
    // Fixes the fallback, so the expected paths do not depend on the machine running the test.
    ScopedEnvironment home("HOME", "/home/player");
    for (const Case& c :
         {Case{"/var/cache/me", "/var/cache/me/zintra/sprites"},
          Case{nullptr, "/home/player/.cache/zintra/sprites"}, Case{"", "/home/player/.cache/zintra/sprites"},
          Case{"relative/dir", "/home/player/.cache/zintra/sprites"}}) {
        // Null stands for an unset variable. An empty or relative value is treated the same way:
        // the folder under HOME is used.
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", c.cacheHome);
        EXPECT_EQ(SpriteCache::DefaultFolder(), c.expected) << (c.cacheHome ? c.cacheHome : "unset");
    }
}

TEST(SpriteCacheFolder, AFolderThatCannotBeMadeLeavesTheCacheUnused) {
    TestSupport::TempDirectory folder;
    // A plain file takes the place of a parent folder, so the folder below it cannot be created.
    std::ofstream(folder.Path() / "file") << "in the way";
    // Must exist before the cache, whose constructor writes the expected line.
    TestSupport::LogCapture log;
    SpriteCache cache(folder.Path() / "file" / "sprites");
    EXPECT_FALSE(cache.Usable());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("sprites are rasterised at every start"), std::string::npos);
    // The picture matches the key's 2 by 2 pixels, so the refusal is not due to a wrong size.
    EXPECT_FALSE(cache.Store({"/a.svg", {}, 1, 2, 2}, *Pattern(2, 2), false));
}

// The library draws an unchanged sprite from the cache, and an edited one anew.
TEST(SpriteCacheInLibrary, AnEditedSpriteIsRasterisedAnewAndAnUnchangedOneIsNot) {
    TestSupport::TempDirectory folder;
    const std::filesystem::path svg = folder.Path() / "sprites" / "block.svg";
    std::filesystem::create_directories(svg.parent_path());
    // Cache, catalogue, library and canvas are all built anew on each call, so pixels can pass
    // from one call to the next only through the cache folder. The fills are equally long, which
    // leaves the file's date as the only difference in the key.
    const auto drawn = [&](const char* fill, std::filesystem::file_time_type date) {
        std::ofstream(svg, std::ios::trunc) << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                                               "<rect width='8' height='8' fill='"
                                            << fill << "'/></svg>";
        // Set after the stream has closed, since writing would replace the date again.
        std::filesystem::last_write_time(svg, date);
        const SpriteCache cache(folder.Path() / "cache");
        SpriteCatalog catalog(svg.parent_path());
        SoftwareCanvas canvas(8, 8);
        SpriteLibrary sprites(canvas.Renderer(), catalog, &cache);
        SDL_RenderCopy(canvas.Renderer(), sprites.Texture("block", 8, 8).texture, nullptr, nullptr);
        SDL_RenderPresent(canvas.Renderer());
        return canvas.PixelAt(4, 4);
    };
    const auto date = std::filesystem::file_time_type::clock::now() - 1h;
    EXPECT_EQ(drawn("#ff0000", date).r, 255);
    EXPECT_EQ(drawn("#0000ff", date + 10s).b, 255) << "edited: drawn anew";
    // Same length, same date: nothing tells the two apart, so the kept pixels are drawn.
    EXPECT_EQ(drawn("#00ff00", date + 10s).b, 255) << "unchanged by its key: from the cache";
    // A damaged entry is drawn from the file after all, and rewritten.
    for (const auto& entry : Entries(folder.Path() / "cache")) {
        // Opening for both reading and writing keeps the contents, so one byte is overwritten in
        // place and the length is unchanged. All entries are damaged, which saves finding the one
        // that matters.
        std::fstream file(entry, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(-6, std::ios::end);
        file.put('\x5a');
    }
    EXPECT_EQ(drawn("#00ff00", date + 10s).g, 255) << "damaged: drawn anew";
    EXPECT_EQ(drawn("#00ff00", date + 10s).g, 255) << "and kept again";
}

} // namespace
