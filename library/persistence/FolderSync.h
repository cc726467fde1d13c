#pragma once

#include <filesystem>

namespace Orvalis::Serialization {

// Makes the files just renamed into `folder` last: on a disk the folder is synced, so the renames
// survive a power loss; in a browser page the folder lives in memory and is copied to the page's
// storage. A folder that cannot be synced is no reason to fail a save that has already happened.
void SyncFolder(const std::filesystem::path& folder);

} // namespace Orvalis::Serialization
