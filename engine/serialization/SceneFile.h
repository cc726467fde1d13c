#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class SceneObject;

// Scene files: JSON under assets/ that describes objects and their components.
//
//   { "objects": [ { "name": "Canvas", "active": true, "position": [0, 0, 0], "rotation": 0,
//                    "scale": [1, 1, 1],
//                    "components": [ { "type": "Button", "label": "Play", "target": "Canvas/Panel" } ],
//                    "children": [ ... ] } ] }
//
// Every key but "name" (and a component's "type") is optional; a component may also say
// "enabled": false. Component fields are those of the class's field table; a
// reference is an object path ("Canvas/TitlePanel/PlayButton") or "path#TypeName" for a component,
// looked up first among the file's own objects, then in the scene. Templates are simply inactive
// objects that code finds and instantiates. Vectors are arrays, colours "#RRGGBB[AA]" or [r, g, b, a].
class SceneFile {
public:
    // Builds the file's objects under parent (or as roots), then sends their creation hooks.
    // Throws SceneFileError and leaves the scene as it was when the file is broken in any way.
    static std::vector<SceneObject*> Load(Scene& scene, const std::filesystem::path& file,
                                          SceneObject* parent = nullptr);
    // The same for text already read; fileName is used in errors.
    static std::vector<SceneObject*> LoadText(Scene& scene, std::string_view text,
                                              const std::string& fileName, SceneObject* parent = nullptr);

    // An object and its subtree in the same format, every saved field written out.
    static nlohmann::ordered_json Dump(const SceneObject& object);
    // { "objects": [...] } for every root.
    static nlohmann::ordered_json Dump(const Scene& scene);
};

} // namespace Engine
