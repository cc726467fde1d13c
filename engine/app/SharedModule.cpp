/*
 * Opens a module by absolute path and looks up one entry point, giving back either its address or
 * the loader's message.
 */
#include "engine/app/SharedModule.h"

#include <dlfcn.h>

namespace Engine {

namespace {
std::string LoaderError() {
    // dlerror clears its message when read, so the result is kept before it is tested.
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}
} // namespace

SharedModule::Entry SharedModule::Find(const std::filesystem::path& file, const char* entryName) {
    // dlopen would search the library path for a bare name.
    if (!file.is_absolute()) {
        return {nullptr, file.string() + " is not an absolute path"};
    }
    // RTLD_NOW makes missing functions fail here instead of at their first call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return {nullptr, LoaderError()};
    }
    void* address = dlsym(handle, entryName);
    if (address == nullptr) {
        return {nullptr, LoaderError()};
    }
    return {address, {}};
}

std::filesystem::path SharedModule::ProgramFolder() {
    std::error_code unreadable;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unreadable);
    // An unreadable link gives an empty path; a file name joined to that is relative, so Find
    // refuses it.
    return unreadable ? std::filesystem::path() : program.parent_path();
}

} // namespace Engine
