/*
 * Builds friend entries from a bare id, a line of the backend's friend list or a downloaded
 * profile, and folds newer profile data into an existing entry. Both factories that take backend
 * data go through UpdateWithProfile, so name and location are derived in one place. A profile
 * without a name or a location leaves the entry's own in place.
 */
#include "library/online/PlayFabFriend.h"

#include "library/util/CountryCodes.h"

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {
const Utilities::CountryCodes& Countries() {
    // Built at the first lookup and shared by later ones.
    static const Utilities::CountryCodes countries;
    return countries;
}
} // namespace

PlayFabFriend PlayFabFriend::FromId(const std::string& playFabId) {
    PlayFabFriend entry;
    entry.PlayFabId = playFabId;
    return entry;
}

PlayFabFriend PlayFabFriend::FromFriendInfo(const FriendInfo& info) {
    PlayFabFriend entry;
    // Set before the profile is applied, because the profile may be absent or lack an id.
    entry.PlayFabId = info.FriendPlayFabId;
    entry.UpdateWithProfile(info.Profile);
    entry.Verified = true;
    return entry;
}

PlayFabFriend PlayFabFriend::FromProfile(const PlayerProfileModel& profile) {
    PlayFabFriend entry;
    entry.UpdateWithProfile(profile);
    return entry;
}

bool PlayFabFriend::UpdateWithProfile(const std::optional<PlayerProfileModel>& profile) {
    if (!profile) {
        return false;
    }
    // Covers name and location; a new id alone is not reported.
    bool changed = false;
    // A profile without its id must not blank the friend code the entry is known by.
    if (!profile->PlayerId.empty()) {
        PlayFabId = profile->PlayerId;
    }
    if (profile->DisplayName && *profile->DisplayName != DisplayName) {
        DisplayName = *profile->DisplayName;
        changed = true;
    }
    if (!profile->Locations.empty()) {
        const LocationModel& where = profile->Locations.front();
        const std::string city = where.City.value_or("");
        const std::string country =
            where.CountryCode ? Countries().GetCountryFrom2LetterCode(*where.CountryCode) : std::string();
        // City "Oslo" in "Norway" gives "Oslo, Norway"; with no city it is just "Norway".
        const std::string location = (city.empty() ? std::string() : city + ", ") + country;
        if (location != Location || country != Country || city != City) {
            Location = location;
            Country = country;
            City = city;
            changed = true;
        }
    }
    return changed;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
