/*
 * Turns the title data request into its JSON body and reads the answer's string map. An unset Keys
 * leaves the field out, while an empty list is still sent.
 */
#include "library/online/TitleDataModels.h"

#include "library/online/JsonFields.h"

namespace Orvalis::Cloud::PlayfabIntegration {

nlohmann::json GetTitleDataRequest::ToJson() const {
    nlohmann::json body = nlohmann::json::object();
    if (Keys) {
        body["Keys"] = *Keys;
    }
    return body;
}

GetTitleDataResult GetTitleDataResult::FromJson(const nlohmann::json& data) {
    return {JsonFields::OptionalStringMap(data, "Data")};
}

} // namespace Orvalis::Cloud::PlayfabIntegration
