#pragma once

#include "engine/app/ApplicationOptions.h"
#include "engine/app/Clipboard.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// The application as the game sees it: quitting, the browser, the clipboard, and facts about the
// install.
// Back ends differ only in what quitting, opening a URL and the device identifier do.
class Application {
public:
    explicit Application(ApplicationOptions options);
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Asks the frame loop to stop after the current frame; the loop sends the quit hook.
    virtual void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    virtual void OpenURL(const std::string& url) = 0;
    // Null where the platform has no clipboard (headless runs, the web page).
    Clipboard* GetClipboard() const { return clipboard.get(); }
    void SetClipboard(std::unique_ptr<Clipboard> systemClipboard) { clipboard = std::move(systemClipboard); }

    const std::string& Version() const { return options.version; }
    RuntimePlatform Platform() const { return options.platform; }
    virtual std::string DeviceUniqueIdentifier() = 0;
    // The folder for saved records; not created until something is written there.
    const std::filesystem::path& PersistentDataPath() const { return persistentDataPath; }
    std::string OperatingSystem() const;

    // $XDG_DATA_HOME/zintra when that is an absolute path, else ~/.local/share/zintra.
    static std::filesystem::path DefaultPersistentDataPath();

protected:
    const ApplicationOptions& Options() const { return options; }

private:
    ApplicationOptions options;
    std::filesystem::path persistentDataPath;
    std::unique_ptr<Clipboard> clipboard;
    bool quitRequested = false;
};

} // namespace Engine
