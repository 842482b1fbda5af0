// Forward declarations of the engine's main types, for headers that only pass them around.
#pragma once

namespace engine {

class Object;
class GameObject;
class Component;
class Engine;
class TestEngine;
class Scene;
class SceneOperation;
class Template;
class Asset;
class TextAsset;
class ResourceStore;
class ComponentRegistry;
class ComponentType;
class VideoPlayer;
template <class T>
class Ref;

enum class LoadSceneMode { Single, Additive };

namespace internal {
struct SceneData;
class Lifecycle;
}  // namespace internal

}  // namespace engine
