/*
 * Keeps rasterised pixels as one file per key: a header with the key's text, size, format and
 * opacity, then a zstd frame. Store builds the bytes and renames a finished temporary file into
 * place. Read checks the header against the key but leaves the pixels compressed, so that Unpack
 * can write them straight into memory the caller provides; Load joins the two. File names are only
 * hashes, so the key text inside the entry settles whose it is. Read also renews the file's
 * modification time, by which Trim picks what to delete first.
 */
#include "platform/sdl/SpriteCache.h"

#include "engine/Log.h"

#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <pwd.h>
#include <thread>
#include <vector>

namespace Engine::Sdl {

namespace {

// Changes whenever the layout of an entry does, so older entries read as foreign.
constexpr char MAGIC[8] = {'Z', 'S', 'P', 'R', 'I', 'T', 'E', '1'};
constexpr const char* ENTRY_EXTENSION = ".sprite";
constexpr size_t BYTES_PER_PIXEL = 4;
// Fast enough to write on the rasterising threads; sprites are flat colours and shrink a
// hundredfold anyway.
constexpr int COMPRESSION_LEVEL = 1;
// The only flag there is; Read rejects an entry whose flags value is larger.
constexpr std::uint32_t OPAQUE_FLAG = 1;

// Widened before multiplying, because int would overflow for large sprites: 30000 x 30000 x 4 is
// 3.6 billion.
size_t PixelBytes(const SpriteCache::Key& key) {
    return static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * BYTES_PER_PIXEL;
}

void AppendNumber(std::string& bytes, std::uint32_t value) {
    // Lowest byte first, whatever the machine's own order: 300 is written as 2c 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xffu));
    }
}

// Reads the fields of an entry in order; any read past the end leaves it failed.
class EntryReader {
public:
    explicit EntryReader(const std::string& bytes) : bytes(bytes) {}

    bool Skip(std::string_view expected) {
        if (!Has(expected.size()) || std::string_view(bytes).substr(at, expected.size()) != expected) {
            failed = true;
            return false;
        }
        at += expected.size();
        return true;
    }
    std::uint32_t Number() {
        if (!Has(4)) {
            failed = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (int index = 0; index < 4; ++index) {
            // The detour through unsigned char matters where char is signed: a byte of 0xff would
            // otherwise be sign-extended and set all the higher bits.
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at++])) << (8 * index);
        }
        return value;
    }
    bool Failed() const { return failed; }
    const char* Rest() const { return bytes.data() + at; }
    size_t RestSize() const { return bytes.size() - at; }

private:
    // Failure sticks, so a caller can read several fields and ask Failed once at the end. The
    // subtraction cannot wrap, as the position only moves past bytes already checked here.
    bool Has(size_t count) const { return !failed && bytes.size() - at >= count; }

    // A reference, so the bytes must outlive the reader and stay unchanged while it is in use.
    const std::string& bytes;
    size_t at = 0;
    bool failed = false;
};

// The length depends on the key text alone, 28 bytes plus the text, so 128 for a text of 100. Read
// relies on this when it measures a header built with a dummy format. A change of fields here
// needs the same change in Read, and a new MAGIC.
std::string Header(const std::string& keyText, int width, int height, std::uint32_t format, bool opaque) {
    std::string header(MAGIC, sizeof MAGIC);
    AppendNumber(header, static_cast<std::uint32_t>(keyText.size()));
    header += keyText;
    AppendNumber(header, static_cast<std::uint32_t>(width));
    AppendNumber(header, static_cast<std::uint32_t>(height));
    AppendNumber(header, format);
    AppendNumber(header, opaque ? OPAQUE_FLAG : 0);
    return header;
}

// The whole file, unless it is larger than any entry of that size could be.
bool ReadWhole(const std::filesystem::path& file, size_t limit, std::string& bytes) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    // The size is checked before any memory is taken for it, and folders or pipes are turned away.
    bool read = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                static_cast<std::uintmax_t>(status.st_size) <= limit;
    if (read) {
        bytes.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (read && done < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            // A result of zero means the file ended early, for example because it shrank after
            // fstat; treating it as failure also keeps the loop from spinning forever.
            read = got > 0;
            done += read ? static_cast<size_t>(got) : 0;
        }
    }
    ::close(descriptor);
    return read;
}

bool WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    // O_EXCL refuses a file that already exists, so two writers can never share one temporary.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    size_t done = 0;
    bool written = true;
    // A single write may take only part of the bytes, so the rest is offered again.
    while (written && done < bytes.size()) {
        const ssize_t put = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        written = put > 0;
        done += written ? static_cast<size_t>(put) : 0;
    }
    // Closing stands first so that the short-circuit cannot skip it after a failed write; an error
    // reported by close also counts as a failed write.
    return ::close(descriptor) == 0 && written;
}

// A name no other thread or game writing the same entry at the same moment uses.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    // The process id tells running games apart, the counter tells calls within one process apart.
    // The name stays in the entry's own folder, since a rename works only within one file system.
    static std::atomic<unsigned> counter{0};
    return file.string() + "." + std::to_string(::getpid()) + "-" +
           std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
           std::to_string(counter++) + ".tmp";
}

// The 64-bit FNV-1a hash. std::hash would not do for file names, as it promises equal results only
// within one run of a program.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

} // namespace

SpriteCache::SpriteCache(std::filesystem::path cacheFolder, std::uintmax_t limit)
    : folder(std::move(cacheFolder)), sizeLimit(limit) {
    // An empty path, which DefaultFolder returns when it finds no home, leaves the cache off
    // without a warning.
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    usable = !error && std::filesystem::is_directory(folder, error);
    if (!usable) {
        Log::Warning("SpriteCache: cannot use " + folder.string() + " (" + error.message() +
                     "); sprites are rasterised at every start.");
    }
}

std::filesystem::path SpriteCache::DefaultFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // Relative values are invalid by the XDG rules and must be ignored.
    if (cacheHome != nullptr && cacheHome[0] == '/') {
        return std::filesystem::path(cacheHome) / "zintra" / "sprites";
    }
    const char* home = std::getenv("HOME");
    // Without an absolute HOME, the user's entry in the password database supplies the folder.
    if (home == nullptr || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') {
        return {};
    }
    return std::filesystem::path(home) / ".cache" / "zintra" / "sprites";
}

std::string SpriteCache::KeyText(const Key& key) {
    // Another rasteriser may draw the same file differently.
    const SDL_version* rasteriser = IMG_Linked_Version();
    std::error_code error;
    // Made absolute so that the same relative name under two working folders gives two keys.
    const std::filesystem::path file = std::filesystem::absolute(key.file, error);
    return "SDL_image " + std::to_string(rasteriser->major) + "." + std::to_string(rasteriser->minor) + "." +
           std::to_string(rasteriser->patch) + "\n" + (error ? key.file : file).string() + "\n" +
           std::to_string(key.modified.time_since_epoch().count()) + "\n" + std::to_string(key.fileSize) +
           "\n" + std::to_string(key.width) + "x" + std::to_string(key.height);
}

std::filesystem::path SpriteCache::EntryFile(const std::string& keyText) const {
    // Sixteen hex digits and the terminating zero.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Fnv1a(keyText)));
    return folder / (std::string(name) + ENTRY_EXTENSION);
}

std::optional<SpriteCache::Entry> SpriteCache::Read(const Key& key) const {
    // Sizes of zero or less stop here, since a negative int would turn into an enormous size_t in
    // PixelBytes.
    if (!usable || key.width <= 0 || key.height <= 0) {
        return std::nullopt;
    }
    const std::string keyText = KeyText(key);
    const std::filesystem::path file = EntryFile(keyText);
    const size_t headerBytes = Header(keyText, key.width, key.height, 0, false).size();
    Entry entry;
    if (!ReadWhole(file, headerBytes + ZSTD_compressBound(PixelBytes(key)), entry.bytes)) {
        return std::nullopt;
    }
    EntryReader reader(entry.bytes);
    // The result can be ignored, because a mismatch leaves the reader failed and the check below
    // sees it.
    reader.Skip(std::string_view(MAGIC, sizeof MAGIC));
    const std::uint32_t keyLength = reader.Number();
    // Two keys can hash to the same file name. Comparing the full text makes the other key's entry
    // count as absent instead of returning its pixels.
    if (reader.Failed() || keyLength != keyText.size() || !reader.Skip(keyText)) {
        return std::nullopt;
    }
    const std::uint32_t width = reader.Number();
    const std::uint32_t height = reader.Number();
    entry.format = reader.Number();
    const std::uint32_t flags = reader.Number();
    // The unpacked size recorded in the frame must equal what the key calls for. When zstd cannot
    // tell the size it returns a huge value, which fails the same comparison.
    if (reader.Failed() || width != static_cast<std::uint32_t>(key.width) ||
        height != static_cast<std::uint32_t>(key.height) ||
        SDL_BYTESPERPIXEL(entry.format) != BYTES_PER_PIXEL || SDL_ISPIXELFORMAT_FOURCC(entry.format) ||
        flags > OPAQUE_FLAG ||
        ZSTD_getFrameContentSize(reader.Rest(), reader.RestSize()) != PixelBytes(key)) {
        return std::nullopt;
    }
    entry.opaque = flags == OPAQUE_FLAG;
    // What is left after the header gives its length: 1128 bytes with 1000 remaining puts the
    // pixels at 128. Being an offset and not a pointer, it stays right when the entry is moved or
    // copied.
    entry.pixelsAt = entry.bytes.size() - reader.RestSize();
    std::error_code ignored;
    // Marks the entry as just used; if the time cannot be set, the hit still stands.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ignored);
    return entry;
}

// The buffer must hold width x height x 4 bytes. After a false result it may already be partly
// overwritten, so its contents must not be drawn.
bool SpriteCache::Unpack(const Key& key, const Entry& entry, void* pixels) {
    // The frame's checksum catches a damaged entry.
    const size_t unpacked = ZSTD_decompress(pixels, PixelBytes(key), entry.bytes.data() + entry.pixelsAt,
                                            entry.bytes.size() - entry.pixelsAt);
    return !ZSTD_isError(unpacked) && unpacked == PixelBytes(key);
}

SurfacePointer SpriteCache::Load(const Key& key) const {
    const std::optional<Entry> entry = Read(key);
    if (!entry) {
        return nullptr;
    }
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, entry->format));
    // Unpack writes rows without gaps, so the surface must have none either: a width of 100 needs
    // a pitch of exactly 400.
    if (!surface || static_cast<size_t>(surface->pitch) != static_cast<size_t>(key.width) * BYTES_PER_PIXEL ||
        !Unpack(key, *entry, surface->pixels)) {
        return nullptr;
    }
    return surface;
}

bool SpriteCache::Store(const Key& key, SDL_Surface& surface, bool opaque) const {
    // The pixels are read directly, without locking, so a surface that needs a lock is refused.
    if (!usable || surface.w != key.width || surface.h != key.height ||
        surface.format->BytesPerPixel != BYTES_PER_PIXEL || SDL_MUSTLOCK(&surface)) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(key.width) * BYTES_PER_PIXEL;
    const size_t pixelBytes = PixelBytes(key);
    std::vector<char> packed;
    const char* pixels = static_cast<const char*>(surface.pixels);
    // Padding at the row ends is squeezed out: with width 3 and pitch 16, 12 bytes each from
    // offsets 0, 16 and 32 go to 0, 12 and 24.
    if (static_cast<size_t>(surface.pitch) != rowBytes) {
        packed.resize(pixelBytes);
        for (int row = 0; row < surface.h; ++row) {
            std::memcpy(packed.data() + static_cast<size_t>(row) * rowBytes,
                        pixels + static_cast<size_t>(row) * static_cast<size_t>(surface.pitch), rowBytes);
        }
        pixels = packed.data();
    }
    const std::string keyText = KeyText(key);
    std::string bytes = Header(keyText, key.width, key.height, surface.format->format, opaque);
    const size_t headerBytes = bytes.size();
    // Room for the worst case, so the compressor cannot run out of space; the string is cut to the
    // real length afterwards.
    bytes.resize(headerBytes + ZSTD_compressBound(pixelBytes));
    ZSTD_CCtx* context = ZSTD_createCCtx();
    if (context == nullptr) {
        return false;
    }
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, COMPRESSION_LEVEL);
    // zstd adds no checksum unless asked, and without one Unpack could accept altered pixels.
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    const size_t compressed =
        ZSTD_compress2(context, bytes.data() + headerBytes, bytes.size() - headerBytes, pixels, pixelBytes);
    ZSTD_freeCCtx(context);
    if (ZSTD_isError(compressed)) {
        return false;
    }
    bytes.resize(headerBytes + compressed);
    const std::filesystem::path file = EntryFile(keyText);
    const std::filesystem::path temporary = TemporaryBeside(file);
    std::error_code error;
    if (!WriteWhole(temporary, bytes)) {
        // A failed write may leave a partial file behind, which no later Store would reuse.
        std::filesystem::remove(temporary, error);
        return false;
    }
    // Replaces an older entry in one step; a reader that already has the old file open goes on
    // reading the old bytes.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void SpriteCache::Trim() const {
    if (!usable) {
        return;
    }
    // Local to Trim and unrelated to SpriteCache::Entry: it describes a file, not its contents.
    struct Entry {
        std::filesystem::file_time_type used;
        std::uintmax_t size = 0;
        std::filesystem::path file;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    // The error_code forms keep the walk from throwing when, say, another game deletes files
    // meanwhile; an error simply ends it early.
    for (std::filesystem::directory_iterator item(folder, error), end; !error && item != end;
         item.increment(error)) {
        std::error_code unreadable;
        // File names are not looked at, so temporaries left by an interrupted run are counted and
        // aged out as well.
        if (!item->is_regular_file(unreadable)) {
            continue;
        }
        Entry entry{item->last_write_time(unreadable), item->file_size(unreadable), item->path()};
        if (!unreadable) {
            total += entry.size;
            entries.push_back(std::move(entry));
        }
    }
    if (total <= sizeLimit) {
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // Down to three quarters, so that the next few new sprites do not each trim again.
    const std::uintmax_t target = sizeLimit / 4 * 3;
    // With the default limit of 32 MB, files go, longest unused first, until at most 24 MB are
    // left.
    for (const Entry& entry : entries) {
        if (total <= target) {
            break;
        }
        // Only a file removed here lowers the total; one that is already gone or cannot be deleted
        // is passed over and the next is tried.
        if (std::filesystem::remove(entry.file, error)) {
            total -= entry.size;
        }
    }
}

} // namespace Engine::Sdl
