/*
 * Links component names to the C++ classes they build, so that "type": "Button" in a scene file
 * leads to a Button. Nothing here registers itself: Register has to be called before loading a
 * scene file that uses these names.
 */
#include "engine/ui/DisplayComponentTypes.h"

#include "engine/camera/BoxCollider2D.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine {

void DisplayComponentTypes::Register() {
    // The strings are part of the scene file format. A class can be renamed in code as long as its
    // string stays, while changing a string breaks the files that use it. A new component needs
    // its own line here, or a registration elsewhere, before files can name it.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<WorldText>("WorldText");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<EventSystem>("EventSystem");
}

} // namespace Engine
