#pragma once

namespace Orvalis::Customization {

class CustomObjectDetailsCollection;

// Raised by a custom object when a choice becomes the one shown.
struct OnActiveCollectionChangedEventArgs {
    const CustomObjectDetailsCollection* DetailsCollection = nullptr;
};

} // namespace Orvalis::Customization
