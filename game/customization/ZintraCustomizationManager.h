#pragma once

#include "library/customization/CustomizationManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class WorldText;
}

namespace Zintra {

// The Quib's catalog: headband, filling, eyes, timer, accessories and eyewear with every choice,
// built by code or read from a catalog file, and the world text label of the chosen timer, where
// the race writes its time. With no scene data at all it finds the Quib's parts by name and
// knows the Quib's artwork, so a bare component in a scene is enough.
class ZintraCustomizationManager : public Orvalis::Customization::CustomizationManager {
public:
    static constexpr const char* CATALOG_DUMP_FILENAME = "ZintraCustomizations.JSON";
    static constexpr const char* TIMER_OBJECT_NAME = "Timer";
    static constexpr const char* EYEWEAR_OBJECT_NAME = "Eyewear";

    // Whether this is a development build (which may dump the catalog) and the folder relative
    // catalog paths are read from. Set once at start-up, before Init.
    static void Configure(bool developmentBuild, std::filesystem::path assetFolder);

    ZintraCustomizationManager();

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // True: the catalog is read from CustomizationJSON, a file path (relative ones under the asset
    // folder). A file that cannot be read as a catalog is logged and the built-in catalog used.
    bool LoadFromJSON = false;
    std::string CustomizationJSON;
    // Development builds only: writes the loaded catalog to the persistent data folder.
    bool SaveJSONToFileOnLoad = true;
    std::vector<std::string> Accessories;
    std::vector<std::string> Headbands;
    std::vector<std::string> Eyewear;
    std::vector<std::string> Eyes;
    std::vector<std::string> Torso;

    // The label inside the chosen timer object, coloured for its face; null until a timer choice
    // was first shown.
    Engine::WorldText* TimerLabel = nullptr;

    void OnChangeToTimerGameObject(Orvalis::Customization::CustomObject* sender,
                                   const Orvalis::Customization::OnActiveCollectionChangedEventArgs& args);

protected:
    void OnLoadInitialCustomizationDetails() override;
    void OnMapGameObjectsAndSpritesToInternalLists() override;

private:
    bool LoadCatalogFromJSON();
    void SaveCatalogDump() const;
    // The eyewear's touch box lies over the eyes' one: it is on only while glasses are worn, so a
    // bare face opens the eyes.
    void OnChangeToEyewear(Orvalis::Customization::CustomObject* sender,
                           const Orvalis::Customization::OnActiveCollectionChangedEventArgs& args);
    Orvalis::Customization::CustomObject* AddCustomObject(const char* name, const char* displayName);

    void CreateHeadbandCustomizationDetails();
    void CreateQuibFillingCustomizationDetails();
    void CreateEyesCustomizationDetails();
    void CreateTimerCustomizationDetails();
    void CreateAccessoriesCustomizationDetails();
    void CreateEyewearCustomizationDetails();

    static bool developmentBuild;
    static std::filesystem::path assetFolder;
};

} // namespace Zintra
