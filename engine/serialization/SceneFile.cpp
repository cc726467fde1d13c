/*
 * Builds scene objects from JSON text and dumps them back into the same layout. LoadText parses
 * the text and hands it to a Loader, which first creates the objects with their components and
 * then reads the component fields, with PathReferences resolving paths between them. Hooks are
 * suspended during this work; a failure discards the file's root objects, and success ends with
 * Awaken. Dump walks the objects recursively and writes the component fields through
 * JsonFieldWriter.
 */
#include "engine/serialization/SceneFile.h"

#include "engine/scene/Scene.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/FieldError.h"
#include "engine/serialization/JsonFieldReader.h"
#include "engine/serialization/JsonFieldWriter.h"
#include "engine/serialization/SceneFileError.h"

#include <cxxabi.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {
// References as they appear in files and dumps: object paths, "path#TypeName" for components.
class PathReferences : public ReferenceEncoder, public ReferenceDecoder {
public:
    // Dumps pass null for fileRoots because they only encode. Decoding goes through Resolve, which
    // dereferences both pointers.
    PathReferences(const Scene* scene, const std::vector<SceneObject*>* fileRoots)
        : scene(scene), fileRoots(fileRoots) {}

    Json Encode(const SceneObject& object) override { return object.Path(); }
    Json Encode(const Component& component) override {
        return component.Owner().Path() + "#" + TypeName(component);
    }

    SceneObject* DecodeObject(const Json& value) override {
        if (!value.is_string()) {
            throw FieldError("", "expected an object path, found " + value.dump());
        }
        return Resolve(value.get<std::string>());
    }

    // Splits the text at the first '#'. "Level/Door#Hinge" has it at index 10, giving the path
    // "Level/Door" and the type name "Hinge". Without a '#', substr takes the whole text as the
    // path and the type name stays empty.
    Component* DecodeComponent(const Json& value, FieldVisitor::ComponentKind kind) override {
        if (!value.is_string()) {
            throw FieldError("", "expected \"path\" or \"path#TypeName\", found " + value.dump());
        }
        const auto text = value.get<std::string>();
        const size_t hash = text.find('#');
        SceneObject* object = Resolve(text.substr(0, hash));
        const std::string typeName = hash == std::string::npos ? "" : text.substr(hash + 1);
        // Without a type name the first component of the field's kind is meant.
        for (Component& component : object->Components()) {
            // A given type name is compared with the registered name of the component's own class,
            // so the name of a base class does not find a derived component.
            if (typeName.empty() ? kind.matches(component)
                                 : ComponentRegistry::TypeNameOf(component) == typeName) {
                // A component found by name can still be of a class the field cannot hold, and
                // FieldVisitor::Reference casts the result unchecked.
                if (!kind.matches(component)) {
                    throw FieldError("", "\"" + text + "\" is a component of the wrong kind for this field");
                }
                return &component;
            }
        }
        throw FieldError("", "no matching component at \"" + text + "\"");
    }

    // Prefers the registered name, since that is what DecodeComponent compares with. A class that
    // was not registered still gets a readable name for dumps.
    static std::string TypeName(const Component& component) {
        const std::string_view registered = ComponentRegistry::TypeNameOf(component);
        if (!registered.empty()) {
            return std::string(registered);
        }
        int status = 0;
        // __cxa_demangle returns memory from malloc, hence std::free as the deleter. The returned
        // string copies the text before that memory is released.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
        return status == 0 ? demangled.get() : typeid(component).name();
    }

private:
    // Looks among the file's own roots before the scene, so a path binds to the objects just
    // loaded even if the scene has others of the same name, and it stays the same under any
    // parent. It throws rather than return null, which lets callers use the result directly.
    SceneObject* Resolve(const std::string& path) const {
        const std::string first = path.substr(0, path.find('/'));
        for (SceneObject* root : *fileRoots) {
            if (root->Name() == first) {
                // For "Level/Door" the first part has 5 characters, so FindChild gets the text
                // from index 6, "Door". A path without a slash is the root itself. When the child
                // is missing, the loop goes on, as another root may share the name.
                SceneObject* found =
                    first.size() == path.size() ? root : root->FindChild(path.substr(first.size() + 1));
                if (found != nullptr) {
                    return found;
                }
            }
        }
        if (SceneObject* found = scene->Find(path)) {
            return found;
        }
        throw FieldError("", "no object at \"" + path + "\"");
    }

    const Scene* scene;
    const std::vector<SceneObject*>* fileRoots;
};

// Builds one file's objects; the components' fields are read once every object exists, so
// references may point forwards.
class Loader {
public:
    Loader(Scene& scene, std::string fileName) : scene(scene), fileName(std::move(fileName)) {}

    // Works in two passes: BuildObject fills roots and components for the whole file, and only
    // then are fields read. Reading them earlier would make references to later objects fail.
    void Build(const Json& document, SceneObject* parent) {
        if (!document.is_object()) {
            Fail("", "", "expected a JSON object with \"objects\"");
        }
        for (const auto& [key, value] : document.items()) {
            if (key != "objects") {
                Fail("", key, "unknown field");
            }
        }
        const auto objects = document.find("objects");
        if (objects == document.end() || !objects->is_array()) {
            Fail("", "objects", "expected a list of objects");
        }
        for (const Json& object : *objects) {
            BuildObject(object, parent, "");
        }
        PathReferences references(&scene, &roots);
        for (const Pending& pending : components) {
            JsonFieldReader reader(*pending.fields, references);
            try {
                // Fields that the file leaves out keep the values the component got when it was
                // made.
                pending.component->DescribeFields(reader);
                // These two keys were already handled by AddComponent and are not part of the
                // component's described fields.
                reader.RejectUnknownKeys({"type", "enabled"});
            } catch (const FieldError& error) {
                // The field is reported together with its component type, such as "Hinge.angle",
                // because one object can have several components.
                Fail(pending.objectPath, pending.typeName + "." + error.Field(), error.what());
            }
        }
    }

    // Public because LoadText needs it after Build has thrown, to discard what was made so far.
    std::vector<SceneObject*> roots;

private:
    // Neither pointer owns anything. The component belongs to its scene object, and fields points
    // into the parsed document, which must stay alive and unchanged until Build returns.
    struct Pending {
        Component* component;
        const Json* fields;
        std::string objectPath;
        std::string typeName;
    };

    [[noreturn]] void Fail(const std::string& objectPath, const std::string& field,
                           const std::string& problem) {
        throw SceneFileError(fileName, objectPath, field, problem);
    }

    // For the keys that the loader reads itself: adds the file and object path to a reader's
    // error.
    template <typename Read>
    auto ReadKey(const std::string& objectPath, const std::string& key, const Json& value, Read read) {
        try {
            return read(key, value);
        } catch (const FieldError& error) {
            Fail(objectPath, key, error.what());
        }
    }

    // An empty parentPath marks a top-level object. The parent pointer cannot tell, because a
    // whole file may be loaded under an existing object. Paths grow from the file's root: "Level",
    // then "Level/Door".
    void BuildObject(const Json& json, SceneObject* parent, const std::string& parentPath) {
        const std::string where = parentPath.empty() ? "(top level)" : parentPath;
        if (!json.is_object()) {
            Fail(where, "", "expected an object, found " + json.dump());
        }
        const auto nameKey = json.find("name");
        if (nameKey == json.end()) {
            Fail(where, "name", "an object needs a name");
        }
        const std::string name = ReadKey(where, "name", *nameKey, JsonFieldReader::ReadString);
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // The name is looked up before the other keys, so it may stand anywhere in the JSON
        // object.
        SceneObject& object = scene.CreateObject(name, parent);
        if (parentPath.empty()) {
            // Recorded at once so a failure further down can still remove it.
            roots.push_back(&object);
        }

        for (const auto& [key, value] : json.items()) {
            // The name is already used; components and children wait until after the loop, so the
            // object's own settings are applied first whatever the order of the keys.
            if (key == "name" || key == "components" || key == "children") {
                continue;
            }
            if (key == "active") {
                object.SetActive(ReadKey(path, key, value, JsonFieldReader::ReadBool));
            } else if (key == "position") {
                object.SetLocalPosition(ReadKey(path, key, value, JsonFieldReader::ReadVector3));
            } else if (key == "rotation") {
                object.SetLocalRotation(ReadKey(path, key, value, JsonFieldReader::ReadFloat));
            } else if (key == "scale") {
                object.SetLocalScale(ReadKey(path, key, value, JsonFieldReader::ReadVector3));
            } else {
                Fail(path, key, "unknown field");
            }
        }
        if (const auto list = json.find("components"); list != json.end()) {
            if (!list->is_array()) {
                Fail(path, "components", "expected a list of components");
            }
            for (const Json& fields : *list) {
                AddComponent(object, fields, path);
            }
        }
        if (const auto list = json.find("children"); list != json.end()) {
            if (!list->is_array()) {
                Fail(path, "children", "expected a list of objects");
            }
            // Each child is created under this object and not added to roots.
            for (const Json& child : *list) {
                BuildObject(child, &object, path);
            }
        }
    }

    void AddComponent(SceneObject& object, const Json& fields, const std::string& path) {
        // This check must come before fields["type"], as operator[] on a const JSON value requires
        // the key to exist.
        if (!fields.is_object() || !fields.contains("type")) {
            Fail(path, "type", "a component needs a \"type\"");
        }
        const std::string typeName = ReadKey(path, "type", fields["type"], JsonFieldReader::ReadString);
        auto made = ComponentRegistry::Create(typeName);
        if (!made) {
            Fail(path, "type", "unknown component type \"" + typeName + "\"");
        }
        // Set before the component is attached to its object; without the key the component keeps
        // its own default.
        if (const auto enabled = fields.find("enabled"); enabled != fields.end()) {
            made->SetEnabled(ReadKey(path, typeName + ".enabled", *enabled, JsonFieldReader::ReadBool));
        }
        // Only the address of the JSON is kept, for the second pass. The scene object takes
        // ownership of the component, and the reference it returns is what the fields are later
        // read into.
        components.push_back({&object.AddComponent(std::move(made)), &fields, path, typeName});
    }

    Scene& scene;
    std::string fileName;
    std::vector<Pending> components;
};

// Uses the keys that BuildObject reads and writes them even when they hold defaults. Children are
// dumped by recursion, nested inside their parent.
Json DumpObject(const SceneObject& object, PathReferences& references) {
    Json json = Json::object();
    json["name"] = object.Name();
    json["active"] = object.ActiveSelf();
    const Vector3 position = object.LocalPosition();
    const Vector3 scale = object.LocalScale();
    json["position"] = Json::array({JsonFieldWriter::Number(position.x), JsonFieldWriter::Number(position.y),
                                    JsonFieldWriter::Number(position.z)});
    json["rotation"] = JsonFieldWriter::Number(object.LocalRotation());
    json["scale"] = Json::array({JsonFieldWriter::Number(scale.x), JsonFieldWriter::Number(scale.y),
                                 JsonFieldWriter::Number(scale.z)});
    Json components = Json::array();
    for (Component& component : object.Components()) {
        Json fields = Json::object();
        fields["type"] = PathReferences::TypeName(component);
        fields["enabled"] = component.Enabled();
        // The writer refers to fields, so fields may be moved into the list only after
        // DescribeFields has finished.
        JsonFieldWriter writer(fields, references);
        component.DescribeFields(writer);
        components.push_back(std::move(fields));
    }
    json["components"] = std::move(components);
    Json children = Json::array();
    for (const SceneObject& child : object.Children()) {
        children.push_back(DumpObject(child, references));
    }
    json["children"] = std::move(children);
    return json;
}
} // namespace

std::vector<SceneObject*> SceneFile::LoadText(Scene& scene, std::string_view text,
                                              const std::string& fileName, SceneObject* parent) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw SceneFileError(fileName, "", "", std::string("does not parse: ") + error.what());
    }
    Loader loader(scene, fileName);
    {
        // The inner block ends the suspension before Awaken runs, yet keeps it in force while a
        // failed load is discarded.
        Scene::HookSuspension suspension(scene);
        try {
            loader.Build(document, parent);
        } catch (...) {
            // Only roots are listed here: nested objects were created beneath them. The list is
            // complete even after a failure deep inside, because BuildObject records a root as
            // soon as it exists.
            for (SceneObject* root : loader.roots) {
                scene.Discard(*root);
            }
            throw;
        }
    }
    scene.Awaken(loader.roots);
    return loader.roots;
}

std::vector<SceneObject*> SceneFile::Load(Scene& scene, const std::filesystem::path& file,
                                          SceneObject* parent) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw SceneFileError(file.string(), "", "", "cannot be read");
    }
    std::ostringstream text;
    // An empty file gives empty text, which LoadText then reports as not parsing.
    text << in.rdbuf();
    return LoadText(scene, text.str(), file.string(), parent);
}

Json SceneFile::Dump(const SceneObject& object) {
    // No file roots are needed, as a dump never decodes a reference.
    PathReferences references(&object.GetScene(), nullptr);
    return DumpObject(object, references);
}

Json SceneFile::Dump(const Scene& scene) {
    PathReferences references(&scene, nullptr);
    Json objects = Json::array();
    for (const SceneObject& root : scene.Roots()) {
        objects.push_back(DumpObject(root, references));
    }
    // The inner braces form a key and value pair, so this is an object with the single key
    // "objects", the shape that Loader::Build requires.
    return Json{{"objects", std::move(objects)}};
}

} // namespace Engine
